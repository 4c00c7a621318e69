// Depth for backdrops: a layer that follows a share of the main camera's motion, so far layers
// drift slowly past while the play area moves at full speed. With `factor` 0 the layer stays put
// in the world like anything else; with 1 it moves with the camera and seems painted on the
// screen. The layer keeps its own position as the place it has when the camera looks at the
// world origin.
//
// `fillView` also scales the layer, about its own sprite, so that its picture always covers the
// camera's whole view (a sky at every zoom and aspect ratio).
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

namespace sy {

template <class>
class TypeBuilder;

class Parallax : public Behaviour {
public:
    Vec2 factor{0.5f, 0.5f};  // share of the camera's x and y motion the layer follows
    bool fillView = false;
    float margin = 1.1f;      // how much larger than the view a filling layer is drawn

    static void reflect(TypeBuilder<Parallax>& t);
    void onStart() override;
    void onLateUpdate() override;

    // Where the layer goes for a camera at `camera` (world x, y), from its resting place `home`.
    static Vec2 placeFor(Vec2 home, Vec2 factor, Vec2 camera);
    // The uniform scale that makes a picture of `size` cover a view `viewSize` times `margin`.
    static float coverScale(Vec2 size, Vec2 viewSize, float margin);

private:
    Vec3 home_{0, 0, 0};
    Vec3 homeScale_{1, 1, 1};
};

}  // namespace sy
