// A chain link: one body of a chain, held to the link before it (or to the chain's start) by
// its hinge. The chain that owns the link sets removeMeFromList; when the link is destroyed it
// calls it with its own scene object, so the chain drops the link from its list.
#pragma once

#include <functional>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace sy {

template <class>
class TypeBuilder;
class HingeJoint;

class Link : public Behaviour {
public:
    std::function<void(SceneObject&)> removeMeFromList;

    static void reflect(TypeBuilder<Link>& t);

    void onDestroy() override;

    // The hinge that holds this link to the one before it: the one set, else the first hinge on
    // the link's object.
    HingeJoint* hinge() const;
    void setHinge(HingeJoint* hinge);
    // Lets go of the link before: the chain parts here. Stays cut.
    void cut();
    bool isCut() const { return cut_; }

private:
    Ref<HingeJoint> hinge_;
    bool cut_ = false;
};

// The chain package's cut operation: when `hit` carries a Link, that link's hinge goes off and
// true is returned; any other object (or none) is left alone.
bool cutChainAt(SceneObject* hit);

}  // namespace sy
