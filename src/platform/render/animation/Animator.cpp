/*
 * Runs one named state at a time and moves on along each state's `next`. play() and replay() both
 * go through enter(), which settles an inline clip, records the name in current_ and starts
 * playback on the state's clip. onUpdate() finds the state again by name, advances playback by
 * scaled game time and follows `next` when advance() returns true. An unknown state name changes
 * nothing, so whatever was current stays current.
 */
#include "platform/render/animation/Animator.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Reflect.h"

namespace sy {

void AnimatorState::reflectRecord(FieldList<AnimatorState>& f) {
    f.add("name", &AnimatorState::name);
    f.add("clip", &AnimatorState::clip);
    f.add("motion", &AnimatorState::motion);
    f.add("speed", &AnimatorState::speed);
    f.add("next", &AnimatorState::next);
}

void Animator::reflect(TypeBuilder<Animator>& t) {
    t.field("states", &Animator::states);
    t.field("defaultState", &Animator::defaultState);
    t.field("speed", &Animator::speed);
    t.op("Play", &Animator::play);
}

void Animator::onCreate() {
    for (AnimatorState& s : states) prepare(s);
}

// Inline clips are checked once (at creation, or when first entered if they were added later);
// a bad one is reported with the object and plays as an empty clip.
void Animator::prepare(AnimatorState& s) {
    if (s.clip || s.motion.length >= 0) return;
    if (std::string fault = s.motion.validate(); !fault.empty()) {
        log::error(object().path(), ": Animator state '", s.name, "' motion", fault);
        s.motion = {};
        // Assigning {} restored the unset length of -1; 0 keeps prepare() from checking this clip
        // again.
        s.motion.length = 0;
    }
}

void Animator::onEnable() {
    // Forgetting the old state makes each enable start afresh; otherwise play() would ignore a
    // request for the state that was already current.
    current_.clear();
    if (states.empty()) return;
    // With no default named, the first state in the list starts. A default that matches no state
    // leaves nothing current.
    const std::string first = defaultState.empty() ? states.front().name : defaultState;
    play(first);
}

void Animator::onUpdate() {
    const AnimatorState* s = find(current_);
    if (!s) return;
    // The two speeds multiply: an animator at 2 and a state at 0.5 play at normal rate. A product
    // that is zero, negative or not finite advances by no time.
    const float rate = speed * s->speed;
    const float dt = time().deltaTime * (std::isfinite(rate) && rate > 0 ? rate : 0.0f);
    // A state that names itself as `next` is not restarted, because play() ignores the current
    // state; repeating is the clip's `loop`.
    if (playback_.advance(object(), dt) && !s->next.empty()) play(s->next);
}

AnimatorState* Animator::find(const std::string& name) {
    for (auto& s : states)
        if (s.name == name) return &s;
    return nullptr;
}

const AnimatorState* Animator::find(const std::string& name) const {
    for (auto& s : states)
        if (s.name == name) return &s;
    return nullptr;
}

void Animator::enter(AnimatorState& s) {
    // Must come before resolved() is read, as it may fill in the length or replace a faulty
    // motion.
    prepare(s);
    current_ = s.name;
    playback_.start(&s.resolved());
}

void Animator::play(const std::string& state) {
    // The current state is left alone even after its clip has finished, unlike in Animation;
    // replay() is the way to start it over.
    if (state == current_ && !current_.empty()) return;
    if (AnimatorState* s = find(state)) enter(*s);
}

void Animator::replay(const std::string& state) {
    if (AnimatorState* s = find(state)) enter(*s);
}

bool Animator::hasState(const std::string& state) const { return find(state) != nullptr; }

bool Animator::isPlaying() const { return !current_.empty() && playback_.clip() && !playback_.finished(); }

void Animator::setStateSpeed(const std::string& state, float s) {
    if (AnimatorState* st = find(state)) st->speed = s;
}

float Animator::stateSpeed(const std::string& state) const {
    const AnimatorState* s = find(state);
    // An unknown state reads as 0, the same as a state whose speed was set to 0; hasState() tells
    // them apart.
    return s ? s->speed : 0.0f;
}

void Animator::setAllStateSpeeds(float s) {
    for (auto& st : states) st.speed = s;
}

}  // namespace sy
