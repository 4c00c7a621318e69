/*
 * Runs the finger modes' face, blood and score labels. StartGame sets the face for play; Die shows
 * the hurt face, settles the score and starts a routine that later swaps in the game-over face.
 * Scores pass through the stored settings, which the labels read back, while the run's own score
 * comes from GameController.
 */
#include "finger/UIManager.h"

#include <cmath>
#include <cstdio>

#include "finger/ConstantsDask.h"
#include "finger/GameController.h"
#include "platform/core/Engine.h"
#include "platform/core/Reflect.h"
#include "platform/render/animation/Animation.h"
#include "platform/services/DisplaySettings.h"
#include "platform/services/Settings.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "shell/StoredKeys.h"

namespace sy {

void UIManager::reflect(TypeBuilder<UIManager>& t) {
    t.field("faceAnim", &UIManager::faceAnim).field("mouth", &UIManager::mouth);
    t.field("hurt", &UIManager::hurt).field("blood", &UIManager::blood).field("finger2nd", &UIManager::finger2nd);
    t.field("scoreInGameText", &UIManager::scoreInGameText);
    t.field("currentScoreText", &UIManager::currentScoreText).field("bestScoreText", &UIManager::bestScoreText);
    t.op("Die", &UIManager::Die).op("StartGame", &UIManager::StartGame);
}

void UIManager::onCreate() { claimSingleInstance(Instance, *this); }

// Saves the blood image's own alpha before any death changes it. showBlood scales from this saved
// value, so repeated deaths don't fade the image further each time.
void UIManager::onStart() {
    if (SceneObject* b = blood.get())
        if (const UiImage* image = b->get<UiImage>()) bloodAlpha_ = image->color.a;
    if (UiText* coins = currentScoreText.get()) coins->setText(std::to_string(settings().getInt(keys::Coins)) + "$");
    if (UiText* best = bestScoreText.get())
        best->setText("Best: " + scoreText(settings().getFloat(ConstantsDask::BEST_SCORE)));
}

std::string UIManager::scoreText(float score) {
    // NaN or infinity would print as text such as "nan", so it is shown as 0.
    if (!std::isfinite(score)) return "0";
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.0f", static_cast<double>(score));
    return buf;
}

void UIManager::Die() {
    if (SceneObject* face = hurt.get()) face->setActive(true);
    showBlood();
    ScoreTexts();
    startRoutine(GameOverFace());
}

void UIManager::StartGame() {
    if (SceneObject* m = mouth.get()) m->setActive(false);
    if (Animation* face = faceAnim.get()) face->play("start_game_effect");
}

// The score counts only if the controller is already in OVER when Die is called. In any other
// state, or without a controller, 0 is stored as the last score and 0 is paid into the coins.
void UIManager::ScoreTexts() {
    int score = 0;
    if (GameController* controller = GameController::Instance.get();
        controller && controller->GameState() == GAMESTATE::OVER)
        score = controller->Score();
    Settings& stored = settings();
    // Both keys hold floats: an int written here would make every later float read return 0.
    stored.setFloat(ConstantsDask::LAST_SCORE, static_cast<float>(score));
    // Only a strictly higher score replaces the best one; a tie writes nothing.
    if (static_cast<float>(score) > stored.getFloat(ConstantsDask::BEST_SCORE))
        stored.setFloat(ConstantsDask::BEST_SCORE, static_cast<float>(score));
    if (UiText* last = currentScoreText.get()) last->setText(scoreText(stored.getFloat(ConstantsDask::LAST_SCORE)) + "$");
    if (UiText* best = bestScoreText.get())
        best->setText("Best Score: " + scoreText(stored.getFloat(ConstantsDask::BEST_SCORE)));
    keys::addCoins(score);
}

void UIManager::showBlood() {
    SceneObject* b = blood.get();
    if (!b) return;
    // The look factor scales the saved alpha: 0.8 with a factor of 0.5 gives 0.4. A factor of 0
    // switches the object off altogether.
    const float look = bloodOverlayLook(goreLevel());
    if (UiImage* image = b->get<UiImage>()) image->color.a = bloodAlpha_ * look;
    b->setActive(look > 0);
}

Routine UIManager::GameOverFace() {
    // The hurt face stays up for this delay. The references are looked up only after the wait, so
    // an object that went away meanwhile is skipped.
    co_await waitSeconds(kGameOverFaceDelay);
    if (SceneObject* face = hurt.get()) face->setActive(false);
    if (SceneObject* b = blood.get()) b->setActive(false);
    if (SceneObject* m = mouth.get()) m->setActive(true);
    if (Animation* anim = faceAnim.get()) anim->play("game_over_effect");
}

}  // namespace sy
