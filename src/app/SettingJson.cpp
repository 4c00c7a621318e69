/*
 * Turns one stored setting into an object of type and value by visiting its variant, with the
 * branch picked at compile time for each alternative.
 */
#include "app/SettingJson.h"

#include <string>
#include <type_traits>
#include <variant>

#include "platform/core/TextEscape.h"
#include "platform/services/Settings.h"

namespace sy {

nlohmann::ordered_json settingValueJson(const SettingEntry& setting) {
    nlohmann::ordered_json v;
    std::visit([&](auto& x) {
        using X = std::decay_t<decltype(x)>;
        if constexpr (std::is_same_v<X, std::string>) {
            v["type"] = "string";
            v["value"] = escapeInvalidUtf8(x);
        } else {
            // An alternative that is neither string nor float is named int.
            v["type"] = std::is_same_v<X, float> ? "float" : "int";
            v["value"] = x;
        }
    }, setting.value);
    return v;
}

}  // namespace sy
