// The animation player: named clips, each with its own playback speed, one playing at a time.
// play(name) starts a clip from its beginning unless that clip is playing right now (then it
// goes on); an unknown name is ignored. A non-looping clip stops at its end and holds its last
// pose; play() it again to restart. With playAutomatically, the clip named `clip` starts each
// time the player is enabled. Time is game time.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Assets.h"
#include "platform/core/Behaviour.h"
#include "platform/render/animation/AnimationClip.h"
#include "platform/render/animation/ClipPlayback.h"

namespace sy {

template <class>
class TypeBuilder;

struct AnimationEntry {
    std::string name;
    AssetRef<AnimationClip> clip;  // an "animation" asset, or
    AnimationClip motion;          // a clip written inline
    float speed = 1;
    static void reflectRecord(FieldList<AnimationEntry>& f);
    const AnimationClip& resolved() const { return clip ? *clip.get() : motion; }
};

class Animation : public Behaviour {
public:
    std::vector<AnimationEntry> clips;
    std::string clip;               // the default clip's name
    bool playAutomatically = true;

    static void reflect(TypeBuilder<Animation>& t);
    void onCreate() override;
    void onEnable() override;
    void onUpdate() override;

    // Bindable as "Play". Returns false for an unknown name.
    bool play(const std::string& name);
    bool play() { return play(clip); }
    void Play(const std::string& name) { play(name); }
    void stop();
    bool isPlaying() const;
    bool isPlaying(const std::string& name) const { return isPlaying() && current_ == name; }
    const std::string& currentClip() const { return current_; }

    // Per-clip playback speed.
    void setSpeed(const std::string& name, float speed);
    float speed(const std::string& name) const;
    void setAllSpeeds(float speed);

private:
    AnimationEntry* find(const std::string& name);
    const AnimationEntry* find(const std::string& name) const;
    void prepare(AnimationEntry& e);

    std::string current_;
    ClipPlayback playback_;
};

}  // namespace sy
