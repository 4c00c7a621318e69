/*
 * Reads, writes and plays back recorded input. fromText puts the header into a ReplayStart and
 * each entry of the event list into one of two lists sorted by frame, input or screen changes;
 * toText merges the two into one list that the same readers accept. Faults in a file go through a
 * LoadContext, whose at() scopes mark the key or index being read, and the code after a c.fail
 * counts on it not returning. In a playback, onInput moves a cursor through the sorted events.
 */
#include "app/Replay.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>

#include "app/SettingJson.h"
#include "platform/core/Engine.h"
#include "platform/core/Json.h"
#include "platform/core/TextEscape.h"

namespace sy {
namespace {

using Kind = InputEvent::Kind;
using Ordered = nlohmann::ordered_json;

// The contains test has to come before e[key], because indexing a const JSON value with an absent
// key is undefined. Callers that pass an empty text for missing have tested for the key
// themselves.
std::string readString(const Json& e, const char* key, LoadContext& c, const char* missing) {
    auto k = c.at(key);
    if (!e.contains(key)) c.fail(missing);
    std::string s;
    Codec<std::string>::read(s, e[key], c);
    return s;
}

void readPosition(const Json& e, Vec2& out, LoadContext& c) {
    for (const char* axis : {"x", "y"}) {
        auto k = c.at(axis);
        if (!e.contains(axis)) c.fail("missing pointer position");
        readNumber(e[axis], axis[0] == 'x' ? out.x : out.y, c);
    }
}

// "down"/"up" of a key or button event.
bool readAction(const Json& e, LoadContext& c) {
    const std::string action = readString(e, "action", c, "missing action (\"down\" or \"up\")");
    auto k = c.at("action");
    if (action != "down" && action != "up") c.fail("action is \"down\" or \"up\"");
    return action == "down";
}

// The first key found in the order pointer, button, wheel, key, axis, pad decides the kind of
// event, and the keys of other kinds are ignored: an object with both pointer and key is read as a
// pointer event. Screen entries do not get here, since fromText takes them out first.
ReplayEvent readEvent(const Json& e, LoadContext& c) {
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
    InputEvent& in = ev.input;
    if (e.contains("pointer")) {
        const std::string what = readString(e, "pointer", c, "");
        {
            auto k = c.at("pointer");
            // "held" and "move" are one event: the pointer is here now, pressed or not.
            if (what == "down") in.kind = Kind::PointerDown;
            else if (what == "held" || what == "move") in.kind = Kind::PointerMove;
            else if (what == "up") in.kind = Kind::PointerUp;
            else c.fail("pointer is \"down\", \"held\", \"move\" or \"up\"");
        }
        // toText indexes its held array with this id, so the range has to be enforced while
        // reading. When id is left out, the default of InputEvent stays.
        if (e.contains("id")) {
            auto k = c.at("id");
            readNumber(e["id"], in.pointer, c);
            if (in.pointer < 0 || in.pointer >= Input::kMaxPointers)
                c.fail("pointer id runs from 0 to " + std::to_string(Input::kMaxPointers - 1));
        }
        readPosition(e, in.position, c);
    } else if (e.contains("button")) {
        {
            auto k = c.at("button");
            if (readString(e, "button", c, "") != "right") c.fail("button is \"right\" (the left one is pointer 0)");
        }
        in.kind = readAction(e, c) ? Kind::RightDown : Kind::RightUp;
        readPosition(e, in.position, c);
    } else if (e.contains("wheel")) {
        auto k = c.at("wheel");
        in.kind = Kind::Wheel;
        readNumber(e["wheel"], in.value, c);
    } else if (e.contains("key")) {
        {
            const std::string name = readString(e, "key", c, "");
            auto k = c.at("key");
            in.key = keyFromName(name);
            if (in.key == Key::Unknown) c.fail("unknown key \"" + name + "\"");
        }
        in.kind = readAction(e, c) ? Kind::KeyDown : Kind::KeyUp;
    } else if (e.contains("axis")) {
        in.axis = readString(e, "axis", c, "");
        {
            auto k = c.at("axis");
            if (in.axis != "Horizontal" && in.axis != "Vertical") c.fail("axis is \"Horizontal\" or \"Vertical\"");
        }
        in.kind = Kind::Axis;
        auto v = c.at("value");
        if (!e.contains("value")) c.fail("missing value");
        // null hands the axis back to the keys.
        if (e["value"].is_null()) in.value = std::numeric_limits<float>::quiet_NaN();
        else readNumber(e["value"], in.value, c);
    } else if (e.contains("pad")) {
        {
            const std::string name = readString(e, "pad", c, "");
            auto k = c.at("pad");
            in.padButton = padButtonFromName(name);
            if (in.padButton == PadButton::Count) c.fail("unknown pad button \"" + name + "\"");
        }
        in.kind = readAction(e, c) ? Kind::PadDown : Kind::PadUp;
    } else {
        c.fail("expected a \"pointer\", \"button\", \"wheel\", \"key\", \"axis\" or \"pad\" event");
    }
    return ev;
}

void readWindowSize(const Json& w, int& width, int& height, LoadContext& c) {
    if (!w.is_array() || w.size() != 2) c.fail("expected [width, height] in pixels");
    readNumber(w[0], width, c);
    readNumber(w[1], height, c);
    if (width < 16 || height < 16 || width > 16384 || height > 16384) c.fail("window sides run from 16 to 16384 pixels");
}

ScreenChange readScreen(const Json& e, LoadContext& c) {
    ScreenChange s;
    {
        auto k = c.at("frame");
        if (!e.contains("frame")) c.fail("missing frame");
        int f;
        readNumber(e["frame"], f, c);
        if (f < 1) c.fail("frames count from 1");
        s.frame = f;
    }
    auto k = c.at("screen");
    readWindowSize(e["screen"], s.width, s.height, c);
    return s;
}

std::vector<SettingEntry> readSettings(const Json& j, LoadContext& c) {
    if (!j.is_object()) c.fail("expected {\"key\": {\"type\": ..., \"value\": ...}}");
    std::vector<SettingEntry> out;
    for (auto it = j.begin(); it != j.end(); ++it) {
        auto k = c.at(it.key());
        const Json& s = it.value();
        const std::string type = readString(s, "type", c, "missing type (\"int\", \"float\" or \"string\")");
        if (type != "int" && type != "float" && type != "string") {
            auto t = c.at("type");
            c.fail("type is \"int\", \"float\" or \"string\"");
        }
        auto v = c.at("value");
        if (!s.contains("value")) c.fail("missing value");
        // The 0 is a placeholder that each branch below replaces. The declared type, not the look
        // of the number, picks the alternative stored: a value 3 with type float is kept as the
        // float 3.
        SettingEntry entry{it.key(), 0};
        if (type == "int") {
            int x;
            readNumber(s["value"], x, c);
            entry.value = std::int32_t(x);
        } else if (type == "float") {
            float x;
            readNumber(s["value"], x, c);
            entry.value = x;
        } else {
            std::string x;
            Codec<std::string>::read(x, s["value"], c);
            entry.value = std::move(x);
        }
        out.push_back(std::move(entry));
    }
    return out;
}

// A key that is absent leaves its optional empty, so a value not given can be told from a zero.
// Window, dt and frames go through plain locals and are stored only after their checks.
void readStart(const Json& j, ReplayStart& s, LoadContext& c) {
    if (j.contains("scene")) {
        s.scene = readString(j, "scene", c, "");
        auto k = c.at("scene");
        if (s.scene->empty()) c.fail("expected a scene name");
    }
    if (j.contains("window")) {
        auto k = c.at("window");
        int width, height;
        readWindowSize(j["window"], width, height, c);
        s.windowWidth = width;
        s.windowHeight = height;
    }
    if (j.contains("dt")) {
        auto k = c.at("dt");
        float dt;
        readNumber(j["dt"], dt, c);
        // Written as a negated range so that a NaN, which fails either comparison, is refused too.
        if (!(dt > 0 && dt <= 1)) c.fail("dt is a frame time in seconds in (0, 1]");
        s.dt = dt;
    }
    if (j.contains("seed")) {
        auto k = c.at("seed");
        // The parser marks a number unsigned only when it is whole, has no minus sign and fits 64
        // bits, so -1 and 1.0 both stop here while 0 passes.
        if (!j["seed"].is_number_unsigned()) c.fail("expected a whole number >= 0");
        s.seed = j["seed"].get<unsigned long long>();
    }
    if (j.contains("frames")) {
        auto k = c.at("frames");
        int frames;
        readNumber(j["frames"], frames, c);
        if (frames < 0) c.fail("expected a whole number >= 0");
        s.frames = frames;
    }
    if (j.contains("settings")) {
        auto k = c.at("settings");
        s.settings = readSettings(j["settings"], c);
    }
    if (j.contains("ads")) {
        s.ads = readString(j, "ads", c, "");
        auto k = c.at("ads");
        if (*s.ads != "none" && *s.ads != "simulated") c.fail("ads is \"none\" or \"simulated\"");
    }
    if (j.contains("stateHash")) s.stateHash = readString(j, "stateHash", c, "");
}

// Inverse of readEvent. The ordered object keeps keys as inserted, so frame leads each line.
// pointerHeld matters only for a PointerMove, the one kind with two spellings.
Ordered eventJson(const ReplayEvent& ev, bool pointerHeld) {
    const InputEvent& e = ev.input;
    Ordered j;
    j["frame"] = ev.frame;
    auto position = [&] {
        j["x"] = e.position.x;
        j["y"] = e.position.y;
    };
    switch (e.kind) {
        case Kind::PointerDown:
        case Kind::PointerMove:
        case Kind::PointerUp:
            j["pointer"] = e.kind == Kind::PointerDown ? "down" : e.kind == Kind::PointerUp ? "up" : pointerHeld ? "held" : "move";
            if (e.pointer != 0) j["id"] = e.pointer;
            position();
            break;
        case Kind::RightDown:
        case Kind::RightUp:
            j["button"] = "right";
            j["action"] = e.kind == Kind::RightDown ? "down" : "up";
            position();
            break;
        case Kind::Wheel: j["wheel"] = e.value; break;
        case Kind::KeyDown:
        case Kind::KeyUp:
            j["key"] = keyName(e.key);
            j["action"] = e.kind == Kind::KeyDown ? "down" : "up";
            break;
        case Kind::Axis:
            j["axis"] = e.axis;
            // JSON has no NaN, so the value that hands an axis back to the keys is spelled null,
            // which readEvent turns into NaN again.
            if (std::isnan(e.value)) j["value"] = nullptr;
            else j["value"] = e.value;
            break;
        case Kind::PadDown:
        case Kind::PadUp:
            j["pad"] = padButtonName(e.padButton);
            j["action"] = e.kind == Kind::PadDown ? "down" : "up";
            break;
    }
    return j;
}

// Stored text that is not UTF-8 cannot go into JSON as it is: its bytes are written escaped, as
// the report shows them. Entries are appended in order (a keyed insert would scan the list).
Ordered settingsJson(const std::vector<SettingEntry>& settings) {
    Ordered out = Ordered::object();
    auto& rows = out.get_ref<Ordered::object_t&>();
    rows.reserve(settings.size());
    for (const SettingEntry& s : settings) {
        Ordered v = settingValueJson(s);
        rows.emplace_back(escapeInvalidUtf8(s.key), std::move(v));
    }
    return out;
}

// A replay is the one file that grows with play: an hour of two-finger play at 60 frames a
// second is about 430,000 events. Two million events fit, in a file of up to 160 MB.
constexpr std::size_t kMaxEvents = 2'000'000;

JsonLimits replayLimits() {
    JsonLimits limits;
    limits.maxBytes = 160u << 20;
    limits.maxArrayLength = kMaxEvents;
    limits.maxValues = kMaxEvents * 8 + 100'000;  // an event is at most 7 values; the rest the header
    return limits;
}

}  // namespace

Replay Replay::fromFile(const std::string& file) { return fromText(readTextFile(file, replayLimits().maxBytes), file); }

// The events are read one by one as the parser meets them, never held as one JSON value: a
// replay of a million events costs the memory of its events alone.
Replay Replay::fromText(const std::string& text, const std::string& file) {
    Replay r;
    LoadContext c(file, nullptr);
    // The callback fills r while the text is still being parsed, so r and c must exist first, and
    // an event reader cannot rely on header values. Its two scopes place a fault at events and
    // then the index. An entry with a screen key counts as a screen change whatever else it holds.
    JsonStream events{"events", [&](Json&& e, std::size_t index) {
                          auto scope = c.at("events");
                          auto s = c.at(index);
                          if (e.is_object() && e.contains("screen")) r.screens_.push_back(readScreen(e, c));
                          else r.events_.push_back(readEvent(e, c));
                      }};
    const Json j = parseJsonText(text, file, replayLimits(), &events);
    if (!j.is_object() || !j.contains("events")) c.fail("expected {\"events\": [...]}");
    readStart(j, r.start_, c);
    {
        // Having events is not enough: a file may give it as a number or an object, and that is
        // refused here.
        auto scope = c.at("events");
        if (!j["events"].is_array()) c.fail("expected an array of events");
    }
    // A recording is in frame order already; sorting it anyway would move every event.
    const auto byFrame = [](const auto& a, const auto& b) { return a.frame < b.frame; };
    // The sort must be stable: a down and an up of one pointer in the same frame have to be
    // applied in the order the file gives them.
    if (!std::is_sorted(r.events_.begin(), r.events_.end(), byFrame)) std::stable_sort(r.events_.begin(), r.events_.end(), byFrame);
    if (!std::is_sorted(r.screens_.begin(), r.screens_.end(), byFrame)) std::stable_sort(r.screens_.begin(), r.screens_.end(), byFrame);
    return r;
}

std::string Replay::toText() const {
    Ordered head = Ordered::object();
    if (start_.scene) head["scene"] = *start_.scene;
    if (start_.windowWidth && start_.windowHeight) head["window"] = Ordered::array({*start_.windowWidth, *start_.windowHeight});
    if (start_.dt) head["dt"] = *start_.dt;
    if (start_.seed) head["seed"] = *start_.seed;
    if (start_.frames) head["frames"] = *start_.frames;
    if (start_.settings) head["settings"] = settingsJson(*start_.settings);
    if (start_.ads) head["ads"] = *start_.ads;
    if (start_.stateHash) head["stateHash"] = *start_.stateHash;

    std::string out = "{\n";
    // Each header line can end in a comma because the events list always follows.
    for (auto it = head.begin(); it != head.end(); ++it) out += "  " + Ordered(it.key()).dump() + ": " + it.value().dump() + ",\n";
    out += "  \"events\": [";
    // A move is written "held" while its pointer is pressed, "move" while it hovers. A screen
    // change goes before the input of its frame, as a playback applies it.
    std::array<bool, Input::kMaxPointers> held{};
    size_t screen = 0, written = 0;
    // written is 0 only for the first entry, which therefore gets no comma before it; it also
    // tells the closing line whether the list is empty.
    auto line = [&](const Ordered& j) { out += (written++ ? ",\n    " : "\n    ") + j.dump(); };
    // Merges the sorted screens into the sorted events with a cursor. With screens at frames 12
    // and 20 and one input at 12, the call for 12 writes the first screen ahead of the input, and
    // the final call writes the other.
    auto screensUpTo = [&](long long frame) {
        for (; screen < screens_.size() && screens_[screen].frame <= frame; ++screen)
            line(Ordered{{"frame", screens_[screen].frame}, {"screen", {screens_[screen].width, screens_[screen].height}}});
    };
    for (const ReplayEvent& ev : events_) {
        screensUpTo(ev.frame);
        const InputEvent& e = ev.input;
        const bool pointerEvent = e.kind == Kind::PointerDown || e.kind == Kind::PointerMove || e.kind == Kind::PointerUp;
        // Other kinds bind slot 0 but neither change nor use it. Pointer ids index the array
        // directly, so events given to add must keep them in 0 to kMaxPointers - 1, as readEvent
        // enforces for files.
        bool& h = held[pointerEvent ? size_t(e.pointer) : 0];
        // Set before the line is written and cleared after it, so down, move, up, move on one
        // pointer comes out as down, held, up, move.
        if (pointerEvent && e.kind == Kind::PointerDown) h = true;
        line(eventJson(ev, pointerEvent && h));
        if (pointerEvent && e.kind == Kind::PointerUp) h = false;
    }
    screensUpTo(std::numeric_limits<long long>::max());
    out += written ? "\n  ]\n}\n" : "]\n}\n";
    return out;
}

bool Replay::save(const std::string& file, std::string& error) const {
    const std::string temporary = file + ".part";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << toText();
        // Flushing first makes a failed write of buffered data show in the stream state tested
        // next. The enclosing block then closes the file before it is renamed.
        out.flush();
        if (!out) {
            error = file + ": cannot write the recording";
            std::remove(temporary.c_str());
            return false;
        }
    }
    if (std::rename(temporary.c_str(), file.c_str()) != 0) {
        error = file + ": cannot write the recording";
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

// No sorting happens here. An event with a smaller frame than the one before would make lastFrame
// too low, and onInput would hold it back until the larger frame had come.
void Replay::add(long long frame, const InputEvent& event) { events_.push_back({frame, event}); }

long long Replay::lastFrame() const {
    const long long input = events_.empty() ? 0 : events_.back().frame;
    return std::max(input, screens_.empty() ? 0 : screens_.back().frame);
}

// The last entry wins when a frame has several, and null means no change at that exact frame. The
// pointer refers into screens_, so a later addScreen may invalidate it.
const ScreenChange* Replay::screenAt(long long frame) const {
    const ScreenChange* found = nullptr;
    for (const ScreenChange& s : screens_)
        if (s.frame == frame) found = &s;
    return found;
}

// next_ only moves forward, so an event is applied once, and the <= also catches up events of
// frames that were passed over. With events at 3, 3 and 4, the call at frame 3 applies two and
// leaves next_ at 2. Screen changes are not applied here.
void Replay::onInput(Engine& engine) {
    const long long frame = engine.clock().frameCount;
    Input& in = input();
    while (next_ < events_.size() && events_[next_].frame <= frame) in.apply(events_[next_++].input);
}

}  // namespace sy
