// Keeps a body part upright: every frame it turns the part's rigid body the share
// force x frame time (at most all) of the shortest way back to targetRotation. With that share
// well below 1 the part sways back rather than snapping. Hits, explosions and throws switch it
// off, for a while or for good. See Balance.cpp for how the turn reaches a dynamic body.
#pragma once

#include "platform/core/Behaviour.h"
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

    // A figure that has pushed this long (game seconds with some part balancing while its first
    // balanced part, the hips, leans past kRestAngle) without getting up gives up: pinned in a heap or
    // wedged somewhere, it lies knocked out, pushing nothing, so it can fall asleep. It tries
    // again once its hips are upright again or have been moved kRetryDistance world units from
    // where it gave up (thrown, blown away, dragged, or the heap under it gave way). A figure
    // knocked over in the open is up well within this time.
    static constexpr float kGiveUpSeconds = 4.0f;
    static constexpr float kRetryDistance = 1.5f;

    static void reflect(TypeBuilder<Balance>& t);
    void onStart() override;
    void onEnable() override;
    void onUpdate() override;

    // Whether this part's figure has given up getting up (see kGiveUpSeconds).
    bool knockedOut() const;

private:
    // The figure's shared state lives on its first balanced part (the leader); every balanced
    // part keeps it up to date, once a frame, so it stays right while any of them balances.
    Balance& leader();
    void followFigure();

    Ref<Balance> leader_;          // first Balance among this object's siblings, maybe itself
    long long figureFrame_ = -1;   // frame the figure's state was last brought up to date
    float struggle_ = 0;           // seconds pushed while leaning, on the leader
    bool knockedOut_ = false;      // on the leader
    float givenUpX_ = 0, givenUpY_ = 0;  // where the leader's body was when it gave up

    long long queuedAtStep_ = -1;  // physics step count when the last torque was queued
    float aimedAt_ = 0;            // rotation the last torque was meant to reach, degrees
    float aimedSpeed_ = 0;
    float lift_ = 0;               // torque built up by falling short of it, newton metres
};

}  // namespace sy
