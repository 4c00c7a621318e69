// Tap selection of a car: as PlayerSelect, on the car root, which carries both the tap
// collider and the drive control.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace sy {

template <class>
class TypeBuilder;
class Manger;
class carController;

class CarSelect : public Behaviour {
public:
    bool click = false;
    Ref<Manger> manger;
    Ref<carController> movement;

    static void reflect(TypeBuilder<CarSelect>& t);
    void onStart() override;
    void onUpdate() override;

    // What a tap on it does: its body becomes the main player and takes control (the pad's Y
    // picks bodies through this too).
    void select();
    SceneObject* body();
};

}  // namespace sy
