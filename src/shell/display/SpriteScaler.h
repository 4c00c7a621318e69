// Stretches its object to the main camera's view (before the first frame and every frame): a
// sprite one unit wide then fills the screen, times `offset`.
#pragma once

#include "platform/core/Behaviour.h"

namespace sy {

template <class>
class TypeBuilder;

class SpriteScaler : public Behaviour {
public:
    float offset = 1;  // scale factor on top of the view size

    static void reflect(TypeBuilder<SpriteScaler>& t);

    void onStart() override { fit(); }
    void onUpdate() override { fit(); }

private:
    void fit();
};

}  // namespace sy
