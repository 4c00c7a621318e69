// A distance joint keeps the two anchors `distance` apart: a rigid rod, or with maxDistanceOnly
// a rope that can go slack but not stretch (balloons hang from these).
#pragma once

#include "platform/physics/Joint.h"

namespace sy {

class DistanceJoint : public Joint {
public:
    static void reflect(TypeBuilder<DistanceJoint>& t);

    // World units. While autoConfigureDistance is on it is measured between the anchors when
    // the joint is built, and reads back as such.
    float distance() const { return distance_; }
    void setDistance(float distance);
    bool autoConfigureDistance() const { return autoConfigureDistance_; }
    void setAutoConfigureDistance(bool on);
    bool maxDistanceOnly() const { return maxDistanceOnly_; }
    void setMaxDistanceOnly(bool on);

protected:
    b2Joint* create(b2World& world, b2Body* bodyA, b2Body* bodyB, Vec2 worldAnchorA, Vec2 worldAnchorB) override;

private:
    void applyLive();

    float distance_ = 1;
    bool autoConfigureDistance_ = true;
    bool maxDistanceOnly_ = false;
};

}  // namespace sy
