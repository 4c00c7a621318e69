/*
 * Passes the finger modes' button presses to whichever player the scene holds: a PlayerControl if
 * there is one, else a PlayerFall. StartGame arms that player and, for PlayerFall, sets the
 * ragdoll count. CheckHold begins the run only after the player has noted the finger, and kill
 * counts down until the run ends.
 */
#include "finger/EventScript.h"

#include "finger/GameController.h"
#include "finger/PlayerControl.h"
#include "finger/PlayerFall.h"
#include "platform/core/Engine.h"
#include "platform/core/Reflect.h"
#include "platform/services/AppServices.h"
#include "shell/EasyAds.h"

namespace sy {
namespace {
// The PlayerFall the start button armed, else the first one.
PlayerFall* armedFall() {
    PlayerFall* first = nullptr;
    for (PlayerFall* p : engine().findAll<PlayerFall>()) {
        if (p->Play) return p;
        if (!first) first = p;
    }
    return first;
}
}  // namespace

void EventScript::reflect(TypeBuilder<EventScript>& t) {
    t.field("TotalRegdoll", &EventScript::TotalRegdoll);
    t.op("StartGame", &EventScript::StartGame).op("CheckHold", &EventScript::CheckHold);
    t.op("ResetGame", &EventScript::ResetGame).op("Back", &EventScript::Back).op("kill", &EventScript::kill);
}

void EventScript::onStart() {
    if (EasyAds* ads = EasyAds::instance.get()) ads->showBanner();
}

void EventScript::StartGame() {
    if (PlayerControl* player = engine().findFirst<PlayerControl>()) {
        player->Play = true;
        return;
    }
    const std::vector<PlayerFall*> falls = engine().findAll<PlayerFall>();
    if (falls.empty()) return;
    falls.front()->Play = true;
    // Counts all the PlayerFall objects although only the first is armed: with three of them,
    // three chests must wear out before the run ends.
    TotalRegdoll = static_cast<int>(falls.size());
}

void EventScript::CheckHold() {
    if (engine().findFirst<PlayerControl>()) {
        if (PlayerControl* player = PlayerControl::Instance.get(); player && player->FingerOnScreen()) player->GameBegin();
        return;
    }
    if (PlayerFall* fall = armedFall(); fall && fall->FingerOnScreen()) fall->GameBegin();
}

// Loading the active scene again by its own index restarts whichever mode is being played.
void EventScript::ResetGame() { engine().loadScene(engine().activeScene().buildIndex()); }

void EventScript::Back() {
    if (EasyAds* ads = EasyAds::instance.get()) ads->hideBanner();
    appServices().setOrientation(ScreenOrientation::LandscapeLeft);
    engine().loadScene(0);
}

void EventScript::kill() {
    // Only a running game counts: a chest worn out before the start would end a run that never
    // began, and one after the end would end it again.
    GameController* controller = GameController::Instance.get();
    if (!controller || controller->GameState() != GAMESTATE::PLAY || TotalRegdoll <= 0) return;
    // From 2, the first worn-out chest leaves 1 and the run goes on; the second leaves 0 and ends
    // it.
    TotalRegdoll -= 1;
    if (TotalRegdoll <= 0)
        if (PlayerFall* fall = armedFall()) fall->Die();
}

}  // namespace sy
