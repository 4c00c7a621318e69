#include "shell/ShellTypes.h"

#include "platform/core/Reflect.h"
#include "shell/AdjustCameraRatio.h"
#include "shell/CoinsLabel.h"
#include "shell/EasyAds.h"
#include "shell/IconShow.h"
#include "shell/ItemChange.h"
#include "shell/LevelButtons.h"
#include "shell/LevelScelection.h"
#include "shell/LevelUnlock.h"
#include "shell/Loading.h"
#include "shell/MainMenu.h"
#include "shell/ScreenSaver.h"
#include "shell/ScreenSize.h"
#include "shell/SkinManger.h"
#include "shell/SkinOnLoad.h"
#include "shell/SpriteScaler.h"
#include "shell/Stats.h"
#include "shell/TextureMover.h"
#include "shell/takeScreenShot.h"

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
    registerType<ScreenSaver>("ScreenSaver");
    registerType<SpriteScaler>("SpriteScaler");
    registerType<TextureMover>("TextureMover");
    registerType<takeScreenShot>("takeScreenShot");
    registerType<IconShow>("IconShow");
    registerType<AdjustCameraRatio>("AdjustCameraRatio");
    registerType<ScreenSize>("ScreenSize");
    registerType<EasyAds>("EasyAds");
    registerType<CoinsLabel>("CoinsLabel");
}

}  // namespace sy
