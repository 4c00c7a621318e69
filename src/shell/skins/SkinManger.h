// The skin screen: three skin sets, the second opened by winning level 20 and the third by
// level 40. Choosing a set stores it, throws the current carrier away and reloads the first
// scene, whose skin loader then clones the chosen set (and that clone becomes the carrier).
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace sy {

template <class>
class TypeBuilder;
class Button;

class SkinManger : public Behaviour {
public:
    // The buttons of the two locked sets; each has a text label among its children.
    Ref<Button> FirstBtn;  // opened by "Level20"
    Ref<Button> ScondBtn;  // opened by "Level40"

    static void reflect(TypeBuilder<SkinManger>& t);

    void onStart() override;

    void FirstSkin();
    void ScondSkin();
    void ThirdSkin();

    static constexpr const char* kSelect = "SELECT";

private:
    void choose(int set);
};

}  // namespace sy
