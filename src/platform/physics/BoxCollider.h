// A rectangle of `size` local units centred on the offset; it turns and scales with its object.
#pragma once

#include "platform/physics/Collider.h"

namespace sy {

class BoxCollider : public Collider {
public:
    static void reflect(TypeBuilder<BoxCollider>& t);

    // Width and height in the object's local units (default 1 × 1).
    Vec2 size() const { return size_; }
    void setSize(Vec2 size);

protected:
    void localShape(std::vector<ShapePiece>& out) const override;

private:
    Vec2 size_{1, 1};
};

}  // namespace sy
