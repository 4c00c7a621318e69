// Marks the loss panel; it does nothing when shown.
#pragma once

#include "platform/core/Behaviour.h"

namespace sy {

class GameOver : public Behaviour {};

}  // namespace sy
