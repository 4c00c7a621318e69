// Marks the control a game pad's focus starts on in its panel, where reading order (the top-left
// control) would pick a lesser one: the menu's PLAY LEVELS rather than the promotion's icon in
// the top corner. It has no settings and does nothing by itself.
#pragma once

#include "platform/core/Behaviour.h"

namespace sy {

template <class>
class TypeBuilder;

class FocusFirst : public Behaviour {
public:
    static void reflect(TypeBuilder<FocusFirst>&) {}
};

}  // namespace sy
