// Reflection: every behaviour type registers its name, a factory, its fields and the operations
// that scene data may bind (button clicks, slider changes, animation and scene events). Scene
// and template files, cloning and the scene dump all go through these descriptions.
//
//   void MainMenu::reflect(TypeBuilder<MainMenu>& t) {
//       t.field("LevelPanel", &MainMenu::LevelPanel);
//       t.op("PlayButton", &MainMenu::PlayButton);
//   }
//   registerType<MainMenu>("MainMenu");
//
// This header sees JSON only through a forward declaration: the codecs below read and write
// values through the few functions of `jsonio::` (Reflect.cpp), so the many files that reflect a
// type never compile the JSON library. Files that build or inspect JSON themselves include
// platform/core/Json.h.
#pragma once

#include <climits>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <variant>
#include <vector>

#include "platform/core/Assets.h"
#include "platform/core/EventList.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace sy {

using Json = nlohmann::json;

// Where the loader is: the file, the JSON pointer of the value being read and how references
// are resolved. Errors thrown from here carry all three.
class LoadContext {
public:
    LoadContext(std::string file, Assets* assets) : file_(std::move(file)), assets_(assets) {}

    [[noreturn]] void fail(const std::string& what) const;
    std::string pointer() const;
    const std::string& file() const { return file_; }
    Assets* assets() const { return assets_; }

    struct Scope {
        LoadContext& c;
        Scope(LoadContext& ctx, std::string part) : c(ctx) { c.path_.push_back(std::move(part)); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
        ~Scope() { c.path_.pop_back(); }
    };
    Scope at(std::string part) { return Scope(*this, std::move(part)); }
    Scope at(size_t index) { return Scope(*this, std::to_string(index)); }
    const std::vector<std::string>& pathParts() const { return path_; }
    void setPathParts(std::vector<std::string> parts) { path_ = std::move(parts); }

    // The asset of `kind` named `id`; fails naming it when the registry has no such asset.
    std::shared_ptr<const void> asset(const char* kind, const std::string& id);
    // {"ref": "A/B"} (a path from the top of the file) or {"template": "id"}; null gives nullptr.
    SceneObject* resolveObject(const Json& v);
    // Path resolution: from the scene's roots, or from a template's root ("" is the root).
    std::function<SceneObject*(const std::string&)> findPath;

private:
    std::string file_;
    Assets* assets_;
    std::vector<std::string> path_;
};

// Maps originals to copies while cloning, so references inside a copied tree point into the copy.
struct CloneMap {
    std::unordered_map<const SceneObject*, SceneObject*> objects;
    std::unordered_map<const Behaviour*, Behaviour*> behaviours;
    template <class T>
    T* map(T* p) const {
        if (!p) return nullptr;
        if constexpr (std::is_base_of_v<SceneObject, T>) {
            auto it = objects.find(p);
            return it == objects.end() ? p : it->second;
        } else {
            auto it = behaviours.find(p);
            return it == behaviours.end() ? p : static_cast<T*>(it->second);
        }
    }
};

// --- the JSON access the codecs need, compiled once in Reflect.cpp ---

namespace jsonio {
bool isNull(const Json& j);
bool isString(const Json& j);
// The text of a string value; call only when isString(j).
const std::string& text(const Json& j);
// The number of elements; fails "expected an array" unless j is one.
size_t arraySize(const Json& j, LoadContext& c);
const Json& element(const Json& j, size_t index);
// Calls visit(key, value) for each member in file order; fails "expected an object" otherwise.
void forEachMember(const Json& j, LoadContext& c, const std::function<void(const std::string&, const Json&)>& visit);
// The string under `key` of a one-key object such as {"sprite": "parts/head"}; fails otherwise.
std::string taggedId(const Json& j, const char* key, LoadContext& c);

void setNull(Json& out);
void set(Json& out, bool v);
void set(Json& out, long long v);
void set(Json& out, unsigned long long v);
void set(Json& out, double v);
void set(Json& out, const std::string& v);
void set(Json& out, const char* v);
// Makes `out` an empty array or object, then appends or adds members that the caller fills in.
void makeArray(Json& out);
void makeObject(Json& out);
Json& append(Json& array);
Json& member(Json& object, const std::string& key);
}  // namespace jsonio

// --- codecs: how one field type is read, written and copied ---

template <class V, class = void>
struct Codec;

template <class V>
concept Record = requires(V& v) { V::reflectRecord; };

// Numbers from files are checked against the field's type, never wrapped or rounded into it:
// an int field takes a whole number in the int range, a float or double field a finite number
// from -1e18 to 1e18. A fault fails with the range expected and the value found.
void readInteger(const Json& j, long long& out, long long lo, long long hi, LoadContext& c);
void readNumber(const Json& j, int& out, LoadContext& c);
void readNumber(const Json& j, float& out, LoadContext& c);
void readNumber(const Json& j, double& out, LoadContext& c);

template <class V>
struct Codec<V, std::enable_if_t<std::is_arithmetic_v<V> && !std::is_same_v<V, bool>>> {
    static void read(V& v, const Json& j, LoadContext& c) {
        if constexpr (std::is_integral_v<V>) {
            // The range of V, as far as a long long holds it.
            constexpr long long lo = std::is_signed_v<V> ? static_cast<long long>(std::numeric_limits<V>::min()) : 0;
            constexpr long long hi = static_cast<unsigned long long>(std::numeric_limits<V>::max()) > static_cast<unsigned long long>(LLONG_MAX)
                                         ? LLONG_MAX
                                         : static_cast<long long>(std::numeric_limits<V>::max());
            long long x;
            readInteger(j, x, lo, hi, c);
            v = static_cast<V>(x);
        } else {
            V x;
            readNumber(j, x, c);
            v = x;
        }
    }
    static void write(const V& v, Json& out) {
        if constexpr (std::is_floating_point_v<V>) jsonio::set(out, static_cast<double>(v));
        else if constexpr (std::is_signed_v<V>) jsonio::set(out, static_cast<long long>(v));
        else jsonio::set(out, static_cast<unsigned long long>(v));
    }
    static void copy(V& d, const V& s, const CloneMap&) { d = s; }
};

template <>
struct Codec<bool> {
    static void read(bool& v, const Json& j, LoadContext& c);
    static void write(const bool& v, Json& out) { jsonio::set(out, v); }
    static void copy(bool& d, const bool& s, const CloneMap&) { d = s; }
};

template <>
struct Codec<std::string> {
    static void read(std::string& v, const Json& j, LoadContext& c);
    static void write(const std::string& v, Json& out) { jsonio::set(out, v); }
    static void copy(std::string& d, const std::string& s, const CloneMap&) { d = s; }
};

template <>
struct Codec<Vec2> {
    static void read(Vec2& v, const Json& j, LoadContext& c);
    static void write(const Vec2& v, Json& out);
    static void copy(Vec2& d, const Vec2& s, const CloneMap&) { d = s; }
};

template <>
struct Codec<Vec3> {
    static void read(Vec3& v, const Json& j, LoadContext& c);
    static void write(const Vec3& v, Json& out);
    static void copy(Vec3& d, const Vec3& s, const CloneMap&) { d = s; }
};

template <>
struct Codec<Color> {
    // [r, g, b, a] floats 0..1, [r, g, b] or "#rrggbb" / "#rrggbbaa".
    static void read(Color& v, const Json& j, LoadContext& c);
    static void write(const Color& v, Json& out);
    static void copy(Color& d, const Color& s, const CloneMap&) { d = s; }
};

// Enums: written as their number; a type may give names with `enumNames(T)` found by ADL,
// returning a std::vector<std::pair<T, const char*>>, and files may then use the names.
template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) { enumNames(e); };

template <class V>
struct Codec<V, std::enable_if_t<std::is_enum_v<V>>> {
    static void read(V& v, const Json& j, LoadContext& c) {
        if constexpr (NamedEnum<V>) {
            if (jsonio::isString(j)) {
                for (auto& [value, name] : enumNames(V{}))
                    if (jsonio::text(j) == name) {
                        v = value;
                        return;
                    }
                c.fail("unknown value \"" + jsonio::text(j) + "\"");
            }
        }
        int x;
        readNumber(j, x, c);
        v = static_cast<V>(x);
        if constexpr (NamedEnum<V>) {
            // A number stands for one of the named values, never for something in between.
            for (auto& [value, name] : enumNames(V{}))
                if (value == v) return;
            c.fail("unknown value " + std::to_string(x));
        }
    }
    static void write(const V& v, Json& out) {
        if constexpr (NamedEnum<V>) {
            for (auto& [value, name] : enumNames(V{}))
                if (value == v) return jsonio::set(out, name);
        }
        jsonio::set(out, static_cast<long long>(v));
    }
    static void copy(V& d, const V& s, const CloneMap&) { d = s; }
};

template <class V>
struct Codec<std::vector<V>> {
    static void read(std::vector<V>& v, const Json& j, LoadContext& c) {
        const size_t n = jsonio::arraySize(j, c);
        v.clear();
        v.resize(n);
        for (size_t i = 0; i < n; ++i) {
            auto scope = c.at(i);
            Codec<V>::read(v[i], jsonio::element(j, i), c);
        }
    }
    static void write(const std::vector<V>& v, Json& out) {
        jsonio::makeArray(out);
        for (auto& x : v) Codec<V>::write(x, jsonio::append(out));
    }
    static void copy(std::vector<V>& d, const std::vector<V>& s, const CloneMap& m) {
        d.resize(s.size());
        for (size_t i = 0; i < s.size(); ++i) Codec<V>::copy(d[i], s[i], m);
    }
};

// A value that may be left out: null (or a missing key) leaves it empty, and an empty one is
// written as null.
template <class V>
struct Codec<std::optional<V>> {
    static void read(std::optional<V>& v, const Json& j, LoadContext& c) {
        if (jsonio::isNull(j)) {
            v.reset();
            return;
        }
        V value{};
        Codec<V>::read(value, j, c);
        v = std::move(value);
    }
    static void write(const std::optional<V>& v, Json& out) {
        if (v)
            Codec<V>::write(*v, out);
        else
            jsonio::setNull(out);
    }
    static void copy(std::optional<V>& d, const std::optional<V>& s, const CloneMap& m) {
        if (!s) {
            d.reset();
            return;
        }
        if (!d) d.emplace();
        Codec<V>::copy(*d, *s, m);
    }
};

template <>
struct Codec<Ref<SceneObject>> {
    static void read(Ref<SceneObject>& v, const Json& j, LoadContext& c) { v.reset(c.resolveObject(j)); }
    static void write(const Ref<SceneObject>& v, Json& out);
    static void copy(Ref<SceneObject>& d, const Ref<SceneObject>& s, const CloneMap& m) { d.reset(m.map(s.get())); }
};

// The readable C++ name of a class ("sy::Health"), for error messages.
std::string typeNameOf(const std::type_info& t);

template <class T>
struct Codec<Ref<T>, std::enable_if_t<std::is_base_of_v<Behaviour, T>>> {
    static void read(Ref<T>& v, const Json& j, LoadContext& c) {
        SceneObject* o = c.resolveObject(j);
        if (!o) {
            v.reset();
            return;
        }
        T* t = o->get<T>();
        if (!t) c.fail("object '" + o->path() + "' has no " + typeNameOf(typeid(T)));
        v.reset(t);
    }
    static void write(const Ref<T>& v, Json& out) {
        Codec<Ref<SceneObject>>::write(v ? Ref<SceneObject>(&v->object()) : Ref<SceneObject>(), out);
    }
    static void copy(Ref<T>& d, const Ref<T>& s, const CloneMap& m) { d.reset(m.map(s.get())); }
};

template <class T>
struct Codec<AssetRef<T>> {
    static void read(AssetRef<T>& v, const Json& j, LoadContext& c) {
        if (jsonio::isNull(j)) {
            v = {};
            return;
        }
        const std::string id = jsonio::taggedId(j, T::assetKind, c);
        v = AssetRef<T>{id, std::static_pointer_cast<const T>(c.asset(T::assetKind, id))};
    }
    static void write(const AssetRef<T>& v, Json& out) {
        if (v.id.empty()) return jsonio::setNull(out);
        jsonio::makeObject(out);
        jsonio::set(jsonio::member(out, T::assetKind), v.id);
    }
    static void copy(AssetRef<T>& d, const AssetRef<T>& s, const CloneMap&) { d = s; }
};

template <>
struct Codec<EventList> {
    static void read(EventList& v, const Json& j, LoadContext& c);
    static void write(const EventList& v, Json& out);
    static void copy(EventList& d, const EventList& s, const CloneMap& m);
};

// A field of a record or behaviour, type-erased over the owner.
template <class Owner>
struct MemberField {
    std::string name;
    std::function<void(Owner&, const Json&, LoadContext&)> read;
    std::function<void(const Owner&, Json& out)> write;
    std::function<void(Owner&, const Owner&, const CloneMap&)> copy;
};

template <class Owner>
struct FieldList {
    std::vector<MemberField<Owner>> fields;
    template <class V>
    void add(std::string name, V Owner::*member) {
        fields.push_back({std::move(name),
                          [member](Owner& o, const Json& j, LoadContext& c) { Codec<V>::read(o.*member, j, c); },
                          [member](const Owner& o, Json& out) { Codec<V>::write(o.*member, out); },
                          [member](Owner& d, const Owner& s, const CloneMap& m) { Codec<V>::copy(d.*member, s.*member, m); }});
    }
};

// Records: plain structs such as Skin that declare
//   static void reflectRecord(FieldList<Skin>& f) { f.add("Head", &Skin::Head); ... }
template <class V>
concept HasRecordFields = requires(FieldList<V>& f) { V::reflectRecord(f); };

template <class V>
const FieldList<V>& recordFields() {
    static const FieldList<V> list = [] {
        FieldList<V> l;
        V::reflectRecord(l);
        return l;
    }();
    return list;
}

template <class V>
struct Codec<V, std::enable_if_t<HasRecordFields<V>>> {
    static void read(V& v, const Json& j, LoadContext& c) {
        jsonio::forEachMember(j, c, [&](const std::string& key, const Json& value) {
            const MemberField<V>* f = nullptr;
            for (auto& x : recordFields<V>().fields)
                if (x.name == key) f = &x;
            auto scope = c.at(key);
            if (!f) c.fail("unknown field '" + key + "'");
            f->read(v, value, c);
        });
    }
    static void write(const V& v, Json& out) {
        jsonio::makeObject(out);
        for (auto& f : recordFields<V>().fields) f.write(v, jsonio::member(out, f.name));
    }
    static void copy(V& d, const V& s, const CloneMap& m) {
        for (auto& f : recordFields<V>().fields) f.copy(d, s, m);
    }
};

// --- behaviour types ---

struct OpInfo {
    std::string name;
    OpArgKind arg = OpArgKind::None;
    std::function<void(Behaviour&, const OpArg&)> call;
};

struct TypeInfo {
    std::string name;
    const std::type_info* cppType = nullptr;  // the class registered under `name`
    std::function<std::unique_ptr<Behaviour>()> make;
    FieldList<Behaviour> fields;
    std::vector<OpInfo> ops;

    const MemberField<Behaviour>* field(std::string_view n) const;
    const OpInfo* op(std::string_view n) const;
};

// Thrown when a registration would let one name stand for two C++ classes (a scene's behaviour
// would be cast to the wrong one) or one class answer to two names.
struct RegistrationError : std::logic_error {
    using std::logic_error::logic_error;
};

class TypeRegistry {
public:
    static TypeRegistry& global();
    // The entry for `name`, made for class `cpp`; `isNew` is false when the same class was
    // registered under the same name before. Throws RegistrationError, naming both classes,
    // when the name belongs to another class or `cpp` already has another name.
    TypeInfo& add(std::string name, const std::type_info& cpp, bool& isNew);
    const TypeInfo* find(std::string_view name) const;
    std::vector<std::string> names() const;

private:
    std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> types_;
};

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    template <class V, class C>
    TypeBuilder& field(std::string name, V C::*member) {
        static_assert(std::is_base_of_v<C, T>);
        info_.fields.fields.push_back(
            {std::move(name),
             [member](Behaviour& o, const Json& j, LoadContext& c) { Codec<V>::read(static_cast<T&>(o).*member, j, c); },
             [member](const Behaviour& o, Json& out) { Codec<V>::write(static_cast<const T&>(o).*member, out); },
             [member](Behaviour& d, const Behaviour& s, const CloneMap& m) {
                 Codec<V>::copy(static_cast<T&>(d).*member, static_cast<const T&>(s).*member, m);
             }});
        return *this;
    }

    template <class C>
    TypeBuilder& op(std::string name, void (C::*fn)()) {
        info_.ops.push_back({std::move(name), OpArgKind::None, [fn](Behaviour& b, const OpArg&) { (static_cast<T&>(b).*fn)(); }});
        return *this;
    }
    template <class C>
    TypeBuilder& op(std::string name, void (C::*fn)(int)) {
        info_.ops.push_back({std::move(name), OpArgKind::Int,
                             [fn](Behaviour& b, const OpArg& a) { (static_cast<T&>(b).*fn)(opArgInt(a)); }});
        return *this;
    }
    template <class C>
    TypeBuilder& op(std::string name, void (C::*fn)(float)) {
        info_.ops.push_back({std::move(name), OpArgKind::Float,
                             [fn](Behaviour& b, const OpArg& a) { (static_cast<T&>(b).*fn)(opArgFloat(a)); }});
        return *this;
    }
    template <class C>
    TypeBuilder& op(std::string name, void (C::*fn)(bool)) {
        info_.ops.push_back({std::move(name), OpArgKind::Bool,
                             [fn](Behaviour& b, const OpArg& a) { (static_cast<T&>(b).*fn)(opArgInt(a) != 0); }});
        return *this;
    }
    template <class C>
    TypeBuilder& op(std::string name, void (C::*fn)(const std::string&)) {
        info_.ops.push_back({std::move(name), OpArgKind::String,
                             [fn](Behaviour& b, const OpArg& a) { (static_cast<T&>(b).*fn)(opArgString(a)); }});
        return *this;
    }
    template <class C>
    TypeBuilder& op(std::string name, void (C::*fn)(SceneObject*)) {
        info_.ops.push_back({std::move(name), OpArgKind::Object,
                             [fn](Behaviour& b, const OpArg& a) { (static_cast<T&>(b).*fn)(opArgObject(a)); }});
        return *this;
    }

private:
    TypeInfo& info_;
};

// Registers T under `name` (the class name used in files); T provides
// `static void reflect(TypeBuilder<T>&)` unless it has nothing to declare. Registering T again
// under the same name changes nothing; any other reuse of the name or of T throws
// RegistrationError.
template <class T>
TypeInfo& registerType(std::string name) {
    bool isNew = false;
    TypeInfo& info = TypeRegistry::global().add(std::move(name), typeid(T), isNew);
    if (!isNew) return info;
    registeredTypeOf<T>() = &info;
    info.make = []() -> std::unique_ptr<Behaviour> { return makeBehaviour<T>(); };
    if constexpr (requires(TypeBuilder<T>& t) { T::reflect(t); }) {
        TypeBuilder<T> builder(info);
        T::reflect(builder);
    }
    return info;
}

// Adds a registered behaviour by type name; nullptr (and an error line) when unknown.
Behaviour* addBehaviourByName(SceneObject& object, std::string_view typeName);

// Reads the fields of a behaviour from a JSON object {"field": value, ...}; unknown names fail.
void readFields(Behaviour& b, const Json& j, LoadContext& c, const char* skipKey = "type");
Json writeFields(const Behaviour& b);

}  // namespace sy

namespace sy {
// Deep copy of an object tree through the registered fields; references inside the tree are
// remapped into the copy. The copy belongs to no scene and has had no hooks.
std::unique_ptr<SceneObject> cloneTree(const SceneObject& source);

// Thrown by LoadContext::fail; what() is "file: /json/pointer: message".
struct LoadError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The bytes of a regular file of at most `maxBytes`; anything else (missing, a folder, a pipe
// that would block, too large) throws LoadError naming the file.
std::string readTextFile(const std::filesystem::path& file, std::size_t maxBytes = 32u << 20);
}  // namespace sy
