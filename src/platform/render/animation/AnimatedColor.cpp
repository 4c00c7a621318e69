/*
 * Keeps one process-wide list of colour setters and offers each behaviour that is not dying to
 * them in registration order, until one accepts it.
 */
#include "platform/render/animation/AnimatedColor.h"

#include <vector>

#include "platform/core/SceneObject.h"

namespace sy {

namespace {
std::vector<ColorSetter>& setters() {
    static std::vector<ColorSetter> list;
    return list;
}
}  // namespace

void registerAnimatedColor(ColorSetter setter) { setters().push_back(std::move(setter)); }

int applyAnimatedColor(SceneObject& object, const Color& color) {
    int painted = 0;
    for (auto& b : object.behaviours()) {
        if (b->dying()) continue;
        for (auto& set : setters())
            if (set(*b, color)) {
                ++painted;
                // The first setter that accepts ends the search, so a behaviour is counted once.
                break;
            }
    }
    return painted;
}

}  // namespace sy
