// The animation controller: named states, each a clip with its own playback speed, one state
// playing at a time. play(name) switches to a state from its beginning; asking for the state
// that is already current does nothing (a walk requested every frame keeps walking), and an
// unknown name is ignored (a ragdoll without a "Walk" state simply does not animate).
//
// When enabled the controller starts its default state (the first one when none is named).
// A non-looping state that ends holds its last pose and stays current, unless it names a
// `next` state to go on to. Time is game time: a time scale of 0 freezes it.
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

struct AnimatorState {
    std::string name;
    AssetRef<AnimationClip> clip;  // an "animation" asset, or
    AnimationClip motion;          // a clip written inline
    float speed = 1;
    std::string next;              // state to go on to when a non-looping clip ends; may be empty
    static void reflectRecord(FieldList<AnimatorState>& f);
    const AnimationClip& resolved() const { return clip ? *clip.get() : motion; }
};

class Animator : public Behaviour {
public:
    std::vector<AnimatorState> states;
    std::string defaultState;  // empty: the first state
    float speed = 1;           // times every state's speed

    static void reflect(TypeBuilder<Animator>& t);
    void onCreate() override;
    void onEnable() override;
    void onUpdate() override;

    // Bindable as "Play". Unknown: ignored; the current state: not restarted.
    void play(const std::string& state);
    // Starts a state from its beginning even if it is the current one.
    void replay(const std::string& state);
    bool hasState(const std::string& state) const;
    // The current state's name; empty before any state played.
    const std::string& currentState() const { return current_; }
    // Whether the current state is still running (a looping one always is).
    bool isPlaying() const;
    float normalizedTime() const { return playback_.normalizedTime(); }

    // Per-state playback speed (unknown names ignored / read as 0).
    void setStateSpeed(const std::string& state, float speed);
    float stateSpeed(const std::string& state) const;
    void setAllStateSpeeds(float speed);

private:
    AnimatorState* find(const std::string& name);
    const AnimatorState* find(const std::string& name) const;
    void enter(AnimatorState& s);
    void prepare(AnimatorState& s);

    std::string current_;
    ClipPlayback playback_;
};

}  // namespace sy
