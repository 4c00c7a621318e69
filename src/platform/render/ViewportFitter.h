// Keeps a set width of the world across the screen: every frame (and when enabled) the camera on
// the same object gets orthographicSize = width / (screen width / screen height) / 2.
#pragma once

#include "platform/core/Behaviour.h"

namespace sy {

template <class>
class TypeBuilder;

class ViewportFitter : public Behaviour {
public:
    float width = 55;  // world units across the screen

    static void reflect(TypeBuilder<ViewportFitter>& t);
    void onEnable() override;
    void onLateUpdate() override;

    // The size formula on its own.
    static float orthographicSizeFor(float width, float screenWidth, float screenHeight);
    void apply();
};

}  // namespace sy
