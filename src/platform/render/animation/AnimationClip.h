// Animation clips: keyframed local position, rotation (degrees, as written), scale and colour
// of an object and its children, interpolated linearly, plus events at given times that call
// bound operations. Clips are assets of kind "animation" (assets/animations/<id>.json) or are
// written inline in an Animator state or an Animation entry:
//
//   {"length": 1.0, "loop": true,
//    "tracks": [{"path": "", "property": "Position", "keys": [{"time": 0, "value": [0, 0]},
//                                                             {"time": 0.5, "value": [0, 0.4]}]},
//               {"path": "Arm/Hand", "property": "Rotation", "keys": [{"time": 0, "value": [0]}]},
//               {"path": "", "property": "Color", "keys": [{"time": 1, "value": [1, 1, 1, 0]}]}],
//    "events": [{"time": 1.0, "op": "AnimtionOff"},
//               {"time": 0.2, "target": "Arm", "type": "AudioSource", "op": "Play"}]}
//
// path      a child path from the animated object ("" is the object itself); a missing child
//           is skipped.
// value     Position [x, y] or [x, y, z]; Rotation [z] or [x, y, z]; Scale [s], [x, y] or
//           [x, y, z]; Color [r, g, b] or [r, g, b, a]. A 2-value position or scale keeps z.
// events    call `op` on the behaviour of registered type `type` on the target object, or, with
//           no type, on every behaviour of the target that has an operation of that name.
//           Arguments: intParameter, floatParameter, stringParameter (by the operation's
//           kind). An inline clip may instead carry "calls": an event list with references.
// length    defaults to the latest key or event time.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/EventList.h"

namespace sy {

class Assets;
class SceneObject;
template <class>
struct FieldList;

enum class AnimatedProperty { Position, Rotation, Scale, Color };
std::vector<std::pair<AnimatedProperty, const char*>> enumNames(AnimatedProperty);

struct Keyframe {
    float time = 0;
    std::vector<float> value;
    static void reflectRecord(FieldList<Keyframe>& f);
};

struct AnimationTrack {
    std::string path;
    AnimatedProperty property = AnimatedProperty::Position;
    std::vector<Keyframe> keys;  // by increasing time
    static void reflectRecord(FieldList<AnimationTrack>& f);
};

struct AnimationEventKey {
    float time = 0;
    std::string target;  // child path from the animated object; "" is the object itself
    std::string type;    // registered behaviour type; "" for every behaviour with `op`
    std::string op;
    int intParameter = 0;
    float floatParameter = 0;
    std::string stringParameter;
    EventList calls;     // inline clips: calls with references into the scene
    static void reflectRecord(FieldList<AnimationEventKey>& f);
};

struct AnimationClip {
    static constexpr const char* assetKind = "animation";

    float length = -1;  // seconds; negative until resolved (the latest key or event)
    bool loop = false;
    std::vector<AnimationTrack> tracks;
    std::vector<AnimationEventKey> events;
    static void reflectRecord(FieldList<AnimationClip>& f);

    // Checks key order and value sizes, and fills in the length. Returns "" or the fault,
    // with a JSON pointer below the clip ("/tracks/0/keys/1/value: ...").
    std::string validate();
    bool empty() const { return tracks.empty() && events.empty(); }
    float duration() const { return length > 0 ? length : 0; }

    // Writes the pose at time t (seconds, clamped to the clip) onto root and its children.
    void sample(SceneObject& root, float t) const;
    // Fires the events with from < time <= to (from < 0 includes events at 0).
    void fireEvents(SceneObject& root, float from, float to) const;
};

// Loads animations/<id>.json; nullptr with `error` naming the file and the fault.
std::shared_ptr<const AnimationClip> loadAnimationClip(Assets& assets, const std::string& id, std::string& error);

}  // namespace sy
