// The chain package's builder: links between two anchors, each link a dynamic body on a hinge
// to the link before it and carrying a Link. The first link hangs on the start anchor (its rigid
// body, or the world at the anchor's position when it has none); with an end anchor, the last
// link holds it by a second hinge (so cutting the last link still drops the end anchor).
//
// Links are children of the chain's object, named "Link 0", "Link 1", ... from the start. The
// chain keeps them in `links`; a destroyed link drops out of the list by itself. A chain written
// in scene data with its links already in place (links listed, each with a Link and a hinge) is
// taken as it is.
#pragma once

#include <vector>

#include "platform/core/Assets.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace sy {

template <class>
class TypeBuilder;
struct Sprite;

class Chain : public Behaviour {
public:
    Ref<SceneObject> startAnchor;
    // May be empty: the chain then hangs `length` units straight down from the start.
    Ref<SceneObject> endAnchor;
    float length = 3;
    // The length of one link and its thickness, world units; the links are spread evenly, so a
    // link comes out within half a link of this.
    float linkLength = 0.3f;
    float linkWidth = 0.1f;
    // Kilograms per link.
    float linkMass = 0.1f;
    // The picture of one link, stretched to its size; empty: a steel-grey capsule.
    AssetRef<Sprite> linkSprite;
    int sortingOrder = 0;
    std::vector<Ref<SceneObject>> links;

    static void reflect(TypeBuilder<Chain>& t);

    // Builds the links before the first frame (anchors are where their scene put them by then),
    // unless the chain already has them.
    void onStart() override;

    // Makes the links now (removing any it had). Returns how many.
    int build();
    void Build() { build(); }
    // The cut operation as scene data binds it.
    void CutAt(SceneObject* hit);

    // Links still in the chain, in order from the start.
    std::vector<SceneObject*> liveLinks() const;

private:
    void adopt(SceneObject& link);
};

}  // namespace sy
