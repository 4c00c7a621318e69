// The loading panel: two seconds after it is shown it opens the scene stored under "LevelLoad"
// (the infinite mode). If that load fails (the scene is not in this build, or its file is
// bad), the panel gives way to the level selection again instead of staying up for good.
#pragma once

#include <memory>

#include "platform/core/Behaviour.h"

namespace sy {

struct SceneLoadRequest;
template <class>
class TypeBuilder;

class Loading : public Behaviour {
public:
    static void reflect(TypeBuilder<Loading>& t);

    void onEnable() override;
    void onUpdate() override;

    // Loads the scene named by the stored string "LevelLoad".
    void LoadScene();

    static constexpr float kDelay = 2.0f;

private:
    // Hides the panel and shows the menu's level selection.
    void backToLevelSelection();

    std::shared_ptr<SceneLoadRequest> request_;  // the load asked for; may be empty
};

}  // namespace sy
