/*
 * Builds scenes and templates from JSON in two passes. The first creates objects, behaviours and
 * children recursively and queues the behaviours' fields; the second reads those fields, when
 * references can be resolved against the finished tree. Both passes share one LoadContext, whose
 * current JSON pointer is extended by scoped at() guards so that an error names its place.
 * findPath must be set between the passes, since the second one depends on it.
 */
#include "platform/core/SceneLoader.h"

#include "platform/core/Json.h"
#include "platform/core/Scene.h"

namespace sy {
namespace {

// Objects one file may make, copies of templates included. A template placed ten times in a
// template placed ten times... grows tenfold per level; this stops it long before memory runs out.
constexpr size_t kMaxObjectsPerFile = 100000;

// Counts the object itself and its descendants: a root with two children, one of which has a
// child, gives 4.
size_t treeSize(const SceneObject& o) {
    size_t n = 1;
    for (size_t i = 0; i < o.childCount(); ++i) n += treeSize(*o.child(i));
    return n;
}

// Field values are read after every object of the file exists, so references may point forward.
struct PendingFields {
    // Not owned: the tree under construction must stay alive until the fields are read.
    Behaviour* behaviour;
    const Json* json;
    // Place in the file saved at queue time, because the guards that led there are gone by the
    // second pass.
    std::vector<std::string> pointer;
};

// State of one file's load. Call object() for the roots first, then set context().findPath, then
// call readPendingFields() once.
class FileLoader {
public:
    FileLoader(std::string file, Assets& assets) : ctx_(std::move(file), &assets), assets_(assets) {}

    // Builds one object with its subtree. For a template instance the overrides are applied inside
    // instance(), before header() runs, so if an override at "" names the root "A" and the
    // instance itself says "B", the result is "B".
    std::unique_ptr<SceneObject> object(const Json& j) {
        if (!j.is_object()) ctx_.fail("expected an object");
        std::unique_ptr<SceneObject> o;
        if (j.contains("template")) {
            o = instance(j);
        } else {
            count(1);
            o = std::make_unique<SceneObject>("Object");
            checkKeys(j, {"name", "tag", "active", "position", "rotation", "scale", "components", "children"});
        }
        header(*o, j);
        if (j.contains("components")) {
            auto s = ctx_.at("components");
            components(*o, j["components"]);
        }
        if (j.contains("children")) {
            auto s = ctx_.at("children");
            const Json& kids = j["children"];
            if (!kids.is_array()) ctx_.fail("expected an array of objects");
            for (size_t i = 0; i < kids.size(); ++i) {
                auto k = ctx_.at(i);
                SceneObjectAccess::attach(*o, object(kids[i]));
            }
        }
        return o;
    }

    void readPendingFields() {
        for (auto& p : pending_) {
            // Puts the saved pointer back so that a bad field is reported where it stands in the
            // file.
            ctx_.setPathParts(p.pointer);
            readFields(*p.behaviour, *p.json, ctx_);
        }
        ctx_.setPathParts({});
        pending_.clear();
    }

    LoadContext& context() { return ctx_; }

private:
    // Adds first and compares after, so exactly 100000 objects pass and one more fails. The total
    // runs over the whole file, not per root.
    void count(size_t objects) {
        objects_ += objects;
        if (objects_ > kMaxObjectsPerFile)
            ctx_.fail("the file makes more than " + std::to_string(kMaxObjectsPerFile) + " objects");
    }

    // Rejects keys outside the list, so a misspelled "postion" stops the load instead of being
    // silently ignored.
    void checkKeys(const Json& j, std::initializer_list<const char*> allowed) {
        for (auto it = j.begin(); it != j.end(); ++it) {
            bool ok = false;
            for (const char* a : allowed) ok = ok || it.key() == a;
            if (!ok) {
                auto s = ctx_.at(it.key());
                ctx_.fail("unknown key");
            }
        }
    }

    // Reads j[key] into out when the key is there; errors point at the key.
    template <class V>
    bool readKey(const Json& j, const char* key, V& out) {
        // A missing key leaves out untouched. Callers pass uninitialised variables and may use
        // them only when this returns true.
        if (!j.contains(key)) return false;
        auto s = ctx_.at(key);
        Codec<V>::read(out, j[key], ctx_);
        return true;
    }

    // Applies only the keys that are present, so an instance or override keeps the template's
    // other values.
    void header(SceneObject& o, const Json& j) {
        if (std::string n; readKey(j, "name", n)) {
            // Path lookups split at '/', so an object with a slash in its name could not be found
            // by path.
            if (n.find('/') != std::string::npos) {
                auto s = ctx_.at("name");
                ctx_.fail("a name cannot contain '/'");
            }
            o.setName(n);
        }
        if (std::string t; readKey(j, "tag", t)) o.setTag(t);
        if (bool a; readKey(j, "active", a)) o.setActive(a);
        if (Vec3 p; readKey(j, "position", p)) o.setLocalPosition(p);
        if (j.contains("rotation")) {
            auto s = ctx_.at("rotation");
            Vec3 r;
            // A single number turns about z only: 90 becomes {0, 0, 90}.
            if (j["rotation"].is_number()) {
                float z;
                readNumber(j["rotation"], z, ctx_);
                r = {0, 0, z};
            } else {
                Codec<Vec3>::read(r, j["rotation"], ctx_);
            }
            o.setLocalEulerAngles(r);
        }
        if (j.contains("scale")) {
            auto s = ctx_.at("scale");
            Vec3 sc;
            // A number scales the three axes alike, 2 giving {2, 2, 2}; a pair leaves z at 1, [2,
            // 3] giving {2, 3, 1}.
            if (j["scale"].is_number()) {
                float k;
                readNumber(j["scale"], k, ctx_);
                sc = {k, k, k};
            } else if (j["scale"].is_array() && j["scale"].size() == 2) {
                Vec2 k;
                Codec<Vec2>::read(k, j["scale"], ctx_);
                sc = {k.x, k.y, 1};
            } else {
                Codec<Vec3>::read(sc, j["scale"], ctx_);
            }
            o.setLocalScale(sc);
        }
    }

    void components(SceneObject& o, const Json& list) {
        if (!list.is_array()) ctx_.fail("expected an array of behaviours");
        for (size_t i = 0; i < list.size(); ++i) {
            auto s = ctx_.at(i);
            const Json& c = list[i];
            if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
                ctx_.fail("expected {\"type\": \"Name\", ...fields}");
            const std::string type = c["type"].get<std::string>();
            // The type must have been registered before a file that names it is loaded.
            const TypeInfo* t = TypeRegistry::global().find(type);
            if (!t) {
                auto k = ctx_.at("type");
                ctx_.fail("unknown behaviour type '" + type + "'");
            }
            Behaviour& b = o.addBehaviour(t->make());
            if (c.contains("enabled")) {
                auto k = ctx_.at("enabled");
                bool e;
                Codec<bool>::read(e, c["enabled"], ctx_);
                b.setEnabled(e);
            }
            deferFields(b, c);
        }
    }

    void deferFields(Behaviour& b, const Json& fields) {
        // "type" and "enabled" are not fields; strip them into a copy the pending list owns.
        auto owned = std::make_unique<Json>(fields);
        owned->erase("type");
        owned->erase("enabled");
        // The raw pointer survives the move below and later growth of ownedJson_, since only the
        // unique_ptr moves and the Json stays at its heap address.
        pending_.push_back({&b, owned.get(), ctx_.pathParts()});
        ownedJson_.push_back(std::move(owned));
    }

    // Clones the template and applies the overrides; object() then adds the instance's own header,
    // components and children. Working on a clone leaves the source unchanged for further
    // instances.
    std::unique_ptr<SceneObject> instance(const Json& j) {
        checkKeys(j, {"template", "name", "tag", "active", "position", "rotation", "scale", "overrides", "components",
                      "children"});
        std::string id;
        {
            auto s = ctx_.at("template");
            Codec<std::string>::read(id, j["template"], ctx_);
        }
        std::string error;
        SceneObject* source = assets_.templateRoot(id, error);
        if (!source) {
            auto s = ctx_.at("template");
            ctx_.fail(error);
        }
        // Counted before cloning, so an instance that would pass the limit fails without being
        // copied. The source tree already contains its nested templates, so treeSize covers them
        // too.
        count(treeSize(*source));
        auto o = cloneTree(*source);
        if (j.contains("overrides")) {
            auto s = ctx_.at("overrides");
            const Json& ov = j["overrides"];
            if (!ov.is_object()) ctx_.fail("expected {\"path\": {...}}");
            for (auto it = ov.begin(); it != ov.end(); ++it) {
                auto k = ctx_.at(it.key());
                // An empty key means the instance's root, which findChild would not return;
                // "Arm/Hand" is searched from the root's children.
                SceneObject* target = it.key().empty() ? o.get() : o->findChild(it.key());
                if (!target) ctx_.fail("template '" + id + "' has no object at '" + it.key() + "'");
                override(*target, it.value());
            }
        }
        return o;
    }

    // Changes objects and behaviours that already exist. Here "components" is an object keyed by
    // type name, unlike the array of new behaviours that components() takes.
    void override(SceneObject& target, const Json& j) {
        if (!j.is_object()) ctx_.fail("expected an object");
        checkKeys(j, {"name", "tag", "active", "position", "rotation", "scale", "components"});
        header(target, j);
        if (!j.contains("components")) return;
        auto s = ctx_.at("components");
        const Json& comps = j["components"];
        if (!comps.is_object()) ctx_.fail("expected {\"Type\": {fields}}");
        for (auto it = comps.begin(); it != comps.end(); ++it) {
            auto k = ctx_.at(it.key());
            Behaviour* found = nullptr;
            for (auto& b : target.behaviours())
                if (b->type() && b->type()->name == it.key()) found = b.get();
            if (!found) ctx_.fail("object '" + target.name() + "' has no " + it.key());
            if (it.value().is_object() && it.value().contains("enabled")) {
                auto e = ctx_.at("enabled");
                bool en;
                Codec<bool>::read(en, it.value()["enabled"], ctx_);
                found->setEnabled(en);
            }
            // Queued while the instance is being built, so these fields are read before those of
            // behaviours the instance adds itself.
            deferFields(*found, it.value());
        }
    }

    LoadContext ctx_;
    Assets& assets_;
    std::vector<PendingFields> pending_;
    // Keeps the Json behind PendingFields::json alive; entries must not be dropped before
    // readPendingFields() has run.
    std::vector<std::unique_ptr<Json>> ownedJson_;
    size_t objects_ = 0;
};

}  // namespace

std::unique_ptr<Scene> loadSceneFile(const std::filesystem::path& file, const std::string& name, int buildIndex,
                                     Assets& assets) {
    const Json j = readJsonFile(file);
    FileLoader loader(file.string(), assets);
    LoadContext& c = loader.context();
    if (!j.is_object()) c.fail("expected {\"objects\": [...]}");
    for (auto it = j.begin(); it != j.end(); ++it)
        if (it.key() != "objects") {
            auto s = c.at(it.key());
            c.fail("unknown key");
        }
    auto scene = std::make_unique<Scene>(name, buildIndex);
    // A file without "objects" is valid and gives an empty scene.
    if (j.contains("objects")) {
        auto s = c.at("objects");
        const Json& objs = j["objects"];
        if (!objs.is_array()) c.fail("expected an array of objects");
        for (size_t i = 0; i < objs.size(); ++i) {
            auto k = c.at(i);
            scene->adopt(loader.object(objs[i]));
        }
    }
    // Set after the last root is adopted, so a reference in the first root can reach the last. It
    // captures the local scene by reference and must not be called once scene has been returned.
    c.findPath = [&](const std::string& path) { return scene->find(path); };
    loader.readPendingFields();
    return scene;
}

std::unique_ptr<SceneObject> loadTemplateFile(const std::filesystem::path& file, Assets& assets) {
    const Json j = readJsonFile(file);
    FileLoader loader(file.string(), assets);
    auto root = loader.object(j);
    SceneObject* r = root.get();
    // Paths start below the template's root, so the root needs its own spelling: an empty path or
    // ".". The captured pointer stays valid because root owns the object throughout.
    loader.context().findPath = [r](const std::string& path) -> SceneObject* {
        return path.empty() || path == "." ? r : r->findChild(path);
    };
    loader.readPendingFields();
    return root;
}

}  // namespace sy
