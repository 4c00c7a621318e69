/*
 * Runs a coroutine from onStart that waits Delay, then calls SpawnOne at intervals until made_
 * reaches Count.
 */
#include "ragdoll/TimedSpawner.h"

#include "platform/core/Engine.h"
#include "platform/core/Reflect.h"
#include "platform/services/Random.h"

namespace sy {

void TimedSpawner::reflect(TypeBuilder<TimedSpawner>& t) {
    t.field("Template", &TimedSpawner::Template);
    t.field("Delay", &TimedSpawner::Delay);
    t.field("Interval", &TimedSpawner::Interval);
    t.field("Spread", &TimedSpawner::Spread);
    t.field("Lifetime", &TimedSpawner::Lifetime);
    t.field("Count", &TimedSpawner::Count);
    t.op("SpawnOne", &TimedSpawner::SpawnOne);
}

void TimedSpawner::onStart() { startRoutine(run()); }

Routine TimedSpawner::run() {
    co_await waitSeconds(Delay);
    // made_ also counts direct SpawnOne calls, so those use up Count too.
    while (Count <= 0 || made_ < Count) {
        SpawnOne();
        // The 0.05 second minimum keeps a zero or negative Interval from spawning without a pause.
        co_await waitSeconds(Interval > 0.05f ? Interval : 0.05f);
    }
}

void TimedSpawner::SpawnOne() {
    SceneObject* t = Template.get();
    // With no template made_ stays unchanged, so the routine keeps trying at each interval.
    if (!t) return;
    Vec3 at = object().position();
    if (Spread > 0) at.x += random().range(-Spread, Spread);
    SceneObject& clone = instantiate(*t, at, Quat{1, 0, 0, 0});
    if (Lifetime > 0) destroy(clone, Lifetime);
    ++made_;
}

}  // namespace sy
