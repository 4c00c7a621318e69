// An enemy of a puzzle level. Before its first frame it swaps the placeholder body laid out in
// the scene for a frozen ragdoll body from the carrier, facing the thrower. Weapons never kill
// it themselves: they give it the kill mark (IsDead and forCount). After that frame's updates it
// lowers the level's enemy count once, releases its body so it falls limp, fades it out and
// switches itself off, taking the rope balloons tied to it along.
//
// Shape every weapon relies on: this object, under it the body root (PlayerHandler), under that
// the parts, whose names contain "Char". An enemy object carries no rigid body of its own.
#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace sy {

template <class>
class TypeBuilder;
class GameManager;

class EnemyScript : public Behaviour {
public:
    bool IsDead = false;    // never goes back to false
    bool forCount = false;  // the level's count still has to be lowered for this death
    float a = 1;            // fade: the alpha given to the body's sprites
    std::vector<Ref<SceneObject>> connectedbaloons;

    // A body fades in kFadeSeconds ÷ (its number of sprite renderers).
    static constexpr float kFadeSeconds = 30;

    static void reflect(TypeBuilder<EnemyScript>& t);

    void onEnable() override;
    void onStart() override;
    void onLateUpdate() override;

private:
    void wearBody();
    void fade();
    Ref<GameManager> gameManager_;
};

}  // namespace sy
