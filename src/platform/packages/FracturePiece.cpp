#include "platform/packages/FracturePiece.h"

#include "platform/core/Reflect.h"
#include "platform/core/SceneObject.h"

namespace sy {

void FracturePiece::reflect(TypeBuilder<FracturePiece>& t) { t.field("source", &FracturePiece::source); }

bool isPieceOf(const SceneObject& object, const SceneObject& source) {
    const auto* piece = object.getInParent<FracturePiece>();
    return piece && piece->source.get() == &source;
}

}  // namespace sy
