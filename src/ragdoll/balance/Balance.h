// Keeps a body part upright: every frame it turns the part's rigid body the share
// force x frame time (at most all) of the shortest way back to targetRotation. With that share
// well below 1 the part sways back rather than snapping. Hits, explosions and throws switch it
// off, for a while or for good. See Balance.cpp for how the turn reaches a dynamic body.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace sy {

template <class>
class TypeBuilder;
class RigidBody;

class Balance : public Behaviour {
public:
    float targetRotation = 0;  // degrees
    Ref<RigidBody> rb;         // the body on this object, taken before the first frame
    float force = 10;          // per second
    // Largest torque the part turns itself with, newton metres: what lets a figure lift its own
    // weight off the ground but not fling what lies on it.
    float maxTorque = 120;

    // The get-up controller (Balance.cpp), tuned on the sandbox figure lying flat and on a 15
    // degree slope: lift torque gained per step for each radian a part fell short of the angle
    // the last step aimed at (N m / rad), the share of it that leaks away each step, and the
    // share of the speed it fell short by that the next step's push makes up on the part alone.
    static constexpr float kLiftGain = 30.0f;
    static constexpr float kLiftLeak = 0.05f;
    static constexpr float kSlipShare = 0.8f;
    // A sleeping part leaning less than this from its target (degrees) is left asleep: a figure
    // standing at rest sleeps; one that went to sleep lying down gets up when its balance returns.
    static constexpr float kRestAngle = 15.0f;

    // A figure that has tried this long to get up (game seconds with its first balanced part,
    // the hips, balancing since it last stood at rest or was sent flying) with its hips still
    // leaning past kRestAngle gives up: pinned in a heap or wedged somewhere, it lies knocked
    // out, pushing nothing, so it can fall asleep. A figure knocked over in the open, on flat
    // ground or a slope, is up within this time.
    static constexpr float kGiveUpSeconds = 5.0f;
    // Hips faster than this (world units per second): the figure was thrown or blown away.
    static constexpr float kFlungSpeed = 3.0f;
    // One that is up but has not come to rest for this long gives up too and slumps: standing on
    // a heap or on another figure's head it keeps catching itself for ever. A figure the player
    // walks is kept trying (tryAgain).
    static constexpr float kRestlessSeconds = 6.0f;
    // A knocked-out figure tries again once it has been moved this far (world units) from where it
    // gave up: thrown, blown away, dragged, or fallen off the heap. Propped up by the heap as it
    // settles it stays limp.
    static constexpr float kRetryDistance = 1.5f;
    // Slower than this (world units per second) a knocked-out figure is only carried along by
    // what it lies on, and that move does not count toward kRetryDistance.
    static constexpr float kCreepSpeed = 0.5f;

    static void reflect(TypeBuilder<Balance>& t);
    void onStart() override;
    void onEnable() override;
    void onUpdate() override;
    // Fetches the body's handle, then what the update reads of the body.
    void prefetchUpdate(int stage) const override;

    // Whether this part's figure has given up (see kGiveUpSeconds and kRestlessSeconds).
    bool knockedOut() const;
    // The figure starts a fresh try at once (control walks it).
    void tryAgain();

private:
    // The figure's shared state lives on its first balanced part (the leader); every balanced
    // part keeps it up to date, once a frame, so it stays right while any of them balances.
    Balance& leader();
    void followFigure();

    Ref<Balance> leader_;          // first Balance among this object's siblings, maybe itself
    // The rest on the leader only.
    long long figureFrame_ = -1;   // frame the figure's state was last brought up to date
    float trying_ = 0;              // seconds of this try (see kGiveUpSeconds)
    bool knockedOut_ = false;
    Vec2 givenUpAt_{0, 0};          // where it gave up, moved along with any slow creep since
    Vec2 lastAt_{0, 0};             // where the leader's body was at the last frame, knocked out

    long long queuedAtStep_ = -1;  // physics step count when the last torque was queued
    float aimedAt_ = 0;            // rotation the last torque was meant to reach, degrees
    float aimedSpeed_ = 0;
    float lift_ = 0;               // torque built up by falling short of it, newton metres
};

}  // namespace sy
