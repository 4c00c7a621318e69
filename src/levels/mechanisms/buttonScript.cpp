/*
 * Latches on the first matching trigger entry and from then on sets the linked object's world
 * position from the elapsed time. onStart records where the slide begins, onTriggerEnter sets
 * MoveSpike, and onUpdate does nothing until that flag is set.
 */
#include "levels/mechanisms/buttonScript.h"

#include <algorithm>

#include "levels/LevelRules.h"
#include "levels/mechanisms/MechanismRules.h"
#include "platform/core/Engine.h"
#include "platform/core/Reflect.h"
#include "platform/physics/Collider.h"
#include "platform/render/SpriteRenderer.h"

namespace sy {

void buttonScript::reflect(TypeBuilder<buttonScript>& b) {
    using B = buttonScript;
    b.field("MoveSpike", &B::MoveSpike).field("movePos", &B::movePos).field("Door", &B::Door);
    b.field("startpos", &B::startpos).field("image2", &B::image2).field("t", &B::t);
}

void buttonScript::onStart() {
    if (SceneObject* linked = Door.get()) startpos = linked->position();
    else reportOnce(reported_, "buttonScript", "no linked object (Door) to move");
}

void buttonScript::onTriggerEnter(Collider& other) {
    SceneObject& o = other.object();
    if (MoveSpike || !(nameHas(&o, "Char") || nameHas(&o, "Ball") || nameHas(&o, "Baloon"))) return;
    MoveSpike = true;
    if (SpriteRenderer* look = object().get<SpriteRenderer>(); look && image2) look->sprite = image2;
}

void buttonScript::onUpdate() {
    if (!MoveSpike) return;
    t += time().deltaTime;
    SceneObject* linked = Door.get();
    if (!linked) {
        reportOnce(reported_, "buttonScript", "no linked object (Door) to move");
        return;
    }
    // As the slide lasts one second, t doubles as the fraction covered: from x = 2 to x = 6, t =
    // 0.25 gives x = 3. Past 1 the clamp holds the fraction, and movePos is written again every
    // frame.
    linked->setPosition(startpos + (movePos - startpos) * std::clamp(t, 0.0f, 1.0f));
}

}  // namespace sy
