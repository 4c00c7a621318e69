// The level HUD: weapon selection, the counts of what is left, the enemies still alive, the
// coin balance and the level number; and the level's flow. Every frame it evaluates the two
// rules that end an attempt (out of weapons: the game-over step 2 s later; every enemy dead:
// the win step 1 s later), and its panels pause, resume, restart, go home, go to the next level
// or skip a lost level with a rewarded video.
#pragma once

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace sy {

template <class>
class TypeBuilder;
class GameManager;
class UiText;
class UiImage;

class InGameUI : public Behaviour {
public:
    Ref<UiText> LevelNO;            // the level number, fading out after the start
    Ref<SceneObject> LevelModeHUD;  // the play panel
    Ref<SceneObject> GameOverUi;    // the loss panel
    Ref<SceneObject> GameWonUi;     // the win panel
    Ref<SceneObject> PauseUi;
    Ref<UiText> ScoreText;          // enemies still alive
    Ref<UiText> Coins;              // the balance at the level's start
    Ref<UiText> KnifeCount;
    Ref<UiText> BaloonCount;
    Ref<UiText> BombCount;
    Ref<GameManager> gameManager;
    float x = 1;                    // alpha of the level number
    Ref<SceneObject> selectedknife;
    Ref<SceneObject> selectedbaloon;
    Ref<SceneObject> selectedbomb;
    Ref<UiImage> iconimg1;
    Ref<UiImage> iconimg2;

    static constexpr float kWinDelay = 1;       // seconds from the last kill to the win step
    static constexpr float kGameOverDelay = 2;  // seconds from the last weapon to the game-over step

    static void reflect(TypeBuilder<InGameUI>& t);

    void onCreate() override;
    void onStart() override;
    void onUpdate() override;

    void ArrowButton();
    void BombButton();
    void BaloonButton();
    void PauseButton();
    void Resume();
    void HomeButton();
    void Restart();
    void NextLevel();
    void PlayRewardVideo();
    void OnCompleteRewardedAdToEarnCoins(bool completed, const std::string& advertiser);
    void Active();    // the win step
    void Gameover();  // the game-over step
    void OpenUrl() {}
    void MoreGames1() {}
    void MoreGames2() {}
    void MoreGames3() {}

    // The scene "next" opens from this build position: the following level, or the menu when
    // what follows in the build list is not a level.
    static std::string nextSceneAfter(int buildIndex);
    // What the win panel's title and next button read on the last level.
    static constexpr const char* kLastLevelTitle = "GAME COMPLETE";
    static constexpr const char* kLastLevelNext = "MENU";

private:
    void select(bool knife, bool baloon, bool bomb);
    void showWin();
    static bool shown(const Ref<SceneObject>& panel);
    static void setShown(const Ref<SceneObject>& panel, bool on);
    // A scene change is on its way: later presses of next, home and restart are ignored.
    bool leaving_ = false;
};

}  // namespace sy
