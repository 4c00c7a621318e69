// The size of the main camera's view in world units, for a camera centred on the world origin:
// twice the world point of the view's top-right corner. Reads 0 when there is no camera.
#pragma once

#include "platform/core/Behaviour.h"

namespace sy {

class ScreenSize : public Behaviour {
public:
    float GetScreenToWorldWidth() const;
    float GetScreenToWorldHeight() const;
};

}  // namespace sy
