/*
 * Switches the panels of the menu scene and starts the scenes reached from it. The panel buttons
 * flip active flags through a helper that skips unset references. The finger modes check that
 * their scene can open before they touch the banner or the orientation, and the sandbox needs its
 * map number on a carrier object before its scene is requested.
 */
#include "shell/menu/MainMenu.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Reflect.h"
#include "platform/services/AppServices.h"
#include "platform/services/ads/Advertising.h"
#include "platform/ui/Notice.h"
#include "shell/ItemChange.h"
#include "shell/menu/SceneFlow.h"

namespace sy {
namespace {
void show(Ref<SceneObject>& panel, bool on) {
    if (panel) panel->setActive(on);
}
}  // namespace

void MainMenu::reflect(TypeBuilder<MainMenu>& t) {
    t.field("MenuUi", &MainMenu::MenuUi).field("LevelSelectionUi", &MainMenu::LevelSelectionUi);
    t.field("ExitUI", &MainMenu::ExitUI).field("Loading", &MainMenu::Loading);
    t.field("MoreGamesUrl", &MainMenu::MoreGamesUrl);
    t.op("PlayButton", &MainMenu::PlayButton).op("ShopButton", &MainMenu::ShopButton);
    t.op("ShopBackButton", &MainMenu::ShopBackButton).op("MoreButton", &MainMenu::MoreButton);
    t.op("ExitButton", &MainMenu::ExitButton).op("ExitYes", &MainMenu::ExitYes).op("ExitNo", &MainMenu::ExitNo);
    t.op("LevelBackButton", &MainMenu::LevelBackButton);
    t.op("FlyMod", &MainMenu::FlyMod).op("CrushMod", &MainMenu::CrushMod);
    t.op("FreeToPlay", &MainMenu::FreeToPlay);
}

// Sets all four panels, so the menu starts the same way whichever of them the scene data left
// active.
void MainMenu::onCreate() {
    show(MenuUi, true);
    show(ExitUI, false);
    show(Loading, false);
    show(LevelSelectionUi, false);
}

void MainMenu::PlayButton() {
    show(MenuUi, false);
    show(LevelSelectionUi, true);
    advertising().showBanner(BannerPosition::Top, BannerType::Smart);
}

void MainMenu::ShopButton() { show(MenuUi, false); }

void MainMenu::ShopBackButton() { show(MenuUi, true); }

void MainMenu::MoreButton() { appServices().openUrl(MoreGamesUrl); }

void MainMenu::ExitButton() {
    show(ExitUI, true);
    show(MenuUi, false);
}

void MainMenu::ExitYes() { appServices().requestQuit(); }

void MainMenu::ExitNo() {
    show(MenuUi, true);
    show(ExitUI, false);
}

void MainMenu::LevelBackButton() {
    show(MenuUi, true);
    show(LevelSelectionUi, false);
}

void MainMenu::FlyMod() { openFingerMode(kFlyModScene); }

void MainMenu::CrushMod() { openFingerMode(kCrushModScene); }

void MainMenu::openFingerMode(const std::string& scene) {
    // Checked first: turning the screen to portrait for a scene that never opens would leave the
    // landscape menu sideways.
    if (!sceneAvailable(scene)) {
        log::error("scene '", scene, "' is not in this build; the menu stays");
        ui::showNotice(cannotOpenNotice(scene));
        return;
    }
    // PlayButton may have left its banner up, as going back from the level selection does not hide
    // it.
    if (advertising().bannerOnScreen()) advertising().hideBanner();
    appServices().setOrientation(ScreenOrientation::Portrait);
    // Calls the engine directly, since the check at the top has already covered what openScene
    // would test.
    engine().loadScene(scene);
}

void MainMenu::FreeToPlay(int Map) {
    // The shared instance comes first; the scene is searched only when that reference is empty.
    // With no carrier at all the method returns before any load, so the menu stays as it is.
    ItemChange* carrier = ItemChange::Instance.get();
    if (!carrier) carrier = engine().findFirst<ItemChange>();
    if (!carrier) {
        log::error("no carrier in the scene; the sandbox does not open");
        return;
    }
    // Written before the load is asked for, so the carrier already holds the number when the scene
    // opens.
    carrier->MapNumber = Map;
    openScene(kSandboxScene);
}

}  // namespace sy
