// The whole JSON library, for the files that build or inspect JSON values themselves (loaders,
// reports, tests). Files that only reflect a type's fields include Reflect.h, which does not
// bring the library in.
#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/Reflect.h"

namespace sy {

// Reads and parses a JSON file with a size cap and a nesting cap (deep nesting crashes the JSON
// library later on copy or dump). Throws LoadError naming the file.
Json readJsonFile(const std::filesystem::path& file);
Json parseJsonText(const std::string& text, const std::string& fileForErrors);

}  // namespace sy
