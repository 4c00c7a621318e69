/*
 * Steps one clip over an object: start() rewinds, and advance() moves time, writes the pose, then
 * fires the events of the span passed. An event may call start() again, so advance keeps its own
 * clip pointer and compares generation_ after firing. Once finished_ is set, advance does nothing
 * until the next start().
 */
#include "platform/render/animation/ClipPlayback.h"

#include <algorithm>
#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/render/animation/AnimationClip.h"

namespace sy {

void ClipPlayback::start(const AnimationClip* clip) {
    clip_ = clip;
    time_ = 0;
    fresh_ = true;
    finished_ = false;
    ++generation_;
}

float ClipPlayback::normalizedTime() const {
    if (!clip_ || clip_->duration() <= 0) return finished_ ? 1.0f : 0.0f;
    return std::clamp(time_ / clip_->duration(), 0.0f, 1.0f);
}

bool ClipPlayback::advance(SceneObject& root, float dt) {
    if (!clip_ || finished_) return false;
    const AnimationClip* clip = clip_;
    const std::uint32_t generation = generation_;
    const float length = clip->duration();
    // Written as a negated test so that NaN, which fails every comparison, also becomes 0.
    if (!(dt >= 0) || !std::isfinite(dt)) dt = 0;

    float from = time_;
    if (fresh_) {
        fresh_ = false;
        from = -1;  // the first step includes events at 0
        dt = 0;
    }
    float to = time_ + dt;
    bool ended = false;
    if (length <= 0) {
        to = 0;
        ended = !clip->loop;
    } else if (!clip->loop && to >= length) {
        to = length;
        ended = true;
    }

    if (clip->loop && length > 0 && to > length) {
        // Each pass fires its events once; a frame longer than several passes fires at most two.
        clip->fireEvents(root, from, length);
        if (generation != generation_ || !root.activeInHierarchy()) return false;
        to = std::fmod(to, length);
        from = -1;
    }
    time_ = to;
    clip->sample(root, time_);
    clip->fireEvents(root, from, to);
    // A start() made by an event has already reset finished_; going on would end the new clip at
    // once.
    if (generation != generation_) return false;
    if (ended) finished_ = true;
    return ended;
}

}  // namespace sy
