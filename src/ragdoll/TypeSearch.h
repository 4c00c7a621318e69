// Reaching behaviours of later subsystems by their registered type name. The ragdoll chest of
// the finger modes reports to the finger-mode event script, which lives in a module built on
// top of this one; asking by name (as scene event lists do) keeps the dependency pointing down.
#pragma once

#include <string_view>

namespace sy {

class Behaviour;

// The first live, active and enabled behaviour whose registered type is `typeName`, or nullptr.
Behaviour* findBehaviourByType(std::string_view typeName);
// Calls the registered operation without arguments; false when the type has no such operation.
bool callOperation(Behaviour& target, std::string_view op);

}  // namespace sy
