// The statistics label of the menu: the stored infinite-mode score, in decimal.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace sy {

template <class>
class TypeBuilder;
class UiText;

class Stats : public Behaviour {
public:
    Ref<UiText> InfiniteScore;

    static void reflect(TypeBuilder<Stats>& t);

    void onStart() override;
};

}  // namespace sy
