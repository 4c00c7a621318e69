// One stored setting as the report and a recording's header write it: {"type": "int" | "float" |
// "string", "value": ...}. Stored text that is not UTF-8 cannot go into JSON as it is, so its bytes
// are written escaped.
#pragma once

#include <nlohmann/json.hpp>

namespace sy {

struct SettingEntry;

nlohmann::ordered_json settingValueJson(const SettingEntry& setting);

}  // namespace sy
