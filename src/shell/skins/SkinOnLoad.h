// The skin loader of the first scene: on every load of the scene it clones the template of the
// chosen skin set. The clone holds a carrier (ItemChange); the first one after start-up (or
// after the skin screen destroyed the carrier) becomes the carrier, later ones remove
// themselves.
#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace sy {

template <class>
class TypeBuilder;

class SkinOnLoad : public Behaviour {
public:
    // One template per skin set, indexed by the stored "Skin" value (0, 1, 2).
    std::vector<Ref<SceneObject>> Skins;

    static void reflect(TypeBuilder<SkinOnLoad>& t);

    void onCreate() override;

    // The set to clone for a stored value: the value itself when it names a template, else 0,
    // so a stored index from a damaged or older store never leaves the game without a carrier.
    // -1 when there is no template at all.
    int chosenSet(int stored) const;
};

}  // namespace sy
