// A piece of clothing on a body: before its first frame it picks a random look from its list
// and stays on in six cases out of ten (a draw of 0..9 above 5 switches it off).
#pragma once

#include <vector>

#include "platform/core/Assets.h"
#include "platform/core/Behaviour.h"
#include "platform/render/Sprite.h"

namespace sy {

template <class>
class TypeBuilder;

class Cloths : public Behaviour {
public:
    std::vector<AssetRef<Sprite>> ClothsSprites;  // may be empty: the template's sprite stays

    static void reflect(TypeBuilder<Cloths>& t);
    void onStart() override;
};

}  // namespace sy
