/*
 * Drives the level HUD and decides when an attempt ends. onUpdate copies the level controller's
 * numbers into the labels and schedules Gameover or Active when a rule holds; both steps check the
 * panels again when they run, so repeated calls are harmless. The weapon buttons write the
 * selection flags that the thrower reads. The panel buttons change the clock or load a scene, with
 * leaving_ letting only the first scene change through.
 */
#include "levels/flow/InGameUI.h"

#include <algorithm>

#include "levels/GameManager.h"
#include "platform/core/BuildList.h"
#include "platform/core/Engine.h"
#include "platform/core/Reflect.h"
#include "platform/services/Settings.h"
#include "platform/services/ads/Advertising.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "shell/EasyAds.h"
#include "shell/StoredKeys.h"

namespace sy {

void InGameUI::reflect(TypeBuilder<InGameUI>& t) {
    t.field("LevelNO", &InGameUI::LevelNO).field("LevelModeHUD", &InGameUI::LevelModeHUD);
    t.field("GameOverUi", &InGameUI::GameOverUi).field("GameWonUi", &InGameUI::GameWonUi);
    t.field("PauseUi", &InGameUI::PauseUi).field("ScoreText", &InGameUI::ScoreText);
    t.field("Coins", &InGameUI::Coins).field("KnifeCount", &InGameUI::KnifeCount);
    t.field("BaloonCount", &InGameUI::BaloonCount).field("BombCount", &InGameUI::BombCount);
    t.field("gameManager", &InGameUI::gameManager).field("x", &InGameUI::x);
    t.field("selectedknife", &InGameUI::selectedknife).field("selectedbaloon", &InGameUI::selectedbaloon);
    t.field("selectedbomb", &InGameUI::selectedbomb);
    t.field("iconimg1", &InGameUI::iconimg1).field("iconimg2", &InGameUI::iconimg2);
    t.op("ArrowButton", &InGameUI::ArrowButton).op("BombButton", &InGameUI::BombButton);
    t.op("BaloonButton", &InGameUI::BaloonButton).op("PauseButton", &InGameUI::PauseButton);
    t.op("Resume", &InGameUI::Resume).op("HomeButton", &InGameUI::HomeButton);
    t.op("Restart", &InGameUI::Restart).op("NextLevel", &InGameUI::NextLevel);
    t.op("PlayRewardVideo", &InGameUI::PlayRewardVideo);
    t.op("Active", &InGameUI::Active).op("Gameover", &InGameUI::Gameover);
    t.op("OpenUrl", &InGameUI::OpenUrl).op("MoreGames1", &InGameUI::MoreGames1);
    t.op("MoreGames2", &InGameUI::MoreGames2).op("MoreGames3", &InGameUI::MoreGames3);
}

// A missing panel counts as hidden.
bool InGameUI::shown(const Ref<SceneObject>& panel) { return panel && panel->activeSelf(); }

void InGameUI::setShown(const Ref<SceneObject>& panel, bool on) {
    if (SceneObject* p = panel.get()) p->setActive(on);
}

void InGameUI::onCreate() {
    setShown(LevelModeHUD, true);
    setShown(GameOverUi, false);
    setShown(PauseUi, false);
    setShown(GameWonUi, false);
    gameManager.reset(engine().findFirst<GameManager>());
    if (!gameManager) log::error("InGameUI: no level controller (GameManager) in ", engine().activeScene().name());
}

void InGameUI::onStart() {
    // The first weapon with stock is selected, in the order knife, bomb, balloon. With no stock at
    // all the selection is left alone.
    if (GameManager* gm = gameManager.get()) {
        if (gm->KnifeOfLevel > 0)
            ArrowButton();
        else if (gm->BombOfLevel > 0)
            BombButton();
        else if (gm->BaloonOfLevel > 0)
            BaloonButton();
    }
    if (UiText* label = Coins.get()) label->setText(std::to_string(settings().getInt(keys::Coins)));
}

void InGameUI::onUpdate() {
    GameManager* gm = gameManager.get();
    if (!gm) return;
    if (UiText* l = KnifeCount.get()) l->setText(std::to_string(gm->KnifeOfLevel));
    if (UiText* l = BombCount.get()) l->setText(std::to_string(gm->BombOfLevel));
    if (UiText* l = BaloonCount.get()) l->setText(std::to_string(gm->BaloonOfLevel));

    if (x < 0.1f) x = 0;
    // Each frame removes a share of x equal to the frame time, so the number fades quickly at
    // first and then slowly. It falls below 0.1 after about 2.3 seconds, where the line above cuts
    // it to 0. The clamp keeps a frame longer than one second from making x negative.
    x += (0 - x) * std::clamp(time().deltaTime, 0.0f, 1.0f);
    if (UiText* l = LevelNO.get()) {
        l->color = {1, 1, 1, x};
        l->setText(std::to_string(engine().activeScene().buildIndex()));
    }
    if (UiText* l = ScoreText.get()) l->setText(std::to_string(gm->BadPeopleInScene));

    // Both rules ask again on every frame they hold; the steps change nothing after their first
    // run, so the step simply runs from the moment the rule has held for its delay.
    if (gm->KnifeOfLevel == 0 && gm->BaloonOfLevel == 0 && gm->BombOfLevel == 0 && gm->pendingBombs() == 0)
        invoke(&InGameUI::Gameover, kGameOverDelay);
    // A recorded loss or a visible end panel stops new requests, but a win step already scheduled
    // can still run.
    if (!gm->GameOver && gm->BadPeopleInScene <= 0 && !shown(GameWonUi) && !shown(GameOverUi))
        invoke(&InGameUI::Active, kWinDelay);
}

// The three flags are written together, so choosing one weapon always drops the others, and the
// highlights follow the same values.
void InGameUI::select(bool knife, bool baloon, bool bomb) {
    if (GameManager* gm = gameManager.get()) {
        gm->IsKnife = knife;
        gm->IsBaloon = baloon;
        gm->IsBomb = bomb;
    }
    setShown(selectedknife, knife);
    setShown(selectedbaloon, baloon);
    setShown(selectedbomb, bomb);
}

void InGameUI::ArrowButton() { select(true, false, false); }
void InGameUI::BaloonButton() { select(false, true, false); }
void InGameUI::BombButton() { select(false, false, true); }

void InGameUI::showWin() {
    // A kill that lands after the loss panel went up wins after all: the loss panel goes, so
    // the two are never shown together.
    setShown(GameOverUi, false);
    setShown(GameWonUi, true);
    // This flag also makes the level's hint overlay switch itself off.
    if (GameManager* gm = gameManager.get()) gm->gamewin = true;
    // After the last level the next button goes to the menu (see nextSceneAfter): the panel
    // says so, and that the game is done, instead of promising another level.
    if (keys::levelNumber(nextSceneAfter(engine().activeScene().buildIndex())) < 0)
        if (SceneObject* won = GameWonUi.get()) {
            if (SceneObject* o = won->findChild("Card/Title"))
                if (UiText* title = o->get<UiText>()) title->setText(kLastLevelTitle);
            if (SceneObject* o = won->findChild("Card/Next/Label"))
                if (UiText* label = o->get<UiText>()) label->setText(kLastLevelNext);
        }
}

void InGameUI::Active() {
    if (shown(GameWonUi)) return;
    showWin();
}

void InGameUI::Gameover() {
    GameManager* gm = gameManager.get();
    if (!gm) return;
    // The enemies are counted now, not when the step was scheduled: if the last one died during
    // the 2 second delay, the code below shows the win instead.
    if (gm->BadPeopleInScene > 0) {
        // onUpdate keeps asking for this step, so without this return the stored counter would
        // advance and the advert would be requested again and again.
        if (shown(GameOverUi) || shown(GameWonUi)) return;
        setShown(GameOverUi, true);
        keys::advanceAlternating(keys::Fail);
        gm->GameOver = true;
        if (EasyAds* ads = EasyAds::instance.get()) ads->ShowInterstitial();
        return;
    }
    if (shown(GameWonUi)) return;
    showWin();
}

void InGameUI::PauseButton() {
    // Time stays stopped until Resume, HomeButton or Restart sets the scale back to 1; the last
    // two do so before they load, so the next scene does not start frozen.
    engine().clock().timeScale = 0;
    setShown(LevelModeHUD, false);
    setShown(PauseUi, true);
    if (EasyAds* ads = EasyAds::instance.get()) ads->ShowInterstitial();
}

void InGameUI::Resume() {
    engine().clock().timeScale = 1;
    setShown(LevelModeHUD, true);
    setShown(PauseUi, false);
}

void InGameUI::HomeButton() {
    // The flag is never cleared here, so a second press, or a press of another leaving button,
    // cannot ask for a second load.
    if (leaving_) return;
    leaving_ = true;
    engine().clock().timeScale = 1;
    engine().loadScene("MainMenu");
}

void InGameUI::Restart() {
    if (leaving_) return;
    leaving_ = true;
    engine().clock().timeScale = 1;
    engine().loadScene(engine().activeScene().name());
}

std::string InGameUI::nextSceneAfter(int buildIndex) {
    const BuildList* list = engine().buildList();
    // In a list of 12 scenes, position 11 has no successor (12 < 12 is false), so the menu is
    // returned. A following scene that is not a level gives the same result.
    if (list && buildIndex + 1 < list->size()) {
        const std::string& next = list->nameAt(buildIndex + 1);
        if (keys::levelNumber(next) >= 0) return next;
    }
    return "MainMenu";
}

void InGameUI::NextLevel() {
    if (leaving_) return;
    leaving_ = true;
    engine().loadScene(nextSceneAfter(engine().activeScene().buildIndex()), true);
    keys::advanceAlternating(keys::Next);
}

void InGameUI::PlayRewardVideo() {
    // With no video ready the press changes nothing and the panels stay as they are.
    if (!advertising().isRewardedVideoReady()) return;
    // The video may end after this HUD is gone (a load asked for under the advert), so the
    // callback holds it weakly.
    Ref<InGameUI> self(this);
    advertising().showRewardedVideo([self](bool completed, const std::string& advertiser) {
        if (InGameUI* hud = self.get()) hud->OnCompleteRewardedAdToEarnCoins(completed, advertiser);
    });
    showWin();
}

void InGameUI::OnCompleteRewardedAdToEarnCoins(bool, const std::string&) { showWin(); }

}  // namespace sy
