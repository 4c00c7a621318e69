/*
 * Takes a run from armed to over. While Play is set and the run is not over, each frame reads the
 * pointer and the UI under it; the first such frame sets m_fingerOnScreen and either begins the
 * run or leaves that to the hold check. With that flag set and the state at PLAY, a frame calls
 * runFrame, then scoring, then spawning. GameBegin acts only in START and Die only in PLAY.
 */
#include "finger/FingerPlayer.h"

#include "finger/GameController.h"
#include "finger/UIManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/render/animation/Animation.h"
#include "platform/ui/UiGraphic.h"
#include "platform/ui/UiSystem.h"
#include "shell/EasyAds.h"

namespace sy {

void FingerPlayer::onStart() {
    pointer = input().pointerPosition();
    raycastResult.clear();
}

void FingerPlayer::onUpdate() {
    GameController* controller = GameController::Instance.get();
    if (!controller) return;
    if (Play && controller->GameState() != GAMESTATE::OVER) {
        pointer = input().pointerPosition();
        raycastResult.clear();
        for (UiGraphic* g : uiElementsUnder(pointer)) raycastResult.emplace_back(g);
        if (!m_fingerOnScreen) {
            m_fingerOnScreen = true;
            if (!raycastResult.empty()) {
                // The finger rests on the UI: the hold check begins the run.
                if (UIManager* ui = UIManager::Instance.get()) {
                    if (SceneObject* mouth = ui->mouth.get()) mouth->setActive(false);
                    if (Animation* face = ui->faceAnim.get()) face->play("start_game_effect");
                }
            } else {
                GameBegin();
            }
        }
    }
    // Tested apart from the block above, so a run begun there gets its first score and spawn calls
    // in the same frame.
    if (m_fingerOnScreen && controller->GameState() == GAMESTATE::PLAY) {
        runFrame(*controller);
        // runFrame may have ended the run.
        if (controller->GameState() != GAMESTATE::PLAY) return;
        controller->CalculateScore();
        controller->SpawnEnemy();
    }
}

void FingerPlayer::GameBegin() {
    GameController* controller = GameController::Instance.get();
    if (!controller || controller->GameState() != GAMESTATE::START) return;
    if (AudioSource* music = controller->soundPlay.get(); music && !music->isPlaying()) music->play();
    if (UIManager* ui = UIManager::Instance.get())
        if (SceneObject* hint = ui->finger2nd.get(); hint && hint->activeSelf()) hint->setActive(false);
    controller->SetGameState(GAMESTATE::PLAY);
    // Makes the controller's next SpawnEnemy place the opening groups instead of drawing one at
    // random.
    controller->SetGameJustStarted(true);
    onGameBegin();
}

void FingerPlayer::Die() {
    GameController* controller = GameController::Instance.get();
    // A second count-down would pay the score into the coins again and show another advert.
    if (!controller || controller->GameState() != GAMESTATE::PLAY) return;
    m_fingerOnScreen = false;
    AudioSource* death = controller->soundDie.get();
    // While the death sound is already playing, neither sound is touched; with no death source the
    // music still stops.
    if (!death || !death->isPlaying()) {
        if (AudioSource* music = controller->soundPlay.get()) music->stop();
        if (death) death->play();
    }
    // The state changes before the advert and the game-over UI, so a call to Die from either would
    // return at the check above.
    controller->SetGameState(GAMESTATE::OVER);
    if (EasyAds* ads = EasyAds::instance.get()) ads->ShowInterstitial();
    if (UIManager* ui = UIManager::Instance.get()) ui->Die();
}

}  // namespace sy
