/*
 * Reads, checks, samples and fires keyframed clips. loadAnimationClip() turns a JSON file into a
 * clip and runs validate(), which also fills in the length and sorts the events; fireEvents()
 * depends on that order. sample() and fireEvents() are const and keep no playback position, so the
 * caller supplies the times. Both find their objects by path from the root on every call, which
 * lets children come and go between calls. sample() blends each track's keys and writes the result
 * to the target's transform or colours, while fireEvents() calls operations that may change the
 * scene under it.
 */
#include "platform/render/animation/AnimationClip.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "platform/core/Json.h"
#include "platform/render/animation/AnimatedColor.h"

namespace sy {

// The unnamed parameter serves only to select this overload by enum type.
std::vector<std::pair<AnimatedProperty, const char*>> enumNames(AnimatedProperty) {
    return {{AnimatedProperty::Position, "Position"},
            {AnimatedProperty::Rotation, "Rotation"},
            {AnimatedProperty::Scale, "Scale"},
            {AnimatedProperty::Color, "Color"}};
}

// These strings are the keys used in clip JSON, here and in the records below; renaming one breaks
// existing clips.
void Keyframe::reflectRecord(FieldList<Keyframe>& f) {
    f.add("time", &Keyframe::time);
    f.add("value", &Keyframe::value);
}

void AnimationTrack::reflectRecord(FieldList<AnimationTrack>& f) {
    f.add("path", &AnimationTrack::path);
    f.add("property", &AnimationTrack::property);
    f.add("keys", &AnimationTrack::keys);
}

void AnimationEventKey::reflectRecord(FieldList<AnimationEventKey>& f) {
    f.add("time", &AnimationEventKey::time);
    f.add("target", &AnimationEventKey::target);
    f.add("type", &AnimationEventKey::type);
    f.add("op", &AnimationEventKey::op);
    f.add("intParameter", &AnimationEventKey::intParameter);
    f.add("floatParameter", &AnimationEventKey::floatParameter);
    f.add("stringParameter", &AnimationEventKey::stringParameter);
    f.add("calls", &AnimationEventKey::calls);
}

void AnimationClip::reflectRecord(FieldList<AnimationClip>& f) {
    f.add("length", &AnimationClip::length);
    f.add("loop", &AnimationClip::loop);
    f.add("tracks", &AnimationClip::tracks);
    f.add("events", &AnimationClip::events);
}

namespace {

// The value counts a property accepts. applyTrack() picks its behaviour from the count, so a new
// shape needs a change there and in sizeHint() too.
bool sizeFits(AnimatedProperty p, size_t n) {
    switch (p) {
        case AnimatedProperty::Position: return n == 2 || n == 3;
        case AnimatedProperty::Rotation: return n == 1 || n == 3;
        case AnimatedProperty::Scale: return n >= 1 && n <= 3;
        case AnimatedProperty::Color: return n == 3 || n == 4;
    }
    return false;
}

const char* sizeHint(AnimatedProperty p) {
    switch (p) {
        case AnimatedProperty::Position: return "[x, y] or [x, y, z]";
        case AnimatedProperty::Rotation: return "[z] or [x, y, z] (degrees)";
        case AnimatedProperty::Scale: return "[s], [x, y] or [x, y, z]";
        case AnimatedProperty::Color: return "[r, g, b] or [r, g, b, a]";
    }
    return "";
}

// The value of a track at time t, linearly between the keys around it; `n` values written.
void trackValue(const AnimationTrack& track, float t, float out[4], size_t& n) {
    const auto& keys = track.keys;
    // Finds the first key strictly later than t. With keys at 0, 0.5 and 1 and t = 0.5, that is
    // the key at 1, and the blend starts exactly on the 0.5 key. Where two keys share a time, the
    // value runs up to the first and jumps to the second at that moment, which makes a step
    // possible.
    auto next = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Keyframe& k) { return v < k.time; });
    // Outside the keys the nearest end key is held, not extrapolated. The track must have at least
    // one key; sample() skips empty ones.
    if (next == keys.begin() || next == keys.end()) {
        const Keyframe& k = next == keys.begin() ? keys.front() : keys.back();
        n = k.value.size();
        for (size_t i = 0; i < n; ++i) out[i] = k.value[i];
        return;
    }
    const Keyframe& a = *(next - 1);
    const Keyframe& b = *next;
    // For keys 0 at time 0 and 0.4 at time 0.5, t = 0.25 gives u = 0.5 and a value of 0.2.
    const float u = b.time > a.time ? (t - a.time) / (b.time - a.time) : 1.0f;
    // Neighbouring keys may differ in size, and only the values both have are blended: a one-value
    // and a three-value rotation give one value, so x and y stay untouched between them.
    n = std::min(a.value.size(), b.value.size());
    for (size_t i = 0; i < n; ++i) out[i] = a.value[i] + (b.value[i] - a.value[i]) * u;
}

void applyTrack(const AnimationTrack& track, SceneObject& target, const float* v, size_t n) {
    switch (track.property) {
        case AnimatedProperty::Position: {
            const Vec3 p = target.localPosition();
            target.setLocalPosition({v[0], v[1], n == 3 ? v[2] : p.z});
            break;
        }
        case AnimatedProperty::Rotation: {
            const Vec3 e = target.localEulerAngles();
            // Angles are blended as plain numbers, so keys at 350 and 10 degrees turn back through
            // 180 rather than across 0. A single value turns z and keeps the current x and y.
            target.setLocalEulerAngles(n == 1 ? Vec3(e.x, e.y, v[0]) : Vec3(v[0], v[1], v[2]));
            break;
        }
        case AnimatedProperty::Scale: {
            const Vec3 s = target.localScale();
            // One value scales all three axes, z included; with two values z keeps its current
            // scale.
            if (n == 1) target.setLocalScale({v[0], v[0], v[0]});
            else target.setLocalScale({v[0], v[1], n == 3 ? v[2] : s.z});
            break;
        }
        case AnimatedProperty::Color:
            // A missing alpha becomes opaque, unlike a missing z, which keeps its current value. A
            // track meant to leave transparency alone must therefore repeat it in its keys.
            applyAnimatedColor(target, {v[0], v[1], v[2], n == 4 ? v[3] : 1.0f});
            break;
    }
}

SceneObject* resolve(SceneObject& root, const std::string& path) {
    return path.empty() ? &root : root.findChild(path);
}

// Picks the parameter by the kind the operation declares. Bool operations take intParameter, as
// the key has no bool of its own, and other kinds get an empty argument.
OpArg argumentFor(const OpInfo& op, const AnimationEventKey& e) {
    switch (op.arg) {
        case OpArgKind::Int: case OpArgKind::Bool: return e.intParameter;
        case OpArgKind::Float: return e.floatParameter;
        case OpArgKind::String: return e.stringParameter;
        default: return {};
    }
}

// Runs the bound calls first and then the named operation, so a key may carry both. A missing or
// dying target silently drops the operation.
void fire(SceneObject& root, const AnimationEventKey& e) {
    if (!e.calls.empty()) e.calls.invoke();
    if (e.op.empty()) return;
    SceneObject* target = resolve(root, e.target);
    if (!target || target->dying()) return;
    const Ref<SceneObject> alive(target);
    // A copy: the operation may add or remove behaviours.
    std::vector<Ref<Behaviour>> behaviours;
    for (auto& b : target->behaviours()) behaviours.emplace_back(b.get());
    for (auto& ref : behaviours) {
        Behaviour* b = ref.get();
        // An earlier operation in this loop may have removed this behaviour, so its reference is
        // checked again before use.
        if (!b || !b->type() || (!e.type.empty() && b->type()->name != e.type)) continue;
        if (const OpInfo* op = b->type()->op(e.op)) {
            op->call(*b, argumentFor(*op, e));
            // A named type stops at its first behaviour that has the operation; without a type the
            // loop goes on to the others, unless the target itself has gone.
            if (!e.type.empty() || !alive) return;
        }
    }
}

}  // namespace

// Returns at the first fault. Sorting comes last so that the indices in messages still match the
// order in the file. An event's type must already be registered when this runs, whereas its
// operation name is not checked and simply finds no match when fired.
std::string AnimationClip::validate() {
    float latest = 0;
    for (size_t i = 0; i < tracks.size(); ++i) {
        const AnimationTrack& t = tracks[i];
        const std::string at = "/tracks/" + std::to_string(i);
        if (t.keys.empty()) return at + "/keys: expected at least one key";
        for (size_t k = 0; k < t.keys.size(); ++k) {
            const Keyframe& key = t.keys[k];
            const std::string kat = at + "/keys/" + std::to_string(k);
            if (key.time < 0) return kat + "/time: expected a time of 0 or more";
            // Equal times pass, which allows the step described in trackValue().
            if (k > 0 && key.time < t.keys[k - 1].time) return kat + "/time: keys must be in increasing time";
            if (!sizeFits(t.property, key.value.size()))
                return kat + "/value: expected " + sizeHint(t.property);
            latest = std::max(latest, key.time);
        }
    }
    for (size_t i = 0; i < events.size(); ++i) {
        const AnimationEventKey& e = events[i];
        const std::string at = "/events/" + std::to_string(i);
        if (e.time < 0) return at + "/time: expected a time of 0 or more";
        if (e.op.empty() && e.calls.empty()) return at + ": expected an op or calls";
        if (!e.type.empty() && !TypeRegistry::global().find(e.type))
            return at + "/type: unknown behaviour type '" + e.type + "'";
        latest = std::max(latest, e.time);
    }
    // Any negative length counts as unset: with a last key at 0.5 and an event at 1.0 it becomes
    // 1.0, and a clip with neither keys nor events gets 0. A longer explicit length is kept, and
    // the last pose is held to the end.
    if (length < 0) length = latest;
    else if (length < latest) return "/length: shorter than the latest key or event (" + std::to_string(latest) + ")";
    // Events fire in time order whatever order the file lists them in.
    std::stable_sort(events.begin(), events.end(), [](auto& a, auto& b) { return a.time < b.time; });
    return {};
}

void AnimationClip::sample(SceneObject& root, float t) const {
    t = std::clamp(t, 0.0f, duration());
    for (const AnimationTrack& track : tracks) {
        SceneObject* target = resolve(root, track.path);
        if (!target || target->dying() || track.keys.empty()) continue;
        float v[4];
        size_t n = 0;
        trackValue(track, t, v, n);
        if (sizeFits(track.property, n)) applyTrack(track, *target, v, n);
    }
}

void AnimationClip::fireEvents(SceneObject& root, float from, float to) const {
    const Ref<SceneObject> alive(&root);
    for (const AnimationEventKey& e : events) {
        // The start is exclusive and the end inclusive, so consecutive spans do not repeat an
        // event: one at 1.0 fires in 0.9 to 1.0 but not in 1.0 to 1.1.
        if (!(e.time > from)) continue;
        // Stopping here is right only because validate() sorted the events by time.
        if (e.time > to) break;
        fire(root, e);
        if (!alive || !root.activeInHierarchy()) return;  // an event switched the object off
    }
}

std::shared_ptr<const AnimationClip> loadAnimationClip(Assets& assets, const std::string& id, std::string& error) {
    const auto file = assets.pathOf("animations/" + id + ".json");
    if (!std::filesystem::exists(file)) {
        error = "missing animation '" + id + "': " + file.string() + " does not exist";
        return nullptr;
    }
    auto clip = std::make_shared<AnimationClip>();
    try {
        const Json j = readJsonFile(file);
        LoadContext c(file.string(), &assets);
        Codec<AnimationClip>::read(*clip, j, c);
    } catch (const LoadError& e) {
        error = e.what();
        return nullptr;
    }
    // Must happen before the clip is handed out, since validate() modifies it and callers receive
    // it as const.
    if (std::string fault = clip->validate(); !fault.empty()) {
        error = file.string() + ": " + fault;
        return nullptr;
    }
    return clip;
}

}  // namespace sy
