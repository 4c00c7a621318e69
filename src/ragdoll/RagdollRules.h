// The arithmetic of the ragdoll model, kept apart from the behaviours so it can be checked on
// its own: the two-layer wear of body parts, the health marks of machines, the balance turn
// and the explosion shove. Every value is single precision, as the behaviours store it, so the
// tables here give the same hit counts as the game.
#pragma once

#include "platform/core/Math.h"

namespace sy::rules {

// --- wear of body parts ---

// One hit takes this much off a layer (plus the hitter's extra wear in the sandbox).
inline constexpr float kWearStep = 0.2f;

// Which layer a hit wore; None when both were already used up.
enum class WearLayer { None, Outer, Inner };

// Applies one hit to the outer value f and the inner value g. The outer layer takes the hit
// while f >= 0; then the inner one while g >= 0. The new value is (value - 0.2) - extra, in that
// order, because that order of rounding decides on which hit a layer runs out.
WearLayer applyWear(float& f, float& g, float extra = 0);

// Starting wear of a part toughened by its ragdoll's HealthValue: HealthValue / 100 in whole
// numbers (truncated toward zero), so 250 gives 2 and anything under 100 gives 0.
float wearFromHealthValue(int healthValue);

// Extra wear per hit from a hitter's DamgeValue, also in whole hundreds: under 100 adds nothing.
float extraWearFromDamage(int damageValue);

// The balance of a sandbox limb goes when its inner layer falls below this.
inline constexpr float kBalanceLossWear = 0.5f;

// --- health of machines ---

// What one hit does at the new health: how many pieces to try to shed (each only while more
// than two children are left) and whether the machine blows up. The marks are absolute points:
// at or below 80, below 60, below 40 shed; below 20 ends it.
struct HealthMarks {
    int sheds = 0;
    bool blast = false;
};
HealthMarks healthMarks(float health);

// The health bar's fill for the current health, within 0..1. A full health of 0 or less has no
// meaningful share, so the bar shows empty instead of a NaN or an infinity.
float healthFill(float health, float totalHealth);

// --- balance ---

// The shortest signed turn in degrees from `current` to `target`, in (-180, 180].
float shortestTurn(float target, float current);

// The share of the remaining turn made up in one frame: force x frame time, within 0..1.
float balanceShare(float force, float frameTime);

// The rotation (degrees) a balanced part is moved to this frame.
float balanceRotation(float current, float target, float force, float frameTime);

// --- explosions ---

// The shove an explosion at `explosion` (world x, y) gives a balanced part whose world x is
// `partX`: the explosion's own position scaled by speed, negated when the explosion is right of
// the part. It is not the direction from the blast to the part; the blast templates carry a
// point effector for that.
Vec2 explosionShove(Vec2 explosion, float partX, float speed);

}  // namespace sy::rules
