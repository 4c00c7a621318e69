// A slideshow on one UI image: the sprites of a list one after another, each for two seconds,
// each starting from full transparency, for as long as the object is active.
//
// Only one fade routine ever runs: while time stands still (frame time 0) the current slide
// simply stays, and a slideshow switched off in the middle of a slide shows that slide afresh
// when it is switched on again.
#pragma once

#include <vector>

#include "platform/core/Assets.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/render/Sprite.h"

namespace sy {

template <class>
class TypeBuilder;
class UiImage;

class ScreenSaver : public Behaviour {
public:
    // The UI image on this object, taken before the first frame.
    Ref<UiImage> image;
    // The slides, in showing order.
    std::vector<AssetRef<Sprite>> ImagesShow;
    // Index of the next slide to start.
    int f = 0;
    // Progress of the current slide, 0 to 1; 0 also when no slide runs.
    float _progress = 0;

    static void reflect(TypeBuilder<ScreenSaver>& t);

    void onStart() override;
    void onUpdate() override;
    void onDisable() override;

    Routine FadeIn(int i);

    // _progress gained per second of game time: a slide lasts two seconds.
    static constexpr float kRate = 0.5f;
    bool fading() const { return fading_; }

private:
    bool fading_ = false;  // a FadeIn routine is running
    int current_ = 0;      // the slide that routine shows
};

}  // namespace sy
