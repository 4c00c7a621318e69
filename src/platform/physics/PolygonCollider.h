// Polygon colliders: any simple polygon (concave too), one or more paths in the object's local
// plane, decomposed into the convex pieces of at most 8 corners that Box2D needs. The pieces
// act as one collider: one contact event per pair, whatever the number of pieces touching.
//
// The outline package fits one to a sprite at run time with setPaths. A path that cannot be
// decomposed (fewer than 3 points, a sliver, a speck) is left out and logged with the object's
// path.
#pragma once

#include "platform/physics/Collider.h"

namespace sy {

class PolygonCollider : public Collider {
public:
    static void reflect(TypeBuilder<PolygonCollider>& t);

    // The first path (what a scene file's "points" holds); default a unit square.
    const std::vector<Vec2>& points() const { return points_; }
    void setPoints(std::vector<Vec2> points);

    int pathCount() const { return 1 + static_cast<int>(extraPaths_.size()); }
    // Paths beyond the first live in extraPaths (scene files: "extraPaths").
    const std::vector<Vec2>& path(int index) const;
    void setPath(int index, std::vector<Vec2> points);
    // Replaces every path; an empty list leaves one empty path (no shape).
    void setPaths(std::vector<std::vector<Vec2>> paths);

protected:
    void localShape(std::vector<ShapePiece>& out) const override;

private:
    std::vector<Vec2> points_{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
    std::vector<std::vector<Vec2>> extraPaths_;
    // Convex pieces of the paths, in local units, before the offset; rebuilt when paths change.
    mutable std::vector<std::vector<Vec2>> convex_;
    mutable bool convexDirty_ = true;
};

}  // namespace sy
