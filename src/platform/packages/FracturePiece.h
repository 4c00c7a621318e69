// Marks a piece that a SpriteFracturer broke off, with the object it came from. The source's
// SpriteImpact takes no impacts from its own debris, so a break does not set off another one
// as the pieces tumble off what is left.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace sy {

template <class>
class TypeBuilder;

class FracturePiece : public Behaviour {
public:
    Ref<SceneObject> source;

    static void reflect(TypeBuilder<FracturePiece>& t);
};

// Whether `object` is (part of) a piece broken off `source`.
bool isPieceOf(const SceneObject& object, const SceneObject& source);

}  // namespace sy
