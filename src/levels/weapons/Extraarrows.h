// An extra-arrow pickup: a trigger that fires one more arrow from its position and rotation
// when an object named with "Arrow" passes through, then removes itself. The passing object
// flies on and the budget is not touched.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace sy {

template <class>
class TypeBuilder;

class Extraarrows : public Behaviour {
public:
    Ref<SceneObject> ArrowPrefab;

    static void reflect(TypeBuilder<Extraarrows>& t);
    void onTriggerEnter(Collider& other) override;

private:
    bool fired_ = false;
};

}  // namespace sy
