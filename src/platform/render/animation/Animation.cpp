/*
 * Plays one named entry of `clips` at a time through a ClipPlayback. play() finds the entry, lets
 * prepare() settle an inline clip, records the name in current_ and hands playback the address of
 * the asset or inline clip. onUpdate() then looks the entry up again by that name and advances
 * playback by scaled game time, so a changed speed counts from the next update. Lookups take the
 * first match, so a later entry with the same name is never reached.
 */
#include "platform/render/animation/Animation.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Reflect.h"

namespace sy {

void AnimationEntry::reflectRecord(FieldList<AnimationEntry>& f) {
    f.add("name", &AnimationEntry::name);
    f.add("clip", &AnimationEntry::clip);
    f.add("motion", &AnimationEntry::motion);
    f.add("speed", &AnimationEntry::speed);
}

void Animation::reflect(TypeBuilder<Animation>& t) {
    t.field("clips", &Animation::clips);
    t.field("clip", &Animation::clip);
    t.field("playAutomatically", &Animation::playAutomatically);
    t.op("Play", &Animation::Play);
    t.op("Stop", &Animation::stop);
}

void Animation::onCreate() {
    for (AnimationEntry& e : clips) prepare(e);
}

// As the Animator does: inline clips are checked once, a bad one plays as an empty clip.
void Animation::prepare(AnimationEntry& e) {
    if (e.clip || e.motion.length >= 0) return;
    if (std::string fault = e.motion.validate(); !fault.empty()) {
        log::error(object().path(), ": Animation clip '", e.name, "' motion", fault);
        e.motion = {};
        // The reset put length back to -1; 0 marks the clip as settled, so the early return above
        // skips it next time.
        e.motion.length = 0;
    }
}

void Animation::onEnable() {
    if (playAutomatically && !clip.empty()) {
        // Without this, play() could find the same clip still playing and let it run on instead of
        // starting over.
        current_.clear();
        play(clip);
    }
}

void Animation::onUpdate() {
    const AnimationEntry* e = find(current_);
    if (!e || !isPlaying()) return;
    // A zero, negative or non-finite speed freezes the clip. At speed 2 a frame of 0.02 s advances
    // it by 0.04 s.
    const float dt = time().deltaTime * (std::isfinite(e->speed) && e->speed > 0 ? e->speed : 0.0f);
    playback_.advance(object(), dt);
}

AnimationEntry* Animation::find(const std::string& name) {
    for (auto& e : clips)
        if (e.name == name) return &e;
    return nullptr;
}

const AnimationEntry* Animation::find(const std::string& name) const {
    for (auto& e : clips)
        if (e.name == name) return &e;
    return nullptr;
}

bool Animation::play(const std::string& name) {
    AnimationEntry* e = find(name);
    if (!e) return false;
    // Only a clip still running is left alone; a finished one falls through and restarts.
    if (name == current_ && isPlaying()) return true;
    prepare(*e);
    current_ = name;
    playback_.start(&e->resolved());
    return true;
}

void Animation::stop() {
    playback_.stop();
    current_.clear();
}

bool Animation::isPlaying() const { return !current_.empty() && playback_.clip() && !playback_.finished(); }

void Animation::setSpeed(const std::string& name, float s) {
    if (AnimationEntry* e = find(name)) e->speed = s;
}

float Animation::speed(const std::string& name) const {
    const AnimationEntry* e = find(name);
    return e ? e->speed : 0.0f;
}

void Animation::setAllSpeeds(float s) {
    for (auto& e : clips) e.speed = s;
}

}  // namespace sy
