#include "platform/ui/UiTypes.h"

#include "platform/core/Reflect.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiText.h"

namespace sy {

void registerUiTypes() {
    registerType<Canvas>("Canvas");
    registerType<UiRect>("UiRect");
    registerType<UiImage>("Image");
    registerType<UiText>("Text");
    registerType<Button>("Button");
    registerType<Slider>("Slider");
}

}  // namespace sy
