// The finger modes' screen: the face with its start and game-over animations, the finger hint
// and the three score labels. At the end of a run it stores the last and best score and pays
// the score into the coins. The blood on the hurt face shows at death as the gore setting says
// (fully, half faded, or not at all); it is looks only, so nothing else of the run depends on it.
#pragma once

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace sy {

template <class>
class TypeBuilder;
class Animation;
class UiText;

class UIManager : public Behaviour {
public:
    // The scene's UI manager; a weak reference, so a reload of the scene gets a fresh one.
    static inline Ref<UIManager> Instance;

    Ref<Animation> faceAnim;  // clips "start_game_effect" and "game_over_effect"
    Ref<SceneObject> mouth;
    Ref<SceneObject> hurt;    // the hurt face shown at death
    Ref<SceneObject> blood;
    Ref<SceneObject> finger2nd;  // the finger hint, hidden when a run begins
    Ref<UiText> scoreInGameText;
    Ref<UiText> currentScoreText;  // coins before the run, the run's score after it, then "$"
    Ref<UiText> bestScoreText;

    static void reflect(TypeBuilder<UIManager>& t);

    void onCreate() override;
    void onStart() override;

    // Called by the players when the run ends.
    void Die();
    // Bound in the scene: hides the mouth and plays the start face.
    void StartGame();

    // A stored score as the labels show it: a whole number without decimals.
    static std::string scoreText(float score);

    static constexpr float kGameOverFaceDelay = 0.8f;

private:
    void ScoreTexts();
    Routine GameOverFace();
    void showBlood();

    float bloodAlpha_ = 1;  // the blood image's alpha as the scene has it
};

}  // namespace sy
