// An arrow launcher: a trigger placed in a level. A thrown object whose name contains "Arrow"
// (the knife is the arrow template's clone) that enters it is taken, a second knife is taken
// from the budget if one is left, and the launcher fires its own arrow from its position and
// rotation, then removes itself. Anything entering plays the shoot sound.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace sy {

template <class>
class TypeBuilder;
class GameManager;

class ArrowShoot : public Behaviour {
public:
    Ref<SceneObject> Arrowprefab;
    Ref<GameManager> gameManager;

    static void reflect(TypeBuilder<ArrowShoot>& t);
    void onEnable() override;
    void onTriggerEnter(Collider& other) override;

private:
    bool fired_ = false;  // two arrows in one step fire it once
};

}  // namespace sy
