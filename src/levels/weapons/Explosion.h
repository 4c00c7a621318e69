// The explosion step that bombs and TNT share. It runs on every frame from the moment the
// explosive goes off until it is removed 0.05 s later; the switches are set on every run, the
// one-off work (effect, hidden picture, detection on, sound, the scheduled removal) on the
// first only, so a pause inside that window clones no effect per paused frame.
#pragma once

namespace sy {

class Behaviour;
class Collider;
class PointEffector;
class SceneObject;

struct ExplosionParts {
    Collider* solid = nullptr;        // switched off
    Collider* blastArea = nullptr;    // switched on: the effector's reach
    PointEffector* effector = nullptr;
    Collider* detection = nullptr;    // switched on: reports what is inside the blast
    SceneObject* effect = nullptr;    // template cloned where it goes off
};

inline constexpr float kExplosionLifetime = 0.05f;  // seconds from going off to removal

// `firstRun` is the explosive's own flag; it is set by the first call.
void runExplosionStep(Behaviour& explosive, const ExplosionParts& parts, bool& firstRun);

}  // namespace sy
