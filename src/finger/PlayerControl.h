// The flying player of "FlyMod": it follows the finger, and the run ends when the finger's point
// lies on an enemy.
#pragma once

#include "finger/FingerPlayer.h"

namespace sy {

class PlayerControl : public FingerPlayer {
public:
    // The scene's player; a weak reference, so a reload of the scene gets a fresh one.
    static inline Ref<PlayerControl> Instance;

    static void reflect(TypeBuilder<PlayerControl>& t);

    void onCreate() override;

    // Places the player at the finger's world position.
    void FingerMove();
    // Ends the run when an enemy lies under the finger's point. The player's own colliders do
    // not count: they are always under the finger and would hide every enemy.
    void CheckCollision();

protected:
    void runFrame(GameController&) override;
    void onGameBegin() override { FingerMove(); }

private:
    bool fingerWorldPoint(Vec3& out) const;
};

}  // namespace sy
