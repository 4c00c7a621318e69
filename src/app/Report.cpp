#include "app/Report.h"

#include <nlohmann/json.hpp>
#include <unordered_set>

#include "app/SettingJson.h"
#include "app/StateHash.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Json.h"
#include "platform/core/TextEscape.h"
#include "platform/services/Settings.h"

namespace sy {
namespace {

using Ordered = nlohmann::ordered_json;

// Stored text may hold any bytes, and the JSON writer refuses what is not UTF-8; escaping shows
// the bytes instead. The writer's own replacement is a last guard for text from elsewhere.
std::string dumpText(const Ordered& j, int indent) {
    return j.dump(indent, ' ', false, Ordered::error_handler_t::replace);
}

// Every stored setting in key order. Entries are appended to the object's list directly: its
// keyed insert scans the list, which is quadratic over tens of thousands of rows.
Ordered settingsObject(const Settings& settings) {
    Ordered store = Ordered::object();
    auto& rows = store.get_ref<Ordered::object_t&>();
    const std::vector<SettingEntry> entries = settings.entries();
    rows.reserve(entries.size());
    std::unordered_set<std::string> used;
    used.reserve(entries.size());
    for (const SettingEntry& s : entries) {
        Ordered v = settingValueJson(s);
        // Stored keys are distinct, but an escaped one may read like another key written
        // with a literal backslash; a number keeps both entries in the report.
        std::string key = escapeInvalidUtf8(s.key);
        for (int n = 2; !used.insert(key).second; ++n) key = escapeInvalidUtf8(s.key) + " #" + std::to_string(n);
        rows.emplace_back(std::move(key), std::move(v));
    }
    return store;
}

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
            for (auto& f : b->type()->fields.fields)
                c[f.name] = Ordered::parse(fields[f.name].dump(-1, ' ', false, Json::error_handler_t::replace));
        comps.push_back(std::move(c));
    }
    j["components"] = std::move(comps);
    return j;
}

}  // namespace

std::string runReport(const Engine& engine, const Settings& settings, long long frames) {
    Ordered r;
    Engine& e = const_cast<Engine&>(engine);
    r["scene"] = escapeInvalidUtf8(e.activeScene().name());
    r["buildIndex"] = e.activeScene().buildIndex();
    r["frames"] = frames;
    r["gameTime"] = engine.clock().time;
    const StateHash hash = stateHash(e);
    r["stateHash"] = hash.hex;
    r["bodies"] = hash.bodies;
    r["settings"] = settingsObject(settings);
    Ordered loads = Ordered::array();
    for (auto& l : engine.loadHistory()) {
        Ordered x;
        x["name"] = escapeInvalidUtf8(l->name);
        x["buildIndex"] = l->buildIndex;
        x["frame"] = l->requestedFrame;
        x["outcome"] = outcomeName(l->state);
        if (!l->error.empty()) x["error"] = escapeInvalidUtf8(l->error);
        loads.push_back(std::move(x));
    }
    r["sceneLoads"] = std::move(loads);
    r["errors"] = log::errorCount();
    return dumpText(r, 2);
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
    return dumpText(d, 2);
}

}  // namespace sy
