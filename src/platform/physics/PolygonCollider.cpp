/*
 * Keeps a polygon collider's outlines and turns them into convex pieces on demand. Path 0 lives in
 * points_ and path n in extraPaths_[n - 1]. The setters replace outlines, mark the convex cache
 * stale and report the change; localShape rebuilds the cache only when stale.
 */
#include "platform/physics/PolygonCollider.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/geometry/ConvexDecompose.h"

namespace sy {

void PolygonCollider::setPoints(std::vector<Vec2> points) {
    points_ = std::move(points);
    // Marked stale before shapeChanged(), so a rebuild started from there cannot reuse old pieces.
    convexDirty_ = true;
    shapeChanged();
}

const std::vector<Vec2>& PolygonCollider::path(int index) const {
    static const std::vector<Vec2> none;
    if (index == 0) return points_;
    if (index < 0 || index > static_cast<int>(extraPaths_.size())) return none;
    return extraPaths_[index - 1];
}

void PolygonCollider::setPath(int index, std::vector<Vec2> points) {
    // One past the last path is allowed and appends: with two extra paths, index 3 adds a path and
    // 4 is refused.
    if (index < 0 || index > static_cast<int>(extraPaths_.size()) + 1) {
        log::error("PolygonCollider on '", object().path(), "': path ", index, " is out of range (", pathCount(), " paths)");
        return;
    }
    if (index == 0) points_ = std::move(points);
    else if (index == pathCount()) extraPaths_.push_back(std::move(points));
    else extraPaths_[index - 1] = std::move(points);
    convexDirty_ = true;
    shapeChanged();
}

void PolygonCollider::setPaths(std::vector<std::vector<Vec2>> paths) {
    points_.clear();
    extraPaths_.clear();
    for (size_t i = 0; i < paths.size(); ++i) {
        if (i == 0) points_ = std::move(paths[0]);
        else extraPaths_.push_back(std::move(paths[i]));
    }
    convexDirty_ = true;
    shapeChanged();
}

void PolygonCollider::localShape(std::vector<ShapePiece>& out) const {
    if (convexDirty_) {
        // Cleared even if a path fails below, so a bad outline is logged once per change, not on
        // every call.
        convexDirty_ = false;
        convex_.clear();
        for (int i = 0; i < pathCount(); ++i) {
            const std::vector<Vec2>& ring = path(i);
            if (ring.empty()) continue;  // an empty path is no shape, not a fault
            std::vector<Polygon> pieces = decomposeConvex(ring);
            if (pieces.empty())
                log::error("PolygonCollider on '", object().path(), "': path ", i, " (", ring.size(),
                           " points) encloses no usable area (too few points, a sliver, a speck or not finite) and is left out");
            for (auto& p : pieces) convex_.push_back(std::move(p));
        }
    }
    for (const auto& piece : convex_) {
        ShapePiece p;
        p.points.reserve(piece.size());
        // The offset is added to the copy, never to the cache, so moving it needs no new
        // decomposition.
        for (Vec2 v : piece) p.points.push_back(v + offset_);
        out.push_back(std::move(p));
    }
}

}  // namespace sy
