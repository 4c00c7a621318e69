// The one JSON reader every loader uses: hostile text is refused with one whole line naming the
// file, the JSON pointer and the fault, within the caps.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <sys/stat.h>
#include <unistd.h>

#include "platform/core/Json.h"
#include "platform/core/TextEscape.h"

namespace sy {
namespace {

// Turns the outcome into text: the error message, or a marker that contains none of the expected
// messages and so fails the comparison with a readable result. Exceptions of other types are not
// caught and fail the test.
std::string refusal(const std::string& text, const JsonLimits& limits = {}) {
    try {
        parseJsonText(text, "data/hostile.json", limits);
    } catch (const LoadError& e) {
        return e.what();
    }
    return "(accepted)";
}

// Caps small enough for short texts to break each of them, one per case. They are also used to
// show that text within them is accepted.
JsonLimits tight() {
    JsonLimits l;
    l.maxBytes = 64;
    l.maxDepth = 4;
    l.maxArrayLength = 3;
    l.maxMembers = 2;
    l.maxValues = 12;
    return l;
}

TEST(JsonFile, HostileTextIsRefusedWithFilePointerAndFault) {
    struct Case {
        std::string text;
        const char* expected;
        JsonLimits limits = {};
    };
    // The pointer names the value at which reading stopped. In the case with 12 values, arrays
    // count too: the outer array, three inner ones and nine numbers make 13, so the last number,
    // at /2/2, is one too many. With 97 brackets the innermost array has 96 steps in its pointer.
    // In a pointer a "~" in a key is written ~0 and a "/" is written ~1. The 65 spaces are one
    // byte over the cap, which shows as 0 MB.
    const Case cases[] = {
        {R"({"a": 1e400})", "data/hostile.json: /a: number overflow parsing '1e400' (beyond the range of a double)"},
        {R"([1, 2, -1e999])", "data/hostile.json: /2: number overflow parsing '-1e999'"},
        {R"({"x": {"y": [0, 0, 1e309]}})", "data/hostile.json: /x/y/2: number overflow"},
        {R"({"a": [1, 2,]})", "data/hostile.json: /a/2: parse error at line 1, column 13: syntax error while parsing value"},
        {R"({"a~b/c": tru})", "data/hostile.json: /a~0b~1c: parse error"},
        {"{\"a\\u0000b\": nul}", "data/hostile.json: /a\\x00b: parse error"},
        {"[\"\xff\"]", "data/hostile.json: /0: parse error at line 1, column 3: syntax error while parsing value - invalid string: ill-formed UTF-8 byte"},
        {"{} x", "data/hostile.json: /: parse error at line 1, column 4: syntax error while parsing value - invalid literal; last read: '{} x'; expected end of input"},
        {"", "data/hostile.json: /: parse error at line 1, column 1"},
        {std::string(97, '[') + std::string(97, ']'), "data/hostile.json: /0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0: nesting deeper than 96 levels"},
        {"[[[[[1]]]]]", "data/hostile.json: /0/0/0/0: nesting deeper than 4 levels", tight()},
        {"[1, 2, 3, 4]", "data/hostile.json: /3: more than 3 elements in one array", tight()},
        {R"({"a": 1, "b": 2, "c": 3})", "data/hostile.json: /c: more than 2 keys in one object", tight()},
        {"[[1, 2, 3], [4, 5, 6], [7, 8, 9]]", "data/hostile.json: /2/2: more than 12 values in the file", tight()},
        {std::string(65, ' '), "data/hostile.json: larger than 0 MB", tight()},
    };
    for (const Case& c : cases) {
        const std::string error = refusal(c.text, c.limits);
        EXPECT_NE(error.find(c.expected), std::string::npos) << "got: " << error << "\nexpected: " << c.expected;
        // The length is given because the string holds a null character, at which the constructor
        // would otherwise stop.
        EXPECT_EQ(error.find_first_of(std::string("\n\0", 2)), std::string::npos) << "one whole line: " << error;
        // One case contains a byte that is not valid UTF-8, so a message that quoted it unchanged
        // would fail here.
        EXPECT_TRUE(isValidUtf8(error)) << error;
    }
}

TEST(JsonFile, WhatIsWithinTheCapsReadsAsTheLibraryWouldReadIt) {
    const std::string text = R"({"a": [1, -2, 3.5, true, null, "x\u0000y"], "b": {"c": {}}, "a2": 18446744073709551615, "b": 2})";
    const Json j = parseJsonText(text, "ok.json");
    // The library's own parser is the yardstick: the caps must not change how accepted text is
    // read.
    EXPECT_EQ(j, Json::parse(text));
    EXPECT_EQ(j["b"], 2) << "a repeated key keeps its last value";
    // The number is the largest 64-bit unsigned value, which a signed integer cannot hold.
    EXPECT_TRUE(j["a2"].is_number_unsigned());
    // Two levels, at most two elements per array and six values, so it stays inside each of the
    // tight caps.
    EXPECT_EQ(parseJsonText("[[1, 2], [3]]", "ok.json", tight()), Json::parse("[[1, 2], [3]]"));
}

TEST(JsonFile, FilesThatCannotBeReadAreNamed) {
    const auto dir = std::filesystem::temp_directory_path() / ("sy-jsonfile-" + std::to_string(::getpid()));
    // Creates the scratch folder and, inside it, a folder whose name looks like that of a JSON
    // file.
    std::filesystem::create_directories(dir / "folder.json");
    ASSERT_EQ(mkfifo((dir / "pipe.json").c_str(), 0600), 0);
    std::ofstream(dir / "big.json") << std::string(100, ' ');
    JsonLimits small;
    small.maxBytes = 10;
    const struct {
        std::string file;
        const char* expected;
    } cases[] = {
        {"missing.json", "missing.json: cannot read: no such file"},
        {"folder.json", "folder.json: not a regular file"},
        {"pipe.json", "pipe.json: not a regular file"},  // reading it would block for ever
        {"big.json", "big.json: larger than"},
    };
    for (const auto& c : cases) {
        try {
            // The small cap matters only for big.json, with 100 bytes against 10; the other files
            // must be turned away before their size counts.
            readJsonFile(dir / c.file, small);
            ADD_FAILURE() << c.file << " was read";
        } catch (const LoadError& e) {
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
        }
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace sy
