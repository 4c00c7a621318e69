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
    ValueBuilder(const std::string& file, const JsonLimits& limits, const JsonStream* stream)
        : file_(file), limits_(limits), stream_(stream) {}

    Json take() { return std::move(root_); }
    const std::string& fault() const { return fault_; }

    // --- the parser's events; false stops the parse ---
    bool null() { return scalar(Json(nullptr)); }
    bool boolean(bool v) { return scalar(Json(v)); }
    bool number_integer(Json::number_integer_t v) { return scalar(Json(v)); }
    bool number_unsigned(Json::number_unsigned_t v) { return scalar(Json(v)); }
    bool number_float(Json::number_float_t v, const std::string&) { return scalar(Json(v)); }
    bool string(std::string& v) { return scalar(Json(std::move(v))); }
    bool binary(Json::binary_t&) { return fail("binary data is not JSON text"); }
    bool start_object(std::size_t) { return open(Json::object()); }
    bool start_array(std::size_t) { return open(Json::array()); }
    bool end_object() { return close(); }
    bool end_array() { return close(); }
    bool key(std::string& k) {
        Level& top = stack_.back();
        top.key.assign(k);
        if (++top.count > limits_.maxMembers)
            return fail("more than " + std::to_string(limits_.maxMembers) + " keys in one object");
        // A repeated key keeps its last value, as the library's own parser does.
        top.member = &top.container->get_ref<Json::object_t&>()[std::move(k)];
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
        bool array;
        bool streamed = false;  // the array whose elements go to the stream, not into the value
        std::size_t count = 0;  // elements of an array, keys of an object seen so far
        std::string key;        // the member being read, in an object
        Json* member = nullptr; // where that member's value goes
    };

    // Stores `v` where the next value goes (the root, the end of the array, the member of the
    // last key) and returns where it went; nullptr after a fault.
    Json* add(Json&& v) {
        if (++values_ > limits_.maxValues) {
            fail("more than " + std::to_string(limits_.maxValues) + " values in the file", true);
            return nullptr;
        }
        if (stack_.empty()) return &(root_ = std::move(v));
        Level& top = stack_.back();
        if (!top.array) return &(*top.member = std::move(v));
        if (++top.count > limits_.maxArrayLength) {
            fail("more than " + std::to_string(limits_.maxArrayLength) + " elements in one array");
            return nullptr;
        }
        return &top.container->get_ref<Json::array_t&>().emplace_back(std::move(v));
    }

    bool scalar(Json&& v) {
        if (!add(std::move(v))) return false;
        handOver();
        return true;
    }

    bool open(Json&& container) {
        if (static_cast<int>(stack_.size()) >= limits_.maxDepth)
            return fail("nesting deeper than " + std::to_string(limits_.maxDepth) + " levels", true);
        const bool array = container.is_array();
        Json* self = add(std::move(container));
        if (!self) return false;
        const bool streamed = array && stream_ && stack_.size() == 1 && !stack_[0].array && stack_[0].key == stream_->key;
        stack_.push_back({self, array, streamed, 0, {}, nullptr});
        return true;
    }

    bool close() {
        stack_.pop_back();
        handOver();
        return true;
    }

    // An element just completed in the streamed array leaves it for the stream.
    void handOver() {
        if (stack_.empty() || !stack_.back().streamed) return;
        auto& items = stack_.back().container->get_ref<Json::array_t&>();
        Json element = std::move(items.back());
        items.pop_back();
        stream_->take(std::move(element), stack_.back().count - 1);
    }

    // The JSON pointer of the value being read, with ~ and / escaped as the pointer syntax says.
    // A fault the parser finds before a value has begun (a bad number, a stray comma) lies in
    // the next element of the innermost array, not in the last one read.
    std::string pointer(bool beforeValue) const {
        std::string p;
        for (std::size_t i = 0; i < stack_.size(); ++i) {
            const Level& level = stack_[i];
            p += '/';
            if (level.array) {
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
    const JsonStream* stream_;
    Json root_;
    std::vector<Level> stack_;
    std::size_t values_ = 0;
    std::string fault_;
};

}  // namespace

Json parseJsonText(const std::string& text, const std::string& file, const JsonLimits& limits) {
    return parseJsonText(text, file, limits, nullptr);
}

Json parseJsonText(const std::string& text, const std::string& file, const JsonLimits& limits, const JsonStream* stream) {
    if (text.size() > limits.maxBytes)
        throw LoadError(escapeForMessage(file) + ": larger than " + std::to_string(limits.maxBytes >> 20) + " MB");
    ValueBuilder builder(file, limits, stream);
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
