/*
 * Parts a chain by switching off a link's hinge, leaving its body in place, and reports a
 * destroyed link to its chain through a callback.
 */
#include "platform/packages/Link.h"

#include "platform/core/Reflect.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/HingeJoint.h"

namespace sy {

void Link::reflect(TypeBuilder<Link>& t) {
    t.field("hinge", &Link::hinge_);
    t.op("Cut", &Link::cut);
}

void Link::onDestroy() {
    if (removeMeFromList) removeMeFromList(object());
}

HingeJoint* Link::hinge() const {
    if (HingeJoint* h = hinge_.get()) return h;
    return object().get<HingeJoint>();
}

void Link::setHinge(HingeJoint* hinge) { hinge_.reset(hinge); }

void Link::cut() {
    // Set even when no hinge is found, so isCut tells that a cut was made, not what state a joint
    // is in.
    cut_ = true;
    if (HingeJoint* h = hinge()) h->setEnabled(false);
}

bool cutChainAt(SceneObject* hit) {
    Link* link = hit ? hit->get<Link>() : nullptr;
    if (!link) return false;
    link->cut();
    return true;
}

}  // namespace sy
