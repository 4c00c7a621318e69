#include "platform/geometry/ConvexSafety.h"

#include <cfloat>
#include <cmath>

#include "platform/geometry/Polygon.h"

namespace sy {
namespace {

float cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
float length2(Vec2 v) { return v.x * v.x + v.y * v.y; }

// The engine's welding: a point closer than kWeldDistance to one already kept is dropped.
int weld(std::span<const Vec2> in, Vec2* out) {
    int count = 0;
    for (const Vec2& v : in) {
        bool unique = true;
        for (int j = 0; j < count && unique; ++j)
            unique = length2(v - out[j]) >= kWeldDistance * kWeldDistance;
        if (unique) out[count++] = v;
    }
    return count;
}

// Gift wrapping step for step as the engine does it, in float, so that rounding decides the
// same way. Returns the hull size, or 0 when it would not close within the vertex cap.
int wrapHull(const Vec2* ps, int n, int* hull) {
    int i0 = 0;
    float x0 = ps[0].x;
    for (int i = 1; i < n; ++i) {
        const float x = ps[i].x;
        if (x > x0 || (x == x0 && ps[i].y < ps[i0].y)) {
            i0 = i;
            x0 = x;
        }
    }
    int m = 0, ih = i0;
    for (;;) {
        if (m >= kMaxPolygonVertices) return 0;
        hull[m] = ih;
        int ie = 0;
        for (int j = 1; j < n; ++j) {
            if (ie == ih) {
                ie = j;
                continue;
            }
            const Vec2 r = ps[ie] - ps[hull[m]];
            const Vec2 v = ps[j] - ps[hull[m]];
            const float c = cross(r, v);
            if (c < 0.0f) ie = j;
            if (c == 0.0f && length2(v) > length2(r)) ie = j;
        }
        ++m;
        ih = ie;
        if (ie == i0) return m;
    }
}

// The least width of a convex polygon: over all edges, the farthest any corner lies from it.
float thickness(const Vec2* v, int m) {
    float least = INFINITY;
    for (int i = 0; i < m; ++i) {
        const Vec2 a = v[i], e = v[(i + 1) % m] - a;
        const float len = std::sqrt(length2(e));
        float far = 0;
        for (int k = 0; k < m; ++k) far = std::fmax(far, std::abs(cross(e, v[k] - a)) / len);
        least = std::fmin(least, far);
    }
    return least;
}

}  // namespace

bool isBox2DSafeConvex(std::span<const Vec2> points) {
    const int n = int(points.size());
    if (n < 3 || n > kMaxPolygonVertices || !allFinite(points)) return false;
    Vec2 ps[kMaxPolygonVertices];
    const int welded = weld(points, ps);
    if (welded < 3) return false;
    // What survives the weld must already be one convex ring, so that the engine's hull is the
    // shape that was asked for. The tolerance lets through nearly straight corners that the hull
    // may keep or drop, which moves the outline by less than a weld.
    if (!isConvex(std::span<const Vec2>(ps, std::size_t(welded)), kWeldDistance * 0.1f)) return false;
    int hull[kMaxPolygonVertices];
    const int m = wrapHull(ps, welded, hull);
    if (m < 3) return false;

    Vec2 v[kMaxPolygonVertices];
    for (int i = 0; i < m; ++i) v[i] = ps[hull[i]];
    for (int i = 0; i < m; ++i)
        if (length2(v[(i + 1) % m] - v[i]) <= FLT_EPSILON * FLT_EPSILON) return false;
    // The engine's centroid and mass sums are taken relative to the first hull point.
    float twiceArea = 0;
    for (int i = 1; i + 1 < m; ++i) twiceArea += cross(v[i] - v[0], v[i + 1] - v[0]);
    if (0.5f * twiceArea <= kMinPieceArea) return false;
    return thickness(v, m) >= kMinPieceThickness;
}

}  // namespace sy
