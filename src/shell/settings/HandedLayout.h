// Mirrors a set of controls left to right while the stored left-handed setting is on, so a
// left thumb finds the walking, driving and power buttons where a right thumb would. Each listed
// rectangle's anchors, pivot and horizontal offset are mirrored about the middle of its parent;
// what lies inside a rectangle keeps its own order (the "<" button stays left of ">"). The
// setting is followed as it changes, also while the controls are on screen.
#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace sy {

template <class>
class TypeBuilder;
class UiRect;

class HandedLayout : public Behaviour {
public:
    std::vector<Ref<UiRect>> Controls;

    static void reflect(TypeBuilder<HandedLayout>& t);

    void onEnable() override { follow(); }
    void onUpdate() override { follow(); }
    bool mirrored() const { return mirrored_; }

private:
    struct Placement {
        Vec2 anchorMin, anchorMax, pivot, offset;
    };
    void follow();

    bool mirrored_ = false;  // whether Controls are mirrored now (authored unmirrored)
    // The authored placements, taken when mirroring and put back as they were: mirroring twice
    // in floats (1 - (1 - x)) need not give x back, and toggling must never drift.
    std::vector<Placement> authored_;
};

}  // namespace sy
