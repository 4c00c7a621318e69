#include "app/Report.h"

#include <nlohmann/json.hpp>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Json.h"
#include "platform/services/Settings.h"

namespace sy {
namespace {

using Ordered = nlohmann::ordered_json;

const char* outcomeName(LoadState s) {
    switch (s) {
        case LoadState::Pending: return "pending";
        case LoadState::Loaded: return "loaded";
        case LoadState::Failed: return "failed";
    }
    return "?";
}

Ordered vec(const Vec3& v) { return Ordered::array({v.x, v.y, v.z}); }

Ordered dumpObject(SceneObject& o) {
    Ordered j;
    j["path"] = o.path();
    j["tag"] = o.tag();
    j["active"] = o.activeSelf();
    j["activeInHierarchy"] = o.activeInHierarchy();
    j["position"] = vec(o.position());
    j["rotation"] = vec(o.eulerAngles());
    j["scale"] = vec(o.lossyScale());
    Ordered comps = Ordered::array();
    for (auto& b : o.behaviours()) {
        if (b->dying()) continue;
        Ordered c;
        c["type"] = b->type() ? b->type()->name : std::string("(unregistered)");
        c["enabled"] = b->enabled();
        // Fields come from the registry in declared order.
        const Json fields = writeFields(*b);
        if (b->type())
            for (auto& f : b->type()->fields.fields) c[f.name] = Ordered::parse(fields[f.name].dump());
        comps.push_back(std::move(c));
    }
    j["components"] = std::move(comps);
    return j;
}

}  // namespace

std::string runReport(const Engine& engine, const Settings& settings, long long frames) {
    Ordered r;
    Engine& e = const_cast<Engine&>(engine);
    r["scene"] = e.activeScene().name();
    r["buildIndex"] = e.activeScene().buildIndex();
    r["frames"] = frames;
    r["gameTime"] = engine.clock().time;
    Ordered store = Ordered::object();
    for (const SettingEntry& s : settings.entries()) {
        Ordered v;
        std::visit([&](auto& x) {
            using X = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<X, std::string>) v["type"] = "string";
            else if constexpr (std::is_same_v<X, float>) v["type"] = "float";
            else v["type"] = "int";
            v["value"] = x;
        }, s.value);
        store[s.key] = std::move(v);
    }
    r["settings"] = std::move(store);
    Ordered loads = Ordered::array();
    for (auto& l : engine.loadHistory()) {
        Ordered x;
        x["name"] = l->name;
        x["buildIndex"] = l->buildIndex;
        x["frame"] = l->requestedFrame;
        x["outcome"] = outcomeName(l->state);
        if (!l->error.empty()) x["error"] = l->error;
        loads.push_back(std::move(x));
    }
    r["sceneLoads"] = std::move(loads);
    r["errors"] = log::errorCount();
    return r.dump(2);
}

std::string sceneDump(Engine& engine) {
    Ordered d;
    d["scene"] = engine.activeScene().name();
    Ordered objects = Ordered::array();
    auto add = [&](SceneObject& o) { objects.push_back(dumpObject(o)); };
    engine.activeScene().visit(add, true);
    d["objects"] = std::move(objects);
    Ordered persistent = Ordered::array();
    engine.persistentScene().visit([&](SceneObject& o) { persistent.push_back(dumpObject(o)); }, true);
    d["persistent"] = std::move(persistent);
    return d.dump(2);
}

}  // namespace sy
