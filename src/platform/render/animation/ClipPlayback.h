// Internal to the animation module: one clip playing on one object, shared by the Animator and
// the Animation player. Time runs in game seconds times the speed; a looping clip wraps (events
// fire once per pass), a non-looping one stops at its end and holds its last pose.
#pragma once

#include <cstdint>

namespace sy {

class SceneObject;
struct AnimationClip;

class ClipPlayback {
public:
    // Starts a clip from its beginning; the first advance shows time 0 and fires its events.
    void start(const AnimationClip* clip);
    void stop() { clip_ = nullptr; }
    const AnimationClip* clip() const { return clip_; }
    bool finished() const { return finished_; }
    float time() const { return time_; }
    // Time over length (0..1; for a looping clip the share of the current pass).
    float normalizedTime() const;

    // Moves time on by dt (already scaled by speed), writes the pose, fires the events passed.
    // Returns true when a non-looping clip reached its end in this call. Stops early (false)
    // when an event started another clip or switched the object off.
    bool advance(SceneObject& root, float dt);

private:
    const AnimationClip* clip_ = nullptr;
    float time_ = 0;
    bool fresh_ = false;
    bool finished_ = false;
    std::uint32_t generation_ = 0;  // bumped by start(), so advance notices a re-entrant start
};

}  // namespace sy
