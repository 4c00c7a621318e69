// Draws a polyline of constant width and colour: with useWorldSpace the points are world
// positions, otherwise they are in the object's local space (moved, turned and scaled with it).
// Joins are mitred (bevelled past a sharp turn); ends are square.
#pragma once

#include <vector>

#include "platform/render/Renderer.h"

namespace sy {

template <class>
class TypeBuilder;

class LineRenderer : public Renderer {
public:
    std::vector<Vec3> points;
    float width = 0.1f;        // world units (local units scaled by the object, in local space)
    Color color{1, 1, 1, 1};
    bool useWorldSpace = true;
    bool loop = false;         // joins the last point back to the first

    static void reflect(TypeBuilder<LineRenderer>& t);

    int positionCount() const { return int(points.size()); }
    void setPositionCount(int n);
    // Out-of-range indices are ignored (a rope's second point before it is set up).
    void setPosition(int index, Vec3 p);
    Vec3 getPosition(int index) const;

    Rect worldBounds() const override;
    bool draw(RenderQueue& queue, const CameraView& view) override;

private:
    std::vector<Vec2> scratch_;  // the points in output pixels, reused each frame
};

}  // namespace sy
