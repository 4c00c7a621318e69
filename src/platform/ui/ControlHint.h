// A control hint that speaks of the device in use: the text label on its object shows pointerText
// while the mouse or a finger was used last and padText while a game pad was (a pad pressed while
// the mouse is in use switches it, a touch or a mouse move switches it back). Checked every frame,
// so a pad plugged in mid-game and pressed shows its prompts at once. An empty text leaves that
// device's prompt as the label holds it.
#pragma once

#include <string>

#include "platform/core/Behaviour.h"

namespace sy {

template <class>
class TypeBuilder;

class ControlHint : public Behaviour {
public:
    std::string pointerText;
    std::string padText;

    static void reflect(TypeBuilder<ControlHint>& t);

    void onEnable() override { show(); }
    void onUpdate() override { show(); }

private:
    void show();
};

}  // namespace sy
