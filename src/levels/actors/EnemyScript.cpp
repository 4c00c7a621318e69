/*
 * Dresses an enemy at start and handles its death after the frame's updates. onStart switches off
 * the placeholder bodies and hangs a carrier template under the enemy. From then on onLateUpdate
 * watches two public flags that other code sets: forCount lowers the level's count, IsDead runs
 * the fade on each frame until the object is switched off.
 */
#include "levels/actors/EnemyScript.h"

#include "levels/GameManager.h"
#include "levels/actors/PlayerController.h"
#include "platform/core/Engine.h"
#include "platform/core/Reflect.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/SpriteRenderer.h"
#include "ragdoll/balance/PlayerHandler.h"
#include "shell/ItemChange.h"

namespace sy {

void EnemyScript::reflect(TypeBuilder<EnemyScript>& t) {
    t.field("IsDead", &EnemyScript::IsDead).field("forCount", &EnemyScript::forCount);
    t.field("a", &EnemyScript::a).field("connectedbaloons", &EnemyScript::connectedbaloons);
}

// An enemy that is switched on again starts its fade from fully opaque.
void EnemyScript::onEnable() { a = 1; }

void EnemyScript::onStart() {
    gameManager_.reset(engine().findFirst<GameManager>());
    if (!gameManager_) log::error("EnemyScript: no level controller (GameManager) for ", object().path());

    // The placeholder body goes. The enemy's own object stays on whatever it carries: switching
    // it off would take the enemy out of the level for good, and the level could not be won.
    std::vector<RigidBody*> placeholders;
    object().getAllInChildren(placeholders);
    for (RigidBody* body : placeholders) {
        if (&body->object() == &object()) {
            log::error("EnemyScript: ", object().path(), " carries a rigid body of its own; it is left on");
            continue;
        }
        body->object().setActive(false);
    }
    // This must follow the sweep above: rigid bodies in the new clone would otherwise be gathered
    // as placeholders and switched off.
    wearBody();
}

void EnemyScript::wearBody() {
    ItemChange* carrier = ItemChange::Instance.get();
    if (!carrier) carrier = engine().findFirst<ItemChange>();
    if (!carrier) {
        log::error("EnemyScript: no carrier (ItemChange) to dress ", object().path());
        return;
    }
    PlayerController* thrower = engine().findFirst<PlayerController>();
    if (!thrower) log::error("EnemyScript: no thrower (PlayerController); ", object().path(), " faces left");
    // With the thrower at x = -6 and the enemy at x = 4 this is false, so PlayerRight is worn. It
    // is also false when there is no thrower.
    const bool throwerRight = thrower && thrower->object().position().x > object().position().x;
    SceneObject* body = (throwerRight ? carrier->PlayerLeft : carrier->PlayerRight).get();
    if (!body) {
        log::error("EnemyScript: the carrier has no ", throwerRight ? "PlayerLeft" : "PlayerRight", " template");
        return;
    }
    SceneObject& clone = instantiate(*body, Vec3{0, 0, 0}, Quat{1, 0, 0, 0}, &object());
    clone.setLocalPosition({0, 0, 0});
}

void EnemyScript::onLateUpdate() {
    // Clearing the flag first makes one death cost one count, however many hits set it during the
    // same frame.
    if (forCount) {
        forCount = false;
        if (GameManager* gm = gameManager_.get()) gm->BadPeopleInScene -= 1;
    }
    if (!IsDead) return;
    fade();
}

void EnemyScript::fade() {
    PlayerHandler* handler = object().getInChildren<PlayerHandler>();
    if (!handler) return;  // a setup error: counted down, but nothing to fade
    handler->RBOn();
    std::vector<SpriteRenderer*> renderers;
    handler->object().getAllInChildren(renderers);
    for (SpriteRenderer* r : renderers) {
        // The step is taken once per sprite, so more sprites fade faster: with 10 sprites a loses
        // 10/30 per second and reaches 0 after 3 seconds.
        a -= time().deltaTime / kFadeSeconds;
        r->color = {1, 1, 1, a};
        if (r->color.a <= 0) {
            // The first sprite to reach zero ends the fade; with the object off, this method is
            // not run again.
            object().setActive(false);
            for (auto& balloon : connectedbaloons) {
                SceneObject* b = balloon.get();
                if (!b) break;  // popped before: the walk ends here
                destroy(*b);
            }
            return;
        }
    }
}

}  // namespace sy
