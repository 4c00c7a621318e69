#include "app/Replay.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Json.h"

namespace sy {

Replay Replay::fromFile(const std::string& file) { return fromJson(readJsonFile(file), file); }

Replay Replay::fromText(const std::string& text, const std::string& file) {
    return fromJson(parseJsonText(text, file), file);
}

Replay Replay::fromJson(const Json& j, const std::string& file) {
    Replay r;
    LoadContext c(file, nullptr);
    if (!j.is_object() || !j.contains("events")) c.fail("expected {\"events\": [...]}");
    auto scope = c.at("events");
    const Json& list = j["events"];
    if (!list.is_array()) c.fail("expected an array of events");
    for (size_t i = 0; i < list.size(); ++i) {
        auto s = c.at(i);
        const Json& e = list[i];
        if (!e.is_object()) c.fail("expected an event object");
        ReplayEvent ev;
        {
            auto k = c.at("frame");
            if (!e.contains("frame")) c.fail("missing frame");
            int f;
            readNumber(e["frame"], f, c);
            if (f < 1) c.fail("frames count from 1");
            ev.frame = f;
        }
        auto readPos = [&] {
            for (const char* axis : {"x", "y"}) {
                auto k = c.at(axis);
                if (!e.contains(axis)) c.fail("missing pointer position");
                readNumber(e[axis], axis[0] == 'x' ? ev.position.x : ev.position.y, c);
            }
        };
        if (e.contains("pointer")) {
            auto k = c.at("pointer");
            std::string what;
            Codec<std::string>::read(what, e["pointer"], c);
            if (what == "down") ev.kind = ReplayEvent::Kind::PointerDown;
            else if (what == "held") ev.kind = ReplayEvent::Kind::PointerHeld;
            else if (what == "up") ev.kind = ReplayEvent::Kind::PointerUp;
            else c.fail("pointer is \"down\", \"held\" or \"up\"");
            readPos();
        } else if (e.contains("key")) {
            {
                auto k = c.at("key");
                std::string name;
                Codec<std::string>::read(name, e["key"], c);
                ev.key = keyFromName(name);
                if (ev.key == Key::Unknown) c.fail("unknown key \"" + name + "\"");
            }
            auto k = c.at("action");
            std::string action;
            if (!e.contains("action")) c.fail("missing action (\"down\" or \"up\")");
            Codec<std::string>::read(action, e["action"], c);
            if (action == "down") ev.kind = ReplayEvent::Kind::KeyDown;
            else if (action == "up") ev.kind = ReplayEvent::Kind::KeyUp;
            else c.fail("action is \"down\" or \"up\"");
        } else if (e.contains("axis")) {
            auto k = c.at("axis");
            Codec<std::string>::read(ev.axis, e["axis"], c);
            if (ev.axis != "Horizontal" && ev.axis != "Vertical") c.fail("axis is \"Horizontal\" or \"Vertical\"");
            ev.kind = ReplayEvent::Kind::Axis;
            auto v = c.at("value");
            if (!e.contains("value")) c.fail("missing value");
            readNumber(e["value"], ev.value, c);
        } else {
            c.fail("expected a \"pointer\", \"key\" or \"axis\" event");
        }
        r.events_.push_back(ev);
    }
    std::stable_sort(r.events_.begin(), r.events_.end(), [](auto& a, auto& b) { return a.frame < b.frame; });
    return r;
}

void Replay::onInput(Engine& engine) {
    const long long frame = engine.clock().frameCount;
    Input& in = input();
    while (next_ < events_.size() && events_[next_].frame <= frame) {
        const ReplayEvent& e = events_[next_++];
        switch (e.kind) {
            case ReplayEvent::Kind::PointerDown: in.pointerPress(e.position); break;
            case ReplayEvent::Kind::PointerHeld: in.pointerMove(e.position); break;
            case ReplayEvent::Kind::PointerUp: in.pointerRelease(e.position); break;
            case ReplayEvent::Kind::KeyDown: in.keyPress(e.key); break;
            case ReplayEvent::Kind::KeyUp: in.keyRelease(e.key); break;
            case ReplayEvent::Kind::Axis: in.setAxisOverride(e.axis, e.value); break;
        }
    }
}

}  // namespace sy
