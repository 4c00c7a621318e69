// One skin of a stick figure: a sprite per body-part kind and the label shown under the skin's
// character button. Leg, Foot, Hand and Elbow dress both the left and the right limb.
#pragma once

#include <string>

#include "platform/core/Assets.h"
#include "platform/render/Sprite.h"

namespace sy {

template <class>
struct FieldList;

struct Skin {
    AssetRef<Sprite> Head;
    AssetRef<Sprite> Chest;
    AssetRef<Sprite> Stomch;
    AssetRef<Sprite> Hips;
    AssetRef<Sprite> Leg;
    AssetRef<Sprite> Foot;
    AssetRef<Sprite> Hand;
    AssetRef<Sprite> Elbow;
    std::string Text;

    static void reflectRecord(FieldList<Skin>& f);
};

}  // namespace sy
