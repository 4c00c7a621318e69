// The main menu: the panels of the first scene (menu, level selection, exit confirmation,
// loading) and the buttons that open every other scene.
#pragma once

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace sy {

template <class>
class TypeBuilder;

class MainMenu : public Behaviour {
public:
    Ref<SceneObject> MenuUi;
    Ref<SceneObject> LevelSelectionUi;
    Ref<SceneObject> ExitUI;
    Ref<SceneObject> Loading;
    // The maker's page in the application store, opened by the more-games button (scene data).
    std::string MoreGamesUrl = "https://stickyard.example/games";

    static void reflect(TypeBuilder<MainMenu>& t);

    void onCreate() override;

    void PlayButton();
    void ShopButton();
    void ShopBackButton();
    void MoreButton();
    void ExitButton();
    void ExitYes();
    void ExitNo();
    void LevelBackButton();
    void FlyMod();
    void CrushMod();
    // Map is counted from 1.
    void FreeToPlay(int Map);

    static constexpr const char* kSandboxScene = "Main";
    static constexpr const char* kFlyModScene = "FlyMod";
    static constexpr const char* kCrushModScene = "Crush Mod";

private:
    void openFingerMode(const std::string& scene);
};

}  // namespace sy
