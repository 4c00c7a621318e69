/*
 * Turns JSON into behaviour fields and back, driven by the registered type descriptions, and
 * clones object trees by the same descriptions. While reading, a LoadContext carries the path of
 * the value being read; a failure throws a LoadError with file and path, so the code after a call
 * to fail can rely on the check. Event lists keep type and operation names, which are looked up in
 * the registry when read and again at each call. Cloning takes two passes, structure first and
 * fields second, because a field may refer to an object created later.
 */
#include "platform/core/Json.h"

#include <cxxabi.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/core/Engine.h"
#include "platform/core/TextEscape.h"

namespace sy {

// --- load context ---

std::string LoadContext::pointer() const {
    // Parts are escaped one by one, so a slash within a key cannot pass for a separator: the parts
    // "a/b" and "x~y" give "/a~1b/x~0y".
    std::string p;
    for (auto& part : path_) {
        p += '/';
        // JSON pointer escapes: ~ as ~0, / as ~1.
        for (char ch : part) {
            if (ch == '~') p += "~0";
            else if (ch == '/') p += "~1";
            else p += ch;
        }
    }
    return p.empty() ? "/" : p;
}

// Names from files may hold any character: escaped, a NUL cannot cut the message short.
void LoadContext::fail(const std::string& what) const {
    throw LoadError(escapeForMessage(file_ + ": " + pointer() + ": " + what));
}

std::shared_ptr<const void> LoadContext::asset(const char* kind, const std::string& id) {
    std::string error;
    // Without an asset source p is null and error stays empty, which leads to the generic
    // "missing" message below.
    auto p = assets_ ? assets_->getRaw(kind, id, error) : nullptr;
    if (!p) fail(error.empty() ? std::string("missing ") + kind + " '" + id + "'" : error);
    return p;
}

// A null value is a valid empty reference, while a path or template id that finds nothing throws.
// The size test refuses an object that has other keys beside "ref" or "template".
SceneObject* LoadContext::resolveObject(const Json& v) {
    if (v.is_null()) return nullptr;
    if (v.is_object() && v.size() == 1 && v.contains("ref") && v["ref"].is_string()) {
        const std::string path = v["ref"].get<std::string>();
        SceneObject* o = findPath ? findPath(path) : nullptr;
        if (!o) fail("no object at path '" + path + "'");
        return o;
    }
    if (v.is_object() && v.size() == 1 && v.contains("template") && v["template"].is_string()) {
        const std::string id = v["template"].get<std::string>();
        std::string error;
        SceneObject* t = assets_ ? assets_->templateRoot(id, error) : nullptr;
        if (!t) fail(error.empty() ? "missing template '" + id + "'" : error);
        return t;
    }
    // No return follows because fail throws on every path.
    fail("expected {\"ref\": \"path\"}, {\"template\": \"id\"} or null");
}

// --- JSON access for the codecs ---

namespace jsonio {
bool isNull(const Json& j) { return j.is_null(); }
bool isString(const Json& j) { return j.is_string(); }
// The value must be a string: on another type get_ref throws the library's own exception, not a
// LoadError with a path.
const std::string& text(const Json& j) { return j.get_ref<const std::string&>(); }

size_t arraySize(const Json& j, LoadContext& c) {
    if (!j.is_array()) c.fail("expected an array");
    return j.size();
}

// The index must be below arraySize, since the library does not check it on a const array.
const Json& element(const Json& j, size_t index) { return j[index]; }

void forEachMember(const Json& j, LoadContext& c, const std::function<void(const std::string&, const Json&)>& visit) {
    if (!j.is_object()) c.fail("expected an object");
    for (auto it = j.begin(); it != j.end(); ++it) visit(it.key(), it.value());
}

std::string taggedId(const Json& j, const char* key, LoadContext& c) {
    if (!j.is_object() || !j.contains(key) || !j[key].is_string())
        c.fail(std::string("expected {\"") + key + "\": \"id\"}");
    return j[key].get<std::string>();
}

void setNull(Json& out) { out = nullptr; }
void set(Json& out, bool v) { out = v; }
void set(Json& out, long long v) { out = v; }
void set(Json& out, unsigned long long v) { out = v; }
void set(Json& out, double v) { out = v; }
void set(Json& out, const std::string& v) { out = v; }
void set(Json& out, const char* v) { out = v; }
void makeArray(Json& out) { out = Json::array(); }
void makeObject(Json& out) { out = Json::object(); }
// The new element is null until the caller sets it. The reference holds only until the next
// append, which may move the elements.
Json& append(Json& array) { return array.emplace_back(); }
Json& member(Json& object, const std::string& key) { return object[key]; }
}  // namespace jsonio

// --- basic codecs ---

// A float or double field takes a finite number within this bound, so that the product of two
// values from files is still a finite float.
static constexpr double kMaxFileNumber = 1e18;

// Takes a whole number in whichever form the parser stored it, so 3.0 reads as 3 and 3.5 is
// refused. Both bounds are inclusive.
void readInteger(const Json& j, long long& out, long long lo, long long hi, LoadContext& c) {
    const auto refuse = [&] {
        c.fail("integer out of range: expected a whole number from " + std::to_string(lo) + " to " +
               std::to_string(hi) + ", got " + j.dump());
    };
    if (j.is_number_unsigned()) {
        // Read as unsigned first: 2^64 - 1 must not pass as -1.
        const auto v = j.get<unsigned long long>();
        // A negative hi is tested first: cast to unsigned it would become a huge limit and let
        // every value through.
        if (hi < 0 || v > static_cast<unsigned long long>(hi)) refuse();
        out = static_cast<long long>(v);
    } else if (j.is_number_integer()) {
        out = j.get<long long>();
    } else if (j.is_number_float()) {
        const double d = j.get<double>();
        // Both bounds are exact doubles for the int fields; the comparison refuses NaN too.
        if (!(d >= static_cast<double>(lo) && d <= static_cast<double>(hi))) refuse();
        // The range was tested before this, so the cast below cannot overflow for the int bounds.
        if (std::floor(d) != d) c.fail("expected a whole number");
        out = static_cast<long long>(d);
    } else {
        c.fail("expected a whole number");
    }
    // Settles the bounds not tested above: both for signed values, the lower one for unsigned.
    // With lo = 1, an unsigned 0 passes the test on hi and is refused here.
    if (out < lo || out > hi) refuse();
}

void readNumber(const Json& j, int& out, LoadContext& c) {
    long long v;
    readInteger(j, v, INT32_MIN, INT32_MAX, c);
    out = static_cast<int>(v);
}

void readNumber(const Json& j, double& out, LoadContext& c) {
    if (!j.is_number()) c.fail("expected a number");
    // Integers are accepted as well and converted, so a file may write 2 for 2.0.
    out = j.get<double>();
    if (!std::isfinite(out) || std::fabs(out) > kMaxFileNumber)
        c.fail("number out of range: expected a finite number from -1e18 to 1e18, got " + j.dump());
}

void readNumber(const Json& j, float& out, LoadContext& c) {
    double d;
    readNumber(j, d, c);
    // The limit of 1e18 keeps the narrowed value finite, as a float reaches about 3.4e38; digits
    // beyond float precision are lost.
    out = static_cast<float>(d);
}

void Codec<bool>::read(bool& v, const Json& j, LoadContext& c) {
    // Numbers and strings are not converted: 1 and "true" are both refused.
    if (!j.is_boolean()) c.fail("expected true or false");
    v = j.get<bool>();
}

void Codec<std::string>::read(std::string& v, const Json& j, LoadContext& c) {
    if (!j.is_string()) c.fail("expected a string");
    v = j.get<std::string>();
}

static void readFloats(const Json& j, float* out, size_t n, LoadContext& c, const char* what) {
    // The length must match exactly, and the caller's buffer must have room for n floats. The text
    // in what completes the message.
    if (!j.is_array() || j.size() != n) c.fail(std::string("expected ") + what);
    for (size_t i = 0; i < n; ++i) {
        // Adds the index to the path, so a bad second element is reported at ".../1".
        auto scope = c.at(i);
        readNumber(j[i], out[i], c);
    }
}

void Codec<Vec2>::read(Vec2& v, const Json& j, LoadContext& c) {
    float f[2];
    readFloats(j, f, 2, c, "[x, y]");
    v = {f[0], f[1]};
}

void Codec<Vec3>::read(Vec3& v, const Json& j, LoadContext& c) {
    // Two numbers set z to 0 and do not keep the old z: [4, 5] gives (4, 5, 0).
    if (j.is_array() && j.size() == 2) {
        float f[2];
        readFloats(j, f, 2, c, "[x, y] or [x, y, z]");
        v = {f[0], f[1], 0};
        return;
    }
    float f[3];
    readFloats(j, f, 3, c, "[x, y] or [x, y, z]");
    v = {f[0], f[1], f[2]};
}

void Codec<Color>::read(Color& v, const Json& j, LoadContext& c) {
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        unsigned r = 0, g = 0, b = 0, a = 255;
        // The length is tested before s[0] is read, and the digits before sscanf runs, so each %2x
        // below finds its two hex digits. "#ff8000" gives 255, 128, 0 and keeps a at 255, which is
        // about (1, 0.502, 0, 1).
        const bool ok = s.size() == 7 || s.size() == 9;
        if (!ok || s[0] != '#' || s.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos)
            c.fail("expected a colour \"#rrggbb\" or \"#rrggbbaa\"");
        std::sscanf(s.c_str() + 1, "%2x%2x%2x", &r, &g, &b);
        if (s.size() == 9) std::sscanf(s.c_str() + 7, "%2x", &a);
        v = {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
        return;
    }
    if (!j.is_array() || (j.size() != 3 && j.size() != 4)) c.fail("expected a colour [r, g, b, a]");
    // Alpha starts at 1, so a three-number colour is opaque. Components are not clamped to the
    // range 0 to 1.
    float f[4] = {1, 1, 1, 1};
    readFloats(j, f, j.size(), c, "a colour [r, g, b, a]");
    v = {f[0], f[1], f[2], f[3]};
}

void Codec<Vec2>::write(const Vec2& v, Json& out) { out = Json::array({v.x, v.y}); }
void Codec<Vec3>::write(const Vec3& v, Json& out) { out = Json::array({v.x, v.y, v.z}); }
void Codec<Color>::write(const Color& v, Json& out) { out = Json::array({v.r, v.g, v.b, v.a}); }

void Codec<Ref<SceneObject>>::write(const Ref<SceneObject>& v, Json& out) {
    // A dying or destroyed target reads as nullptr here and is written as null, which
    // resolveObject accepts as an empty reference.
    SceneObject* o = v.get();
    if (!o) out = nullptr;
    else out = Json{{"ref", o->path()}};
}

std::string typeNameOf(const std::type_info& t) {
    int status = 0;
    // The demangler returns a malloc'd buffer, so it is released with free and not delete. If
    // demangling fails, the raw name is returned.
    std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(t.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && readable ? std::string(readable.get()) : std::string(t.name());
}

// --- event lists ---

int opArgInt(const OpArg& a) {
    // Numbers convert between int and float, and a float is cut toward zero: 2.9 gives 2 and -2.9
    // gives -2. An argument of another kind reads as 0.
    if (auto* i = std::get_if<int>(&a)) return *i;
    if (auto* f = std::get_if<float>(&a)) return static_cast<int>(*f);
    return 0;
}
float opArgFloat(const OpArg& a) {
    if (auto* f = std::get_if<float>(&a)) return *f;
    if (auto* i = std::get_if<int>(&a)) return static_cast<float>(*i);
    return 0;
}
std::string opArgString(const OpArg& a) {
    if (auto* s = std::get_if<std::string>(&a)) return *s;
    return {};
}
SceneObject* opArgObject(const OpArg& a) {
    if (auto* r = std::get_if<Ref<SceneObject>>(&a)) return r->get();
    return nullptr;
}

// Resolves the names at each call and quietly does nothing when the target is gone, a name is
// unknown or the object has no live behaviour of the type.
static void invokeCall(const EventCall& call, const OpArg& arg) {
    SceneObject* target = call.target.get();
    if (!target) return;
    const TypeInfo* type = TypeRegistry::global().find(call.type);
    const OpInfo* op = type ? type->op(call.op) : nullptr;
    if (!op) return;
    for (auto& b : target->behaviours())
        if (b->type() == type && !b->dying()) {
            // Only the first live match is called. Returning at once also means the loop does not
            // go on over a list the operation may have changed.
            op->call(*b, arg);
            return;
        }
}

void EventList::invoke() const {
    const auto copy = calls;  // a call may change this list
    for (auto& c : copy) invokeCall(c, c.arg);
}

void EventList::invoke(float value) const {
    const auto copy = calls;
    // The value is passed as a float whatever the operation declares; opArgInt can turn it into an
    // int. Calls not marked dynamic keep their stored argument.
    for (auto& c : copy) invokeCall(c, c.dynamicArg ? OpArg(value) : c.arg);
}

void EventList::add(Behaviour& target, std::string op, OpArg arg) {
    EventCall c;
    // The call keeps the object and the type name, not the behaviour, so invoke hands it to the
    // first live behaviour of that type on the object.
    c.target.reset(&target.object());
    c.type = target.type() ? target.type()->name : std::string();
    c.op = std::move(op);
    c.arg = std::move(arg);
    calls.push_back(std::move(c));
}

void Codec<EventList>::read(EventList& v, const Json& j, LoadContext& c) {
    if (!j.is_array()) c.fail("expected an array of calls");
    // Old calls go first, and new ones are added as they pass their checks; a fault therefore
    // leaves the list with the calls read before it.
    v.calls.clear();
    for (size_t i = 0; i < j.size(); ++i) {
        auto scope = c.at(i);
        const Json& e = j[i];
        if (!e.is_object()) c.fail("expected {\"target\", \"type\", \"op\", \"arg\"}");
        // Unknown keys are refused so that a misspelt optional key, such as "dynamic", is reported
        // and not silently ignored.
        for (auto it = e.begin(); it != e.end(); ++it)
            if (it.key() != "target" && it.key() != "type" && it.key() != "op" && it.key() != "arg" &&
                it.key() != "dynamic") {
                auto s = c.at(it.key());
                c.fail("unknown key");
            }
        EventCall call;
        {
            auto s = c.at("target");
            // The key is required, but its value may be null; such a call is kept and does nothing
            // when invoked.
            if (!e.contains("target")) c.fail("missing target");
            call.target.reset(c.resolveObject(e["target"]));
        }
        {
            auto s = c.at("type");
            if (!e.contains("type") || !e["type"].is_string()) c.fail("expected a behaviour type name");
            call.type = e["type"].get<std::string>();
        }
        const TypeInfo* type = TypeRegistry::global().find(call.type);
        if (!type) {
            auto s = c.at("type");
            c.fail("unknown behaviour type '" + call.type + "'");
        }
        // An empty target has nothing to check, and a dormant one is accepted without looking at
        // its behaviours.
        if (call.target && !call.target->isDormant()) {
            bool has = false;
            for (auto& b : call.target->behaviours()) has = has || b->type() == type;
            if (!has) {
                auto s = c.at("target");
                c.fail("object '" + call.target->path() + "' has no " + call.type);
            }
        }
        const OpInfo* op = nullptr;
        {
            auto s = c.at("op");
            if (!e.contains("op") || !e["op"].is_string()) c.fail("expected an operation name");
            call.op = e["op"].get<std::string>();
            // The operation found here also decides below how the argument is read.
            op = type->op(call.op);
            if (!op) c.fail(call.type + " has no operation '" + call.op + "'");
        }
        if (e.contains("dynamic")) {
            auto s = c.at("dynamic");
            Codec<bool>::read(call.dynamicArg, e["dynamic"], c);
        }
        // This scope lasts to the end of the iteration, so faults in the switch are reported under
        // "arg".
        auto s = c.at("arg");
        // A missing key becomes null, so the cases below treat both alike.
        const Json a = e.contains("arg") ? e["arg"] : Json();
        switch (op->arg) {
            case OpArgKind::None:
                if (!a.is_null()) c.fail("operation '" + call.op + "' takes no argument");
                break;
            // Both kinds are stored as an int: true becomes 1, and either kind takes a boolean or
            // a whole number.
            case OpArgKind::Int: case OpArgKind::Bool: {
                int x = 0;
                // A dynamic call may leave the argument out: x stays 0 and invoke(float) passes
                // its value instead. For other calls a null goes to readNumber, which refuses it.
                if (a.is_boolean()) x = a.get<bool>() ? 1 : 0;
                else if (!call.dynamicArg || !a.is_null()) readNumber(a, x, c);
                call.arg = x;
                break;
            }
            case OpArgKind::Float: {
                float x = 0;
                if (!call.dynamicArg || !a.is_null()) readNumber(a, x, c);
                call.arg = x;
                break;
            }
            case OpArgKind::String: {
                std::string x;
                // A string is required even when the call is dynamic; null is refused.
                Codec<std::string>::read(x, a, c);
                call.arg = x;
                break;
            }
            case OpArgKind::Object:
                // Null is allowed here and gives an empty reference.
                call.arg = Ref<SceneObject>(c.resolveObject(a));
                break;
        }
        v.calls.push_back(std::move(call));
    }
}

void Codec<EventList>::write(const EventList& v, Json& out) {
    out = Json::array();
    for (auto& call : v.calls) {
        Json e = Json::object();
        Codec<Ref<SceneObject>>::write(call.target, e["target"]);
        e["type"] = call.type;
        e["op"] = call.op;
        // A call without an argument gets no "arg" key. Booleans come out as the stored int, which
        // the reader accepts for a Bool operation.
        std::visit([&](auto& x) {
            using X = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<X, Ref<SceneObject>>) Codec<Ref<SceneObject>>::write(x, e["arg"]);
            else if constexpr (!std::is_same_v<X, std::monostate>) e["arg"] = x;
        }, call.arg);
        // Written only when true, since the reader starts from false.
        if (call.dynamicArg) e["dynamic"] = true;
        out.push_back(std::move(e));
    }
}

void Codec<EventList>::copy(EventList& d, const EventList& s, const CloneMap& m) {
    d.calls = s.calls;
    for (auto& call : d.calls) {
        // The copied list still refers to the source's objects, so the target and an object
        // argument both go through the map of cloned objects.
        call.target.reset(m.map(call.target.get()));
        if (auto* r = std::get_if<Ref<SceneObject>>(&call.arg)) r->reset(m.map(r->get()));
    }
}

// --- registry ---

const MemberField<Behaviour>* TypeInfo::field(std::string_view n) const {
    for (auto& f : fields.fields)
        if (f.name == n) return &f;
    return nullptr;
}

const OpInfo* TypeInfo::op(std::string_view n) const {
    for (auto& o : ops)
        if (o.name == n) return &o;
    return nullptr;
}

TypeRegistry& TypeRegistry::global() {
    // Built on first use, so code running during static initialisation can register types whatever
    // the order of the source files.
    static TypeRegistry registry;
    return registry;
}

// Registering the same name and class again returns the existing entry with isNew false. A new
// entry has just its name and class set; a name used for two classes, or a class given two names,
// throws.
TypeInfo& TypeRegistry::add(std::string name, const std::type_info& cpp, bool& isNew) {
    if (auto it = types_.find(name); it != types_.end()) {
        TypeInfo& known = *it->second;
        if (*known.cppType != cpp)
            throw RegistrationError("behaviour type name '" + name + "' is registered for " + typeNameOf(*known.cppType) +
                                    " and again for " + typeNameOf(cpp) + ": give each class a name of its own");
        isNew = false;
        return known;
    }
    for (auto& [otherName, other] : types_)
        if (*other->cppType == cpp)
            throw RegistrationError(typeNameOf(cpp) + " is registered as '" + otherName + "' and again as '" + name +
                                    "': a class has one type name");
    auto info = std::make_unique<TypeInfo>();
    info->name = name;
    info->cppType = &cpp;
    isNew = true;
    // The name was copied into the entry before being moved into the key. Entries live behind
    // unique_ptr, so their addresses stay put as the registry grows; comparing type pointers
    // relies on that.
    return *types_.emplace(std::move(name), std::move(info)).first->second;
}

const TypeInfo* TypeRegistry::find(std::string_view name) const {
    auto it = types_.find(name);
    return it == types_.end() ? nullptr : it->second.get();
}

std::vector<std::string> TypeRegistry::names() const {
    std::vector<std::string> out;
    for (auto& [n, t] : types_) out.push_back(n);
    return out;
}

Behaviour* addBehaviourByName(SceneObject& object, std::string_view typeName) {
    const TypeInfo* t = TypeRegistry::global().find(typeName);
    // An unknown name is logged and gives nullptr, where the file readers throw, so callers must
    // check the result.
    if (!t) {
        log::error("unknown behaviour type '", typeName, "'");
        return nullptr;
    }
    return &object.addBehaviour(t->make());
}

void readFields(Behaviour& b, const Json& j, LoadContext& c, const char* skipKey) {
    if (!j.is_object()) c.fail("expected an object of fields");
    const TypeInfo* t = b.type();
    for (auto it = j.begin(); it != j.end(); ++it) {
        // Lets the caller keep one key of its own among the fields. Fields absent from the JSON
        // are left as they were.
        if (skipKey && it.key() == skipKey) continue;
        auto scope = c.at(it.key());
        // A behaviour without a registered type has no known fields, so any key that is not
        // skipped fails.
        const MemberField<Behaviour>* f = t ? t->field(it.key()) : nullptr;
        if (!f) c.fail((t ? t->name : std::string("behaviour")) + " has no field '" + it.key() + "'");
        f->read(b, it.value(), c);
    }
}

Json writeFields(const Behaviour& b) {
    Json out = Json::object();
    // An unregistered behaviour is written as an empty object.
    if (const TypeInfo* t = b.type())
        for (auto& f : t->fields.fields) f.write(b, out[f.name]);
    return out;
}

// --- cloning ---

static std::unique_ptr<SceneObject> copyStructure(const SceneObject& src, CloneMap& map) {
    // First pass: creates the objects and behaviours and records which copy belongs to which
    // source. The behaviours' registered fields are not copied yet.
    auto dst = std::make_unique<SceneObject>(src.name());
    dst->setTag(src.tag());
    dst->setActive(src.activeSelf());
    dst->setLocalPosition(src.localPosition());
    dst->setLocalEulerAngles(src.localEulerAngles());
    dst->setLocalScale(src.localScale());
    map.objects[&src] = dst.get();
    for (auto& b : src.behaviours()) {
        if (b->dying()) continue;
        // Without a type there is no factory to make the copy, so this behaviour is logged and
        // left out while the rest of the tree is still copied.
        if (!b->type()) {
            log::error("cannot copy an unregistered behaviour on '", src.path(), "'");
            continue;
        }
        Behaviour& copy = dst->addBehaviour(b->type()->make());
        copy.setEnabled(b->enabled());
        map.behaviours[b.get()] = &copy;
    }
    for (size_t i = 0; i < src.childCount(); ++i) {
        const SceneObject& c = *src.child(i);
        if (c.dying()) continue;
        // The child's subtree is finished before it is attached, and attaching hands its ownership
        // to dst.
        auto child = copyStructure(c, map);
        SceneObjectAccess::attach(*dst, std::move(child));
    }
    return dst;
}

std::unique_ptr<SceneObject> cloneTree(const SceneObject& source) {
    CloneMap map;
    auto root = copyStructure(source, map);
    // Second pass: the map is complete by now, so a field of the first child can refer to the last
    // one and still find its copy.
    for (auto& [src, dst] : map.behaviours)
        if (const TypeInfo* t = src->type())
            for (auto& f : t->fields.fields) f.copy(*dst, *src, map);
    return root;
}

}  // namespace sy
