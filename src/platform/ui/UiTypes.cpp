/*
 * Registers the UI behaviours with reflection under their scene names, then hooks UI colours up to
 * animation colour tracks. The names need not match the classes: UiImage is "Image" and UiText is
 * "Text".
 */
#include "platform/ui/UiTypes.h"

#include "platform/core/Reflect.h"
#include "platform/render/animation/AnimatedColor.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ChoiceStepper.h"
#include "platform/ui/ControlHint.h"
#include "platform/ui/FocusFirst.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiGroup.h"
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
    registerType<EventTrigger>("EventTrigger");
    registerType<ChoiceStepper>("ChoiceStepper");
    registerType<ControlHint>("ControlHint");
    registerType<FocusFirst>("FocusFirst");
    registerType<UiGroup>("UiGroup");
    // Colour tracks of animations paint every UI graphic (fades of panels, flashing labels).
    static const bool colours = [] {
        // The static initialiser runs once per process, so calling registerUiTypes again does not
        // add these colour handlers twice.
        registerAnimatedColor(&UiGraphic::color);
        // A group has just an alpha to paint, so the track's red, green and blue are ignored. The
        // result tells whether the behaviour was a UiGroup.
        registerAnimatedColor([](Behaviour& b, const Color& c) {
            auto* g = dynamic_cast<UiGroup*>(&b);
            if (g) g->alpha = c.a;
            return g != nullptr;
        });
        return true;
    }();
    (void)colours;
}

}  // namespace sy
