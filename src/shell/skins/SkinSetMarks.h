// The skin screen's marks: a badge on the card of the set in use, and a padlock on the cards of
// sets not yet opened (the card's hint says what opens it). Set each time the screen is shown,
// so a set opened or chosen since is marked at once.
#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace sy {

template <class>
class TypeBuilder;

class SkinSetMarks : public Behaviour {
public:
    // One entry per skin set, in set order; an entry may be empty (the first set has no lock).
    std::vector<Ref<SceneObject>> InUse;
    std::vector<Ref<SceneObject>> Locks;

    static void reflect(TypeBuilder<SkinSetMarks>& t);

    void onEnable() override;

    // The level that opens a set ("" for the set that is always open).
    static const char* unlockLevel(int set);
};

}  // namespace sy
