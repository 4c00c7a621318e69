// Scrolls a renderer's texture sideways: one full turn every Speed.x seconds of game time since
// start (a scrolling background).
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace sy {

template <class>
class TypeBuilder;
class Renderer;

class TextureMover : public Behaviour {
public:
    Ref<Renderer> thimat;  // the renderer whose material scrolls
    Vec2 Speed{10, 0};     // seconds per full scroll; only x is used

    static void reflect(TypeBuilder<TextureMover>& t);

    void onUpdate() override;

    // The x offset at time t for a scroll period in seconds, wrapped into [0, 1): the texture
    // wraps anyway, and an offset that grows for hours would lose float precision.
    static float offsetAt(double t, float period);
};

}  // namespace sy
