// Shows the stored coin balance in a text label, as "$" and the number, kept up to date while
// the label is shown (the balance changes in other scenes and on rewarded videos).
#pragma once

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace sy {

template <class>
class TypeBuilder;
class UiText;

class CoinsLabel : public Behaviour {
public:
    Ref<UiText> Label;          // the label on this object when not set
    std::string Prefix = "$ ";

    static void reflect(TypeBuilder<CoinsLabel>& t);

    void onEnable() override { refresh(); }
    void onUpdate() override { refresh(); }

private:
    void refresh();
};

}  // namespace sy
