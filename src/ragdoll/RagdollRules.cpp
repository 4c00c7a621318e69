/*
 * Implements the ragdoll arithmetic as functions without shared state; balanceRotation combines
 * shortestTurn and balanceShare.
 */
#include "ragdoll/RagdollRules.h"

#include <algorithm>
#include <cmath>

namespace sy::rules {

WearLayer applyWear(float& f, float& g, float extra) {
    if (f >= 0) {
        // Overshoot is not carried inwards: 0.1 drops to -0.1 and the next hit starts on g.
        f = (f - kWearStep) - extra;
        return WearLayer::Outer;
    }
    if (g < 0) return WearLayer::None;
    g = (g - kWearStep) - extra;
    return WearLayer::Inner;
}

float wearFromHealthValue(int healthValue) { return static_cast<float>(healthValue / 100); }

float extraWearFromDamage(int damageValue) { return static_cast<float>(damageValue / 100); }

HealthMarks healthMarks(float health) {
    HealthMarks m;
    // Health 50 sheds twice; exactly 60 sheds once, as only the 80 mark is inclusive.
    if (health <= 80) ++m.sheds;
    if (health < 60) ++m.sheds;
    if (health < 40) ++m.sheds;
    m.blast = health < 20;
    return m;
}

float healthFill(float health, float totalHealth) {
    if (!(totalHealth > 0)) return 0;
    const float share = health / totalHealth;
    // std::clamp would let a NaN through.
    if (std::isnan(share)) return 0;
    return std::clamp(share, 0.0f, 1.0f);
}

float shortestTurn(float target, float current) {
    float d = target - current;
    // Wraps into one turn: from 350 to 10 is -340, which becomes 20.
    d = d - std::floor(d / 360.0f) * 360.0f;
    d = std::clamp(d, 0.0f, 360.0f);
    if (d > 180) d -= 360;
    return d;
}

float balanceShare(float force, float frameTime) { return std::clamp(force * frameTime, 0.0f, 1.0f); }

float balanceRotation(float current, float target, float force, float frameTime) {
    // The result is not wrapped: from 350 towards 10 at share 0.5 it is 360.
    return current + shortestTurn(target, current) * balanceShare(force, frameTime);
}

Vec2 explosionShove(Vec2 explosion, float partX, float speed) {
    // An equal x counts as not right of the part, so the sign stays positive.
    const float dir = explosion.x > partX ? -1.0f : 1.0f;
    return {dir * speed * explosion.x, dir * speed * explosion.y};
}

}  // namespace sy::rules
