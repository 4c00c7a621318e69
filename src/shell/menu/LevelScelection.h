// The level-selection panel: level buttons open their scene (with an analytics event named after
// it); the infinite-mode button hands over to the loading panel.
#pragma once

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace sy {

template <class>
class TypeBuilder;

class LevelScelection : public Behaviour {
public:
    // The loading panel.
    Ref<SceneObject> Loading;

    static void reflect(TypeBuilder<LevelScelection>& t);

    // Records an analytics event named `level`, then loads the scene of that name.
    void LoadLevel(const std::string& level);
    // Stores "InfiniteMode" under "LevelLoad", shows the loading panel, hides this panel.
    void InfiniteModeButton();

    static constexpr const char* kInfiniteMode = "InfiniteMode";
};

}  // namespace sy
