// Where a door's panels are heading: closed, open, or at rest.
#pragma once

#include <utility>
#include <vector>

namespace sy {

enum class DoorState { Close = 0, Open = 1, None = 2 };
std::vector<std::pair<DoorState, const char*>> enumNames(DoorState);

}  // namespace sy
