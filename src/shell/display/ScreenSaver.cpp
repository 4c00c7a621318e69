#include "shell/display/ScreenSaver.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Reflect.h"
#include "platform/ui/UiImage.h"

namespace sy {

void ScreenSaver::reflect(TypeBuilder<ScreenSaver>& t) {
    t.field("image", &ScreenSaver::image).field("ImagesShow", &ScreenSaver::ImagesShow);
    t.field("f", &ScreenSaver::f).field("_progress", &ScreenSaver::_progress);
}

void ScreenSaver::onStart() { image.reset(object().get<UiImage>()); }

void ScreenSaver::onUpdate() {
    // The running flag, not _progress alone, decides: at frame time 0 _progress stays 0 while a
    // routine runs, and starting one per frame would pile up routines that never end.
    if (_progress != 0 || fading_) return;
    const int count = static_cast<int>(ImagesShow.size());
    if (count == 0 || !image) return;
    if (f < 0 || f >= count) f = 0;
    startRoutine(FadeIn(f));
    f = f < count - 1 ? f + 1 : 0;
}

void ScreenSaver::onDisable() {
    // Switching the object off stops the routine mid-slide (and disabling only this behaviour
    // would leave it running unseen): end it here and show that slide again when re-enabled.
    if (!fading_) return;
    stopAllRoutines();
    fading_ = false;
    _progress = 0;
    f = current_;
}

Routine ScreenSaver::FadeIn(int i) {
    fading_ = true;
    current_ = i;
    UiImage* img = image.get();
    img->sprite = ImagesShow[static_cast<size_t>(i)];
    Color start = img->color;
    start.a = 0;
    img->color = start;
    _progress = 0;
    while (_progress < 1) {
        img = image.get();
        if (!img) break;
        // The alpha heads for 255, not 1, so the slide is opaque from its second frame on; the
        // colour keeps the displayable value.
        const float alpha = 255.0f * std::clamp(_progress, 0.0f, 1.0f);
        Color c = img->color;
        c.a = std::min(alpha, 1.0f);
        img->color = c;
        _progress += time().deltaTime * kRate;
        co_await nextFrame();
    }
    log::info(_progress);
    _progress = 0;
    fading_ = false;
}

}  // namespace sy
