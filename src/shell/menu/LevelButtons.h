// Fills the level selection with one button per puzzle level that the build list holds, so a
// build with more or fewer levels needs no hand-made buttons. Each button is named after its
// scene, opens it through LevelScelection.LoadLevel and, except the first level's, carries a
// LevelUnlock whose previous level is the button before it. The buttons are laid out on a grid
// centred in this object's rectangle; they are made on creation, that is the first time the
// level selection is shown, so their locks are tested right after.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace sy {

template <class>
class TypeBuilder;
class LevelScelection;

class LevelButtons : public Behaviour {
public:
    // A button (UiRect, Image, Button) with a child "Label" (Text) and a child "Lock" (padlock).
    Ref<SceneObject> ButtonTemplate;
    Ref<LevelScelection> Selection;
    int Columns = 10;
    Vec2 Cell{96, 84};          // distance between button centres, canvas units
    Ref<SceneObject> EmptyNote;  // shown when the build has no levels yet

    static void reflect(TypeBuilder<LevelButtons>& t);

    void onCreate() override;

    // Scene names "Level<n>" of the build list, in level order.
    static std::vector<std::string> levelScenes();
};

}  // namespace sy
