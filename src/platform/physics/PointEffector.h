// A point effector sits on an object with one or more trigger colliders and pushes every
// dynamic body that overlaps them away from the trigger's centre, at every physics step (a
// bomb's blast). Negative magnitudes pull inward.
#pragma once

#include <utility>
#include <vector>

#include "platform/core/Behaviour.h"

namespace sy {

template <class>
class TypeBuilder;
class PhysicsWorld;
struct PhysicsWorldImpl;

// How the force falls off with the distance d (times distanceScale) from the centre:
// Constant: magnitude; InverseLinear: magnitude / d; InverseSquared: magnitude / d².
enum class EffectorForceMode { Constant, InverseLinear, InverseSquared };
std::vector<std::pair<EffectorForceMode, const char*>> enumNames(EffectorForceMode);

class PointEffector : public Behaviour {
public:
    static void reflect(TypeBuilder<PointEffector>& t);
    ~PointEffector() override;

    void onEnable() override;
    void onDisable() override;

    // Newtons at the reference distance 1.
    float forceMagnitude() const { return forceMagnitude_; }
    void setForceMagnitude(float force);
    EffectorForceMode forceMode() const { return forceMode_; }
    void setForceMode(EffectorForceMode mode) { forceMode_ = mode; }
    float distanceScale() const { return distanceScale_; }
    void setDistanceScale(float scale);

private:
    friend struct PhysicsWorldImpl;

    float forceMagnitude_ = 10;
    EffectorForceMode forceMode_ = EffectorForceMode::Constant;
    float distanceScale_ = 1;

    PhysicsWorld* world_ = nullptr;
    int slot_ = -1;
};

}  // namespace sy
