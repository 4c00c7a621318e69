// Which behaviours a colour track paints. Modules register the colour of their drawable types
// (the render module its sprite renderers and text meshes, the UI module its graphics); a colour
// key then sets that colour on every registered behaviour of the animated object.
#pragma once

#include <functional>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

namespace sy {

// Returns true when it painted the behaviour (it is of the setter's type).
using ColorSetter = std::function<bool(Behaviour&, const Color&)>;
void registerAnimatedColor(ColorSetter setter);

template <class T>
void registerAnimatedColor(Color T::*member) {
    registerAnimatedColor([member](Behaviour& b, const Color& c) {
        auto* t = dynamic_cast<T*>(&b);
        if (t) t->*member = c;
        return t != nullptr;
    });
}

// Paints every registered behaviour of the object; returns how many were painted.
int applyAnimatedColor(SceneObject& object, const Color& color);

}  // namespace sy
