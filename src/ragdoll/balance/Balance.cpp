#include "ragdoll/balance/Balance.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Math.h"
#include "platform/core/Reflect.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "ragdoll/RagdollRules.h"

namespace sy {

void Balance::reflect(TypeBuilder<Balance>& t) {
    t.field("targetRotation", &Balance::targetRotation);
    t.field("force", &Balance::force);
    t.field("maxTorque", &Balance::maxTorque);
}

void Balance::onStart() {
    rb.reset(object().get<RigidBody>());
    leader_.reset(this);
    if (SceneObject* figure = object().parent())
        for (size_t i = 0; i < figure->childCount(); ++i)
            if (Balance* first = figure->child(i)->get<Balance>()) {
                leader_.reset(first);
                break;
            }
}

// The leader while its part is still on the figure (its own balance may be off); a figure whose
// hips came off decides by each part on its own.
Balance& Balance::leader() {
    Balance* l = leader_.get();
    return l && l->rb.get() && l->object().activeInHierarchy() ? *l : *this;
}

bool Balance::knockedOut() const { return const_cast<Balance*>(this)->leader().knockedOut_; }

// Run by every balanced part of the figure each frame; the first one of a frame does the work,
// so the leader's own balance may be off (a hit knocked it out for a while) and the figure's
// state still follows its hips. Only time with some part balancing counts.
void Balance::followFigure() {
    Balance& l = leader();
    const long long frame = time().frameCount;
    if (l.figureFrame_ == frame) return;
    l.figureFrame_ = frame;
    RigidBody* hips = l.rb.get();
    if (!hips || hips->bodyType() != BodyType::Dynamic) {
        l.knockedOut_ = false;
        l.trying_ = 0;
        return;
    }
    const bool upright = std::fabs(rules::shortestTurn(l.targetRotation, hips->rotation())) < kRestAngle;
    const Vec2 at = hips->position();
    auto far = [](Vec2 a, Vec2 b) { return glm::dot(a - b, a - b) > kRetryDistance * kRetryDistance; };
    const float dt = time().deltaTime;
    if (l.knockedOut_) {
        // A heap settling carries it along slowly; only being thrown, blown or carried counts
        // (by how far it went since the last frame: a drag moves it without a speed).
        const float step = kCreepSpeed * dt;
        if (glm::dot(at - l.lastAt_, at - l.lastAt_) < step * step) l.givenUpAt_ += at - l.lastAt_;
        l.lastAt_ = at;
        if (far(at, l.givenUpAt_)) {
            l.knockedOut_ = false;
            l.trying_ = 0;
        }
        return;
    }
    // Standing at rest (its parts asleep) ends a try, and being sent flying starts a new one
    // where it lands. The time its hips balance counts as trying, sliding or tumbling down a
    // heap's side, or lying wedged and put to sleep between pushes, too; while a hit has their
    // balance off it is not trying yet.
    if ((upright && !hips->isAwake()) || glm::dot(hips->velocity(), hips->velocity()) > kFlungSpeed * kFlungSpeed)
        l.trying_ = 0;
    else if (l.isActiveAndEnabled())
        l.trying_ += dt;
    if ((!upright && l.trying_ >= kGiveUpSeconds) || l.trying_ >= kRestlessSeconds) {
        l.knockedOut_ = true;
        l.givenUpAt_ = l.lastAt_ = at;
    }
}

// A figure's parts and their bodies lie all over the heap: each update waited on memory for
// its body's handle and then for the body's settings and queued pushes.
void Balance::prefetchUpdate(int stage) const {
    if (stage == 0) {
        rb.prefetch();
        leader_.prefetch();
        __builtin_prefetch(&queuedAtStep_);  // past the lines the walk fetches, unless aligned
        return;
    }
    if (const RigidBody* body = rb.get()) body->prefetchPushState();
    if (const Balance* l = leader_.get()) l->object().prefetchActivity();  // leader() asks
}

void Balance::tryAgain() {
    Balance& l = leader();
    l.knockedOut_ = false;
    l.trying_ = 0;
}

void Balance::onEnable() {
    queuedAtStep_ = -1;
    lift_ = 0;
}

// A dynamic part is not placed at the new angle: placing a part that hangs on hinges swings its
// anchors about its centre, the joint solver then throws the whole figure around. Nor is its
// angular velocity set: the joints share such a velocity out among the parts they hold, so a
// part that carries weight (hips under a lying chest, legs under the hips) never lifts it.
// Instead the part gets, for the next step, the torque that brings a free part to the new angle
// in that step (its drag included), so a part on its own turns exactly as far as the share says.
// A part that carries weight falls short of that angle and of that speed. What it fell short by
// in angle builds up a lift torque step after step (leaking away, so it cannot wind up and
// throw the figure over the other way); what it fell short by in speed adds a push for that
// step alone, sized to make up less than all of it on the part alone (more would feed float
// noise back larger at every step). For a free part both are zero. The two together are capped
// at maxTorque, so a lying figure pushes itself up within a second or so but never flings what
// it is tangled with.
// The torque is queued once per physics step: a frame without a step would otherwise add a
// second one on top.
void Balance::onUpdate() {
    RigidBody* body = rb.get();
    if (!body) return;
    if (body->bodyType() != BodyType::Dynamic) {
        body->moveRotation(rules::balanceRotation(body->rotation(), targetRotation, force, time().deltaTime));
        queuedAtStep_ = -1;
        return;
    }
    // A figure at rest in its pose sleeps; only a real lean wakes it. A knocked-out one pushes
    // nothing at all, and reads nothing of its part (most parts of a heap).
    followFigure();
    if (knockedOut()) {
        queuedAtStep_ = -1;
        lift_ = 0;
        return;
    }
    const float r = body->rotation();
    if (!body->isAwake() && std::fabs(rules::shortestTurn(targetRotation, r)) < kRestAngle) {
        queuedAtStep_ = -1;
        return;
    }
    PhysicsWorld* world = physics::world();
    const long long step = world ? world->stepCount() : 0;
    if (step == queuedAtStep_) return;
    const float h = time().fixedDeltaTime;
    const float inertia = body->inertia();
    float push = 0;
    if (queuedAtStep_ >= 0) {
        const float shortfall = (aimedAt_ - r) * kDegToRad;
        const float slip = (aimedSpeed_ - body->angularVelocity()) * kDegToRad;
        lift_ = std::clamp(lift_ * (1 - kLiftLeak) + kLiftGain * shortfall, -maxTorque, maxTorque);
        push = kSlipShare * inertia / h * slip;
    }
    queuedAtStep_ = step;
    const float target = rules::balanceRotation(r, targetRotation, force, time().deltaTime);
    aimedAt_ = target;
    aimedSpeed_ = (target - r) / h;
    const float wanted = aimedSpeed_ * kDegToRad;  // radians per second
    const float now = body->angularVelocity() * kDegToRad;
    const float freeTurn = inertia * (wanted * (1 + h * body->angularDrag()) - now) / h;
    body->addTorque(freeTurn + std::clamp(lift_ + push, -maxTorque, maxTorque));
}

}  // namespace sy
