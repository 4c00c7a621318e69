// A circle of `radius` local units around the offset. Under a non-uniform scale it stays a
// circle whose radius follows the larger of the two scales.
#pragma once

#include "platform/physics/Collider.h"

namespace sy {

class CircleCollider : public Collider {
public:
    static void reflect(TypeBuilder<CircleCollider>& t);

    // Local units (default 0.5).
    float radius() const { return radius_; }
    void setRadius(float radius);

protected:
    void localShape(std::vector<ShapePiece>& out) const override;

private:
    float radius_ = 0.5f;
};

}  // namespace sy
