// A pressure button: once a character part, a ball or a balloon enters its trigger it shows
// its pressed picture and slides one linked object (a door, a spike, any piece) in a straight
// line from where it stood before the first frame to `movePos` within one second, then holds it
// there. It is never released.
#pragma once

#include "platform/core/Assets.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace sy {

template <class>
class TypeBuilder;
struct Sprite;

class buttonScript : public Behaviour {
public:
    bool MoveSpike = false;    // pressed: the linked object is moving or has moved
    Vec3 movePos{0, 0, 0};     // world position the linked object slides to
    Ref<SceneObject> Door;     // the linked object
    Vec3 startpos{0, 0, 0};    // the linked object's world position before the first frame
    AssetRef<Sprite> image2;   // the pressed picture
    float t = 0;               // seconds since the press

    static void reflect(TypeBuilder<buttonScript>& t);
    void onStart() override;
    void onTriggerEnter(Collider& other) override;
    void onUpdate() override;

private:
    bool reported_ = false;
};

}  // namespace sy
