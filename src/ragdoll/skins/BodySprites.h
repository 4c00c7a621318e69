// The twelve part sprites of a stick figure, as the skinned behaviours name them, and the one
// skin mapping they share: head, chest, stomach and hips from the skin's own fields, and both
// arms and both legs from the skin's Hand, Elbow, Leg and Foot, so left and right always match.
#pragma once

#include "platform/core/Ref.h"

namespace sy {

class SpriteRenderer;
struct Skin;

struct BodySprites {
    Ref<SpriteRenderer> Head, Chest, Stomch, Hips;
    Ref<SpriteRenderer> Leg, Foot, Hand, Elbow;
    // The second arm and leg.
    Ref<SpriteRenderer> Hand1, Elbow1, Leg1, Foot1;

    // Puts the skin's sprites on every part that is set. A skin field left empty keeps the
    // part's current sprite rather than blanking the part.
    void dress(const Skin& skin) const;
};

}  // namespace sy
