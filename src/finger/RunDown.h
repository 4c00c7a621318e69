// Scrolls its object down at the run's scroll speed while the run is on, and recycles it below
// a depth set by its tag: enemy groups and the finish line are switched off and parked above
// the screen (where the spawn timetable switches groups on again), floor tiles jump up by two
// tile heights so two of them make an endless floor.
#pragma once

#include "platform/core/Behaviour.h"

namespace sy {

template <class>
class TypeBuilder;

class RunDown : public Behaviour {
public:
    static void reflect(TypeBuilder<RunDown>& t);

    void onUpdate() override;

    void ResetPosition();

    // What the tag makes of an object once it sinks to `depth`.
    enum class Recycle { None, Park, Floor };
    struct Rule {
        Recycle action = Recycle::None;
        float depth = 0;       // recycled when the world y is at or below this
        float parkHeight = 0;  // Park: the world y it waits at
    };
    static Rule ruleFor(const SceneObject& object);
};

}  // namespace sy
