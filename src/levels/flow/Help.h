// The hint overlay of one level: gone at once on any other scene, and gone on its own level as
// soon as the attempt is won or lost.
#pragma once

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace sy {

template <class>
class TypeBuilder;
class GameManager;

class Help : public Behaviour {
public:
    std::string levelname;  // the scene on which the hint is seen

    static void reflect(TypeBuilder<Help>& t);
    void onEnable() override;
    void onUpdate() override;

private:
    Ref<GameManager> gameManager_;
};

}  // namespace sy
