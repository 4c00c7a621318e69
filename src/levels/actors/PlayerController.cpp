/*
 * Turns a pointer or game pad drag into a thrown weapon. Both inputs feed TouchBegan, TouchMoved
 * and TouchEnded, which share startPosition, endPosition and length. prepareArrow derives the aim
 * and strength from the two positions, and FireArrow hands over to SetArroMotion, which picks the
 * weapon by the level controller's flags and budgets. The marker circles must be active while a
 * drag is measured, because prepareArrow does nothing without them.
 */
#include "levels/actors/PlayerController.h"

#include <algorithm>
#include <cmath>

#include "levels/GameManager.h"
#include "levels/LevelRules.h"
#include "levels/weapons/BombScript.h"
#include "platform/core/Engine.h"
#include "platform/core/Reflect.h"
#include "platform/input/Input.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/services/Random.h"
#include "shell/ItemChange.h"

namespace sy {

void PlayerController::reflect(TypeBuilder<PlayerController>& t) {
    using P = PlayerController;
    t.field("ArrowPrefab", &P::ArrowPrefab).field("BaloonPrefab", &P::BaloonPrefab).field("Granade", &P::Granade);
    t.field("touchCircleBegin", &P::touchCircleBegin).field("touchCircleEnd", &P::touchCircleEnd);
    t.field("touchesLineRenderer", &P::touchesLineRenderer);
    t.field("startPosition", &P::startPosition).field("endPosition", &P::endPosition).field("length", &P::length);
    t.field("aimObject", &P::aimObject).field("transformForArrow", &P::transformForArrow).field("bowBody", &P::bowBody);
    t.field("TargetRemaining", &P::TargetRemaining).field("Aiming", &P::Aiming).field("ForceShow", &P::ForceShow);
    t.field("gameManager", &P::gameManager).field("head", &P::head).field("pos", &P::pos);
    t.field("stickmanHead", &P::stickmanHead).field("sp", &P::sp).field("ep", &P::ep);
    t.field("Head", &P::Head).field("Chest", &P::Chest).field("Stomch", &P::Stomch).field("Hips", &P::Hips);
    t.field("Leg", &P::Leg).field("Foot", &P::Foot).field("Hand", &P::Hand).field("Elbow", &P::Elbow);
    t.field("Hand1", &P::Hand1).field("Elbow1", &P::Elbow1).field("Leg1", &P::Leg1).field("Foot1", &P::Foot1);
    t.op("prepareArrow", &P::prepareArrow).op("FireArrow", &P::FireArrow);
    t.op("SetArroMotion", &P::SetArroMotion).op("RefreshTouchCircles", &P::RefreshTouchCircles);
}

void PlayerController::onStart() {
    if (SceneObject* end = touchCircleEnd.get()) touchesLineRenderer.reset(end->get<LineRenderer>());
    if (SceneObject* aiming = Aiming.get()) aiming->setActive(false);
    gameManager.reset(engine().findFirst<GameManager>());
    if (!gameManager) log::error("PlayerController: no level controller (GameManager) in ", engine().activeScene().name());

    ItemChange* carrier = ItemChange::Instance.get();
    // The scene is searched when the shared instance is not set.
    if (!carrier) carrier = engine().findFirst<ItemChange>();
    if (!carrier) return;  // a level opened on its own: the template's own look stays
    if (carrier->OneskinPlayer) {
        dress(carrier->PlayerSkin);
    } else if (!carrier->EnemySkins.empty()) {
        dress(carrier->EnemySkins[size_t(random().range(0, int(carrier->EnemySkins.size())))]);
    }
}

void PlayerController::dress(const Skin& skin) {
    // A part without a renderer, or a skin without that sprite, keeps its present look.
    auto give = [](Ref<SpriteRenderer>& r, const AssetRef<Sprite>& s) {
        if (SpriteRenderer* renderer = r.get(); renderer && s) renderer->sprite = s;
    };
    give(Head, skin.Head);
    give(Chest, skin.Chest);
    give(Stomch, skin.Stomch);
    give(Hips, skin.Hips);
    give(Leg, skin.Leg);
    give(Foot, skin.Foot);
    // A skin holds one sprite for each kind of limb part, so the second leg and arm reuse those of
    // the first.
    give(Leg1, skin.Leg);
    give(Foot1, skin.Foot);
    give(Hand, skin.Hand);
    give(Elbow, skin.Elbow);
    give(Hand1, skin.Hand);
    give(Elbow1, skin.Elbow);
}

void PlayerController::onUpdate() {
    sp = startPosition.x;
    ep = endPosition.x;
    if (SceneObject* h = head.get()) {
        Vec3 e = h->localEulerAngles();
        // The drag must go more than 0.5 units left to turn the head: from x = 2 to 1.2 gives 180,
        // from 2 to 1.6 gives 0.
        e.y = (startPosition.x - endPosition.x > 0.5f) ? 180.0f : 0.0f;
        h->setLocalEulerAngles(e);
        stickmanHead = e;
    }
    // The head is updated before this test, so after a loss only the strength bar and the throwing
    // stop.
    if (GameManager* gm = gameManager.get(); gm && gm->GameOver) return;
    if (SceneObject* bar = ForceShow.get()) bar->setLocalScale({length, 1, 1});

    const Input& in = input();
    const Vec2 p = in.pointerPosition();
    const Vec3 screen{p.x, p.y, 0};
    if (in.pointerWentDown() || in.pointerHeld() || in.pointerWentUp()) padDrawing_ = false;  // the pointer wins
    else padThrow();
    if (in.pointerWentDown()) {
        TouchBegan(screen, true);
    } else if (in.pointerHeld()) {
        TouchMoved(screen, true);
    } else if (in.pointerWentUp()) {
        TouchEnded(screen, true);
        // Cleared only after the throw has used them; equal positions also turn the head back to 0
        // on the next frame.
        startPosition = {0, 0};
        endPosition = {0, 0};
    }
}

void PlayerController::padThrow() {
    const Input& in = input();
    if (!padDrawing_) {
        if (!in.padButtonWentDown(PadButton::A)) return;
        padDrawing_ = true;
        const Vec3 from = transformForArrow ? transformForArrow->position() : object().position();
        // The throw point is already in world units, so no screen conversion is asked for.
        TouchBegan({from.x, from.y, 0}, false);
    }
    // A drag of 1 + 5 units is full strength (prepareArrow): the stick's tilt spans that range.
    const Vec2 stick{in.axisRaw("Horizontal"), in.axisRaw("Vertical")};
    // A stick pushed to (1, 1) has length 1.41 and is cut to 1.
    const float tilt = std::min(glm::length(stick), 1.0f);
    // Half tilt gives a reach of 3.5 units, which prepareArrow turns into (3.5 - 1) / 5 = 0.5
    // strength. The test for zero tilt avoids dividing by zero.
    const Vec2 reach = tilt > 0 ? stick / glm::length(stick) * (1 + 5 * tilt) : Vec2{0, 0};
    const Vec3 to{startPosition.x + reach.x, startPosition.y + reach.y, 0};
    if (in.padButtonHeld(PadButton::A)) {
        TouchMoved(to, false);
        return;
    }
    // The release uses the stick as it stands on this frame: if it has already sprung back to the
    // centre, the reach is 0 and nothing is thrown.
    padDrawing_ = false;
    TouchEnded(to, false);
    startPosition = endPosition = {0, 0};
}

Vec3 PlayerController::GetWorldPositionOnPlane(Vec3 screenPosition, float z) {
    Camera* cam = Camera::main();
    if (!cam) return {screenPosition.x, screenPosition.y, z};
    // An orthographic view maps x and y the same at every depth: the ray meets the plane z at
    // the screen point's own x and y.
    Vec3 w = cam->screenToWorld({screenPosition.x, screenPosition.y, 0});
    return {w.x, w.y, z};
}

void PlayerController::TouchBegan(Vec3 point, bool needConvert) {
    const Vec3 w = needConvert ? GetWorldPositionOnPlane(point, 0) : point;
    length = 0;
    startPosition = endPosition = {w.x, w.y};
    if (touchCircleBegin && touchCircleEnd) {
        // The circles have to be on before prepareArrow runs, since it returns early while they
        // are hidden.
        touchCircleBegin->setActive(true);
        touchCircleEnd->setActive(true);
    }
    prepareArrow();
}

void PlayerController::TouchMoved(Vec3 point, bool needConvert) {
    const Vec3 w = needConvert ? GetWorldPositionOnPlane(point, 0) : point;
    endPosition = {w.x, w.y};
    if (bowBody && transformForArrow) bowBody->setRotation(transformForArrow->rotation());
    prepareArrow();
}

void PlayerController::TouchEnded(Vec3 point, bool needConvert) {
    const Vec3 w = needConvert ? GetWorldPositionOnPlane(point, 0) : point;
    endPosition = {w.x, w.y};
    // The order matters: the last point sets the final strength, FireArrow spends it, and only
    // then may the circles be hidden.
    prepareArrow();
    FireArrow();
    if (touchCircleBegin && touchCircleEnd) {
        touchCircleBegin->setActive(false);
        touchCircleEnd->setActive(false);
    }
}

bool PlayerController::markersShown() const {
    return touchCircleBegin && touchCircleEnd && touchCircleBegin->activeSelf() && touchCircleEnd->activeSelf();
}

float PlayerController::normalizeAngle(float angle) {
    if (!std::isfinite(angle)) return 0;
    // fmod keeps the sign of its input, so -450 becomes -90 here and 270 after the correction
    // below.
    float a = std::fmod(angle, 360.0f);
    if (a < 0) a += 360.0f;
    return a;
}

void PlayerController::prepareArrow() {
    if (!markersShown()) return;
    RefreshTouchCircles();
    const Vec2 d = endPosition - startPosition;
    const float angle = normalizeAngle(std::atan2(d.y, d.x) * 57.29578f);
    // The first unit of the drag is a dead zone and the next five fill the range: a drag of (3, 4)
    // is 5 long and gives 0.8.
    const float strength = std::clamp(std::max(glm::length(d) - 1.0f, 0.0f) / 5.0f, 0.0f, 1.0f);
    if (object().localScale().x > 0) {
        if (aimObject) aimObject->setLocalEulerAngles({0, 0, std::clamp(angle, 0.0f, 360.0f)});
        length = strength;
    } else if (angle >= 120 && angle <= 180) {
        if (aimObject) aimObject->setLocalEulerAngles({0, 0, angle - 180});
        length = strength;
    }
    if (Aiming) Aiming->setActive(true);
}

void PlayerController::RefreshTouchCircles() {
    if (!touchCircleBegin || !touchCircleEnd || !touchesLineRenderer) return;
    touchCircleBegin->setPosition({startPosition.x, startPosition.y, 0});
    touchCircleEnd->setPosition({endPosition.x, endPosition.y, 0});
}

void PlayerController::FireArrow() {
    // The throw comes before the resets below, because throwOne still reads length and the throw
    // point's rotation.
    if (static_cast<double>(length) >= kMinStrength) SetArroMotion();
    if (aimObject) aimObject->setLocalEulerAngles({0, 0, 0});
    length = 0;
    if (Aiming) Aiming->setActive(false);
    playLevelSound(LevelSound::Shoot);
}

// Spawns one weapon at the throw point and pushes it along its own z rotation. The result is
// nullptr only when the template is missing, which lets the caller keep the budget unspent.
SceneObject* PlayerController::throwOne(const Ref<SceneObject>& prefab, float scale, float forceFactor) {
    SceneObject* source = prefab.get();
    if (!source) {
        log::error("PlayerController: a weapon template is missing on ", object().path());
        return nullptr;
    }
    SceneObject& clone = instantiate(*source, Vec3{0, 0, 0}, Quat{1, 0, 0, 0});
    if (SceneObject* point = transformForArrow.get()) {
        clone.setPosition(point->position());
        clone.setRotation(point->rotation());
    } else {
        clone.setPosition(object().position());
    }
    clone.setLocalScale({scale, scale, scale});
    float theta = clone.eulerAngles().z;
    // Turning by half a circle reverses the push for a mirrored thrower: 30 degrees becomes -150,
    // so x is negative.
    if (object().localScale().x < 0) theta -= 180;
    const float rad = glm::radians(theta);
    // At strength 0.5 a factor of 2 gives a force of 0.5 * 1200 * 2 = 1200, while the knife's
    // factor of 0.1 gives 60.
    const Vec2 force = Vec2{std::cos(rad), std::sin(rad)} * length * kThrowForce * forceFactor;
    if (RigidBody* body = clone.get<RigidBody>()) body->addForce(force, ForceMode::Force);
    return &clone;
}

// A weapon needs both its selection flag and at least one unit left. A selected weapon that has
// run out throws nothing, and a unit is taken only after throwOne has made the clone.
void PlayerController::SetArroMotion() {
    GameManager* gm = gameManager.get();
    if (!gm) return;
    if (gm->IsKnife && gm->KnifeOfLevel >= 1) {
        // The knife keeps the thrower's size; a mirrored thrower's negative y would turn it over.
        if (throwOne(ArrowPrefab, std::abs(object().localScale().y), 0.1f)) gm->KnifeOfLevel -= 1;
    } else if (gm->IsBaloon && gm->BaloonOfLevel >= 1) {
        if (throwOne(BaloonPrefab, 0.4f, 2.0f)) gm->BaloonOfLevel -= 1;
    } else if (gm->IsBomb && gm->BombOfLevel >= 1) {
        if (SceneObject* bomb = throwOne(Granade, 0.8f, 2.0f)) {
            // The bomb is handed to the level controller in the same call that lowers the budget,
            // so the HUD never sees the last bomb spent but not yet listed.
            if (BombScript* script = bomb->get<BombScript>()) gm->bombs.emplace_back(script);
            gm->BombOfLevel -= 1;
        }
    }
}

}  // namespace sy
