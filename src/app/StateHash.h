// A fingerprint of the physical state: every active body's position, rotation and velocities,
// so that "the same run" and "nothing changed" are one comparison of two strings.
#pragma once

#include <string>

namespace sy {

class Engine;

struct StateHash {
    std::string hex;  // 16 hex digits
    int bodies = 0;   // bodies that went into it
};

// Over the rigid bodies in the physics world on active objects of the active scene and the
// persistent set. Each body adds a hash of its object's path and the exact bits of its state;
// the sum does not depend on the order objects were visited in, and two runs of the same binary
// with the same input give the same value.
StateHash stateHash(Engine& engine);

}  // namespace sy
