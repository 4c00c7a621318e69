// A two-panel door that eases both panels towards the markers of its state (index 0 closed,
// index 1 open) and rests once the left panel has arrived. The panels move in their parents'
// local space towards the markers' local positions, so each marker shares its panel's parent;
// the arrival test uses world positions. The easing factor grows by a tenth per second and is
// applied to the remaining distance every frame: the panels start slowly and speed up.
#pragma once

#include <vector>

#include "levels/mechanisms/DoorState.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace sy {

template <class>
class TypeBuilder;

class Door : public Behaviour {
public:
    static constexpr float kArrival = 0.02f;  // world units between the left panel and its marker

    Ref<SceneObject> DoorLeft;
    Ref<SceneObject> DoorRight;
    DoorState doorState = DoorState::Close;  // set by the scene; the door itself only sets None
    std::vector<Ref<SceneObject>> leftpos;   // markers: [0] closed, [1] open
    std::vector<Ref<SceneObject>> rightpos;
    float t1 = 0;  // easing factor of the closing move
    float t2 = 0;  // easing factor of the opening move

    static void reflect(TypeBuilder<Door>& t);
    void onUpdate() override;

private:
    bool wired(size_t index);

    bool reported_ = false;
};

}  // namespace sy
