// The whole JSON library, for the files that build or inspect JSON values themselves (loaders,
// reports, tests). Files that only reflect a type's fields include Reflect.h, which does not
// bring the library in.
#pragma once

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/Reflect.h"

namespace sy {

// What one file may hold, so that a hostile file costs bounded memory and time. Deep nesting is
// refused because copying or writing a value recurses through it.
struct JsonLimits {
    std::size_t maxBytes = 32u << 20;
    int maxDepth = 96;
    std::size_t maxArrayLength = 1'000'000;
    std::size_t maxMembers = 100'000;   // keys of one object
    std::size_t maxValues = 4'000'000;  // every value of the file, containers included
};

// Reads and parses a JSON file within `limits`, in time linear in its size. Every fault, of the
// text or of the limits, throws LoadError "file: /json/pointer: what was wrong".
Json readJsonFile(const std::filesystem::path& file, const JsonLimits& limits = {});
Json parseJsonText(const std::string& text, const std::string& fileForErrors, const JsonLimits& limits = {});

// For a file that is mostly one long list: each element of the array under `key` of the top
// object goes to `take` (with its index) as soon as it is read, and is not kept, so the list
// costs the memory of one element. In the value returned that array is left empty. What `take`
// throws ends the parse.
struct JsonStream {
    std::string key;
    std::function<void(Json&& element, std::size_t index)> take;
};
Json parseJsonText(const std::string& text, const std::string& fileForErrors, const JsonLimits& limits,
                   const JsonStream* stream);

}  // namespace sy
