/*
 * Moves its object each frame of play and then recycles it by tag. The speed is read from
 * GameController every frame, so a change there takes effect on the next update, and outside PLAY
 * nothing moves or is recycled.
 */
#include "finger/RunDown.h"

#include "finger/GameController.h"
#include "platform/core/Engine.h"
#include "platform/core/Reflect.h"

namespace sy {

void RunDown::reflect(TypeBuilder<RunDown>&) {}

void RunDown::onUpdate() {
    GameController* controller = GameController::Instance.get();
    if (!controller || controller->GameState() != GAMESTATE::PLAY) return;
    object().translate({0, -controller->SpeedRunDown() * time().deltaTime, 0}, Space::Self);
    ResetPosition();
}

RunDown::Rule RunDown::ruleFor(const SceneObject& o) {
    const std::string& tag = o.tag();
    if (tag == "Group1" || tag == "Group2") return {Recycle::Park, -8.5f, 8.5f};
    if (tag == "Group3") return {Recycle::Park, -13.5f, 8.5f};
    if (tag == "Group4" || tag == "Group5" || tag == "Group7") return {Recycle::Park, -9.5f, 9};
    if (tag == "Group8") return {Recycle::Park, -11.5f, 11.5f};
    if (tag == "Group6" || tag == "Group9" || tag == "Group10") return {Recycle::Park, -13.5f, 13};
    if (tag == "FinishLine") return {Recycle::Park, -7, 7};
    if (tag == "Floor") return {Recycle::Floor, -17, 0};
    // Any other tag gets Recycle::None, so such an object scrolls on without being recycled.
    return {};
}

void RunDown::ResetPosition() {
    SceneObject& o = object();
    const Rule rule = ruleFor(o);
    if (rule.action == Recycle::None || o.position().y > rule.depth) return;
    if (rule.action == Recycle::Floor) {
        Vec3 p = o.localPosition();
        // Adding to the current position keeps the overshoot: with a local scale of 17, a tile at
        // local y -17.2 lands at 16.8, not 17, so the spacing between tiles holds.
        p.y += 2 * o.localScale().y;
        o.setLocalPosition(p);
        return;
    }
    o.setActive(false);
    o.setPosition({0, rule.parkHeight, 0});
}

}  // namespace sy
