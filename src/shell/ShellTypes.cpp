/*
 * Binds each shell behaviour class to the string it is known by in reflection, one registerType
 * call per class. Each string spells its class name exactly, odd spellings included. A new
 * behaviour needs both its header included here and a line in the function. Skin and
 * TargetScreenSize are absent because they are records, not behaviours: the classes that hold them
 * list them as fields.
 */
#include "shell/ShellTypes.h"

#include "platform/core/Reflect.h"
#include "shell/display/AdjustCameraRatio.h"
#include "shell/menu/CoinsLabel.h"
#include "shell/EasyAds.h"
#include "shell/display/IconShow.h"
#include "shell/ItemChange.h"
#include "shell/menu/LevelButtons.h"
#include "shell/menu/LevelScelection.h"
#include "shell/menu/LevelUnlock.h"
#include "shell/menu/Loading.h"
#include "shell/menu/MainMenu.h"
#include "shell/display/ScreenSaver.h"
#include "shell/display/ScreenSize.h"
#include "shell/skins/SkinManger.h"
#include "shell/skins/SkinOnLoad.h"
#include "shell/skins/SkinSetMarks.h"
#include "shell/display/SpriteScaler.h"
#include "shell/settings/HandedLayout.h"
#include "shell/settings/SettingsPanel.h"
#include "shell/menu/Stats.h"
#include "shell/display/TextureMover.h"
#include "shell/display/takeScreenShot.h"

namespace sy {

void registerShellTypes() {
    registerType<ItemChange>("ItemChange");
    registerType<MainMenu>("MainMenu");
    registerType<LevelScelection>("LevelScelection");
    registerType<LevelUnlock>("LevelUnlock");
    registerType<LevelButtons>("LevelButtons");
    registerType<Loading>("Loading");
    registerType<Stats>("Stats");
    registerType<SkinManger>("SkinManger");
    registerType<SkinOnLoad>("SkinOnLoad");
    registerType<SkinSetMarks>("SkinSetMarks");
    registerType<ScreenSaver>("ScreenSaver");
    registerType<SpriteScaler>("SpriteScaler");
    registerType<TextureMover>("TextureMover");
    registerType<takeScreenShot>("takeScreenShot");
    registerType<IconShow>("IconShow");
    registerType<AdjustCameraRatio>("AdjustCameraRatio");
    // ScreenSize declares no reflect of its own, having no fields to list, yet it still needs its
    // name registered.
    registerType<ScreenSize>("ScreenSize");
    registerType<EasyAds>("EasyAds");
    registerType<CoinsLabel>("CoinsLabel");
    registerType<SettingsPanel>("SettingsPanel");
    registerType<HandedLayout>("HandedLayout");
}

}  // namespace sy
