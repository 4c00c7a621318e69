// What the two finger-mode players share: the start sequence (the start button arms the player,
// the first armed frame begins the run unless the finger rests on the UI, in which case the hold
// check begins it), driving the controller once per frame of the run, and the end of the run.
// PlayerControl follows the finger; PlayerFall only counts while its ragdolls are worn down.
#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace sy {

template <class>
class TypeBuilder;
class GameController;
class UiGraphic;

class FingerPlayer : public Behaviour {
public:
    Ref<SceneObject> m_fingerEffect;  // the finger effect placed in the scene; not driven here
    Vec3 m_fingerPosition{0, 0, 0};       // last finger position in the world, z 0
    bool m_fingerOnScreen = false;        // armed: set in the first frame after Play
    Vec2 pointer{0, 0};                   // the finger's screen position for UI ray casts
    std::vector<Ref<UiGraphic>> raycastResult;  // the UI elements under the finger last time
    bool Play = false;                    // set by the start button

    bool FingerOnScreen() const { return m_fingerOnScreen; }

    void onStart() override;
    void onUpdate() override;

    // Begins the run; only a run that has not begun yet (a second call from the hold check
    // would stack the opening groups again and restart the timetable).
    void GameBegin();
    // Ends the run, once: the run state goes to OVER and the game-over UI shows.
    void Die();

protected:
    // Each frame of the run, before the controller counts score and spawns.
    virtual void runFrame(GameController&) {}
    virtual void onGameBegin() {}
};

}  // namespace sy
