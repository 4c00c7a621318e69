#include "shell/ShellTypes.h"

#include "platform/core/Reflect.h"
#include "shell/EasyAds.h"
#include "shell/ItemChange.h"
#include "shell/LevelScelection.h"
#include "shell/Loading.h"
#include "shell/MainMenu.h"
#include "shell/SkinOnLoad.h"

namespace sy {

void registerShellTypes() {
    registerType<ItemChange>("ItemChange");
    registerType<MainMenu>("MainMenu");
    registerType<LevelScelection>("LevelScelection");
    registerType<Loading>("Loading");
    registerType<SkinOnLoad>("SkinOnLoad");
    registerType<EasyAds>("EasyAds");
}

}  // namespace sy
