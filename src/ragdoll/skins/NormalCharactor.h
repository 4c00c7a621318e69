// The sandbox scene's table of normal skins, which the manager's normal-character buttons dress
// spawned ragdolls in.
#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "shell/Skin.h"

namespace sy {

template <class>
class TypeBuilder;

class NormalCharactor : public Behaviour {
public:
    std::vector<Skin> NormalRegdool;

    static void reflect(TypeBuilder<NormalCharactor>& t);
};

}  // namespace sy
