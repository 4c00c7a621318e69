// The lock of one level button: the button opens once the level before it has been won. The
// test runs before the button's first frame, that is the first time the level selection is
// shown after the menu scene loaded.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace sy {

template <class>
class TypeBuilder;

class LevelUnlock : public Behaviour {
public:
    // The button of the level before this one; its object name is that level's scene name.
    Ref<SceneObject> PreviousLevel;
    // The padlock drawn over the button.
    Ref<SceneObject> lockImage;

    static void reflect(TypeBuilder<LevelUnlock>& t);

    void onStart() override;
};

}  // namespace sy
