/*
 * Fades a touched image in three steps: onPointerDown only sets a flag, onLateUpdate lowers the
 * opacity, and Once ends the work for good.
 */
#include "levels/mechanisms/Intro31.h"

#include <algorithm>

#include "levels/mechanisms/MechanismRules.h"
#include "platform/core/Engine.h"
#include "platform/core/Reflect.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/UiImage.h"

namespace sy {

void Intro31::reflect(TypeBuilder<Intro31>& t) {
    t.field("fade", &Intro31::fade).field("Once", &Intro31::Once).field("FadeImage", &Intro31::FadeImage);
    t.field("x", &Intro31::x);
}

void Intro31::onEnable() {
    fade = false;
    // Draws full opacity without resetting x, which is why an interrupted fade later resumes from
    // its old value.
    if (!Once) show(1);
}

void Intro31::onPointerDown() { fade = true; }

void Intro31::onLateUpdate() {
    if (Once || !fade) return;
    // Removes a share of the remaining opacity equal to the frame time: at 0.1 seconds, 1 becomes
    // 0.9, then 0.81. The clamp stops a frame longer than a second from pushing it below zero.
    x += (0 - x) * std::clamp(time().deltaTime, 0.0f, 1.0f);
    show(x);
    // The shrinking steps only approach zero, so a threshold has to end the fade.
    if (x < 0.1f) {
        object().setActive(false);
        Once = true;
    }
}

void Intro31::show(float alpha) {
    if (UiImage* image = FadeImage.get()) image->color = {1, 1, 1, alpha};
    else reportOnce(reported_, "Intro31", "no image (FadeImage) to fade; the hand still hides when touched");
}

}  // namespace sy
