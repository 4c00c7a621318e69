// A group: fades a whole UI subtree at once and can make it ignore the pointer. Its alpha
// multiplies every graphic below it (nested groups multiply), so a panel fades in as one piece;
// a colour track of an animation on the group's object drives the alpha. With blocksRaycasts
// off, nothing in the subtree catches the pointer (a panel fading out lets taps through).
#pragma once

#include "platform/core/Behaviour.h"

namespace sy {

template <class>
class TypeBuilder;

class UiGroup : public Behaviour {
public:
    float alpha = 1;            // 0..1
    bool blocksRaycasts = true;

    static void reflect(TypeBuilder<UiGroup>& t);
    void SetAlpha(float a) { alpha = a; }
};

}  // namespace sy
