// Reading JSON files: the one way every loader turns text into a value.
//
// The library's own parser is driven event by event (SAX) and the value is built here, so that
// the reader can stop at the first fault with the JSON pointer of where it was, enforce the caps
// of JsonLimits as it goes, and turn every fault of the library (a syntax error, a number past
// the range of a double) into a LoadError naming the file. Each event costs constant work, so a
// parse is linear in the file's size; the library's filtered parse (a callback per value) is not,
// on long arrays of objects.
#include <fstream>
#include <vector>

#include "platform/core/Json.h"
#include "platform/core/TextEscape.h"

namespace sy {
namespace {

class ValueBuilder {
public:
    ValueBuilder(const std::string& file, const JsonLimits& limits) : file_(file), limits_(limits) {}

    Json take() { return std::move(root_); }
    const std::string& fault() const { return fault_; }

    // --- the parser's events; false stops the parse ---
    bool null() { return add(Json(nullptr)); }
    bool boolean(bool v) { return add(Json(v)); }
    bool number_integer(Json::number_integer_t v) { return add(Json(v)); }
    bool number_unsigned(Json::number_unsigned_t v) { return add(Json(v)); }
    bool number_float(Json::number_float_t v, const std::string&) { return add(Json(v)); }
    bool string(std::string& v) { return add(Json(std::move(v))); }
    bool binary(Json::binary_t&) { return fail("binary data is not JSON text"); }
    bool start_object(std::size_t) { return open(Json::object()); }
    bool start_array(std::size_t) { return open(Json::array()); }
    bool end_object() { return close(); }
    bool end_array() { return close(); }
    bool key(std::string& k) {
        Level& top = stack_.back();
        top.key = std::move(k);
        if (++top.count > limits_.maxMembers)
            return fail("more than " + std::to_string(limits_.maxMembers) + " keys in one object");
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const Json::exception& e) {
        std::string what = e.what();
        // "[json.exception.parse_error.101] parse error at line 1, column 4: ..." loses its tag.
        if (auto p = what.find("] "); p != std::string::npos) what = what.substr(p + 2);
        if (e.id == 406) what += " (beyond the range of a double)";
        return fail(what, true);
    }

private:
    struct Level {
        Json* container;
        std::size_t count = 0;  // elements of an array, keys of an object seen so far
        std::string key;        // the member being read, in an object
    };

    // Where the next value goes: the root, the end of the array or the member of the last key.
    Json* slot() {
        if (stack_.empty()) return &root_;
        Level& top = stack_.back();
        if (top.container->is_array()) {
            if (++top.count > limits_.maxArrayLength) return nullptr;
            auto& items = top.container->get_ref<Json::array_t&>();
            items.emplace_back();
            return &items.back();
        }
        // A repeated key keeps its last value, as the library's own parser does.
        return &top.container->get_ref<Json::object_t&>()[top.key];
    }

    bool add(Json&& v) {
        if (++values_ > limits_.maxValues)
            return fail("more than " + std::to_string(limits_.maxValues) + " values in the file", true);
        Json* to = slot();
        if (!to) return fail("more than " + std::to_string(limits_.maxArrayLength) + " elements in one array");
        *to = std::move(v);
        return true;
    }

    bool open(Json&& container) {
        if (static_cast<int>(stack_.size()) >= limits_.maxDepth)
            return fail("nesting deeper than " + std::to_string(limits_.maxDepth) + " levels", true);
        if (!add(std::move(container))) return false;
        // The new container is the last value added: find it again through its parent.
        Json* self = &root_;
        if (!stack_.empty()) {
            Level& top = stack_.back();
            self = top.container->is_array() ? &top.container->get_ref<Json::array_t&>().back()
                                             : &top.container->get_ref<Json::object_t&>()[top.key];
        }
        stack_.push_back({self, 0, {}});
        return true;
    }

    bool close() {
        stack_.pop_back();
        return true;
    }

    // The JSON pointer of the value being read, with ~ and / escaped as the pointer syntax says.
    // A fault the parser finds before a value has begun (a bad number, a stray comma) lies in
    // the next element of the innermost array, not in the last one read.
    std::string pointer(bool beforeValue) const {
        std::string p;
        for (std::size_t i = 0; i < stack_.size(); ++i) {
            const Level& level = stack_[i];
            p += '/';
            if (level.container->is_array()) {
                const bool next = beforeValue && i + 1 == stack_.size();
                p += std::to_string(next || level.count == 0 ? level.count : level.count - 1);
                continue;
            }
            for (char ch : level.key) {
                if (ch == '~') p += "~0";
                else if (ch == '/') p += "~1";
                else p += ch;
            }
        }
        return p.empty() ? "/" : p;
    }

    bool fail(const std::string& what, bool beforeValue = false) {
        fault_ = escapeForMessage(file_ + ": " + pointer(beforeValue) + ": " + what);
        return false;
    }

    const std::string& file_;
    const JsonLimits& limits_;
    Json root_;
    std::vector<Level> stack_;
    std::size_t values_ = 0;
    std::string fault_;
};

}  // namespace

Json parseJsonText(const std::string& text, const std::string& file, const JsonLimits& limits) {
    if (text.size() > limits.maxBytes)
        throw LoadError(escapeForMessage(file) + ": larger than " + std::to_string(limits.maxBytes >> 20) + " MB");
    ValueBuilder builder(file, limits);
    bool ok = false;
    try {
        ok = Json::sax_parse(text, &builder, Json::input_format_t::json, true, false);
    } catch (const Json::exception& e) {
        // The library reports its faults through parse_error; this is the guard for any other.
        throw LoadError(escapeForMessage(file) + ": " + e.what());
    }
    if (!ok) throw LoadError(builder.fault().empty() ? escapeForMessage(file) + ": not valid JSON" : builder.fault());
    return builder.take();
}

std::string readTextFile(const std::filesystem::path& file, std::size_t maxBytes) {
    const std::string name = escapeForMessage(file.string());
    std::error_code ec;
    // A pipe or a device would block the read or never end.
    const auto status = std::filesystem::status(file, ec);
    if (!std::filesystem::exists(status)) throw LoadError(name + ": cannot read: no such file");
    if (!std::filesystem::is_regular_file(status)) throw LoadError(name + ": not a regular file");
    const auto size = std::filesystem::file_size(file, ec);
    if (ec) throw LoadError(name + ": cannot read: " + ec.message());
    if (size > maxBytes) throw LoadError(name + ": larger than " + std::to_string(maxBytes >> 20) + " MB");
    std::ifstream in(file, std::ios::binary);
    if (!in) throw LoadError(name + ": cannot open");
    std::string text(size, '\0');
    in.read(text.data(), static_cast<std::streamsize>(size));
    text.resize(static_cast<std::size_t>(in.gcount()));
    return text;
}

Json readJsonFile(const std::filesystem::path& file, const JsonLimits& limits) {
    return parseJsonText(readTextFile(file, limits.maxBytes), file.string(), limits);
}

}  // namespace sy
