#include "platform/geometry/Polygon.h"

#include <algorithm>
#include <cmath>

namespace sy {
namespace {

// Orientation of c against the line a->b, in double so that float inputs give an exact sign in
// all but pathological cases: > 0 left turn, < 0 right turn, 0 collinear.
double orient(Vec2 a, Vec2 b, Vec2 c) {
    return (double(b.x) - a.x) * (double(c.y) - a.y) - (double(b.y) - a.y) * (double(c.x) - a.x);
}

bool onSegment(Vec2 a, Vec2 b, Vec2 p) {
    return std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= p.y &&
           p.y <= std::max(a.y, b.y);
}

// True when the closed segments a-b and c-d share at least one point.
bool segmentsTouch(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
    const double o1 = orient(a, b, c), o2 = orient(a, b, d);
    const double o3 = orient(c, d, a), o4 = orient(c, d, b);
    if (((o1 > 0 && o2 < 0) || (o1 < 0 && o2 > 0)) && ((o3 > 0 && o4 < 0) || (o3 < 0 && o4 > 0)))
        return true;
    return (o1 == 0 && onSegment(a, b, c)) || (o2 == 0 && onSegment(a, b, d)) ||
           (o3 == 0 && onSegment(c, d, a)) || (o4 == 0 && onSegment(c, d, b));
}

// Distance of p from the infinite line through a and b. When a and b coincide, p is the tip of
// a zero-width spike and counts as on the line.
double distanceToLine(Vec2 a, Vec2 b, Vec2 p) {
    const double len = std::hypot(double(b.x) - a.x, double(b.y) - a.y);
    return len == 0 ? 0 : std::abs(orient(a, b, p)) / len;
}

}  // namespace

float signedArea(std::span<const Vec2> ring) {
    const std::size_t n = ring.size();
    if (n < 3) return 0;
    // Relative to the first point, which keeps precision for rings far from the origin.
    double twice = 0;
    for (std::size_t i = 1; i + 1 < n; ++i) twice += orient(ring[0], ring[i], ring[i + 1]);
    return float(twice * 0.5);
}

void makeCounterClockwise(Polygon& ring) {
    if (signedArea(ring) < 0) std::reverse(ring.begin(), ring.end());
}

Vec2 centroid(std::span<const Vec2> ring) {
    const std::size_t n = ring.size();
    if (n == 0) return {0, 0};
    double cx = 0, cy = 0, twice = 0;
    const Vec2 o = ring[0];
    for (std::size_t i = 1; i + 1 < n; ++i) {
        const double a = orient(o, ring[i], ring[i + 1]);
        twice += a;
        cx += a * ((double(ring[i].x) - o.x) + (double(ring[i + 1].x) - o.x));
        cy += a * ((double(ring[i].y) - o.y) + (double(ring[i + 1].y) - o.y));
    }
    if (std::abs(twice) > 1e-12) return {float(o.x + cx / (3 * twice)), float(o.y + cy / (3 * twice))};
    double mx = 0, my = 0;
    for (const Vec2& p : ring) {
        mx += p.x;
        my += p.y;
    }
    return {float(mx / double(n)), float(my / double(n))};
}

bool containsPoint(std::span<const Vec2> ring, Vec2 point) {
    bool inside = false;
    const std::size_t n = ring.size();
    for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
        // Each edge is evaluated from its lower end so that two rings sharing it compute the
        // same crossing and never both claim (or both miss) a point on it.
        Vec2 a = ring[j], b = ring[i];
        if (a.y > b.y) std::swap(a, b);
        if ((a.y > point.y) == (b.y > point.y)) continue;
        const float x = a.x + (point.y - a.y) * (b.x - a.x) / (b.y - a.y);
        if (point.x < x) inside = !inside;
    }
    return inside;
}

bool isSimple(std::span<const Vec2> ring) {
    const std::size_t n = ring.size();
    if (n < 3 || !allFinite(ring)) return false;
    for (std::size_t i = 0; i < n; ++i) {
        const Vec2 a = ring[i], b = ring[(i + 1) % n], c = ring[(i + 2) % n];
        if (a == b) return false;
        // Neighbouring edges may only share their corner: folding back onto each other is not.
        if (orient(a, b, c) == 0 && (double(b.x) - a.x) * (double(c.x) - b.x) +
                                            (double(b.y) - a.y) * (double(c.y) - b.y) < 0)
            return false;
    }
    if (n == 3) return signedArea(ring) != 0;
    for (std::size_t i = 0; i < n; ++i) {
        const Vec2 a = ring[i], b = ring[(i + 1) % n];
        for (std::size_t j = i + 2; j < n; ++j) {
            if (i == 0 && j == n - 1) continue;  // the closing edge neighbours the first one
            if (segmentsTouch(a, b, ring[j], ring[(j + 1) % n])) return false;
        }
    }
    return true;
}

bool isConvex(std::span<const Vec2> ring, float tolerance) {
    const std::size_t n = ring.size();
    if (n < 3 || !allFinite(ring)) return false;
    const float a = signedArea(ring);
    if (a == 0) return false;
    const double sign = a > 0 ? 1.0 : -1.0;
    double turning = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const Vec2 p = ring[(i + n - 1) % n], q = ring[i], r = ring[(i + 1) % n];
        const double turn = sign * orient(p, q, r);
        if (turn < 0 && distanceToLine(p, r, q) > tolerance) return false;
        const double ux = double(q.x) - p.x, uy = double(q.y) - p.y;
        const double vx = double(r.x) - q.x, vy = double(r.y) - q.y;
        turning += std::atan2(ux * vy - uy * vx, ux * vx + uy * vy);
    }
    // A pentagram turns the same way at every corner too, but winds around twice.
    return std::abs(std::abs(turning) - 2 * 3.14159265358979323846) < 1e-3;
}

bool allFinite(std::span<const Vec2> points) {
    return std::all_of(points.begin(), points.end(),
                       [](Vec2 p) { return std::isfinite(p.x) && std::isfinite(p.y); });
}

Polygon removeDuplicatePoints(std::span<const Vec2> ring, float weldDistance) {
    Polygon out;
    out.reserve(ring.size());
    const float d2 = weldDistance * weldDistance;
    for (const Vec2& p : ring) {
        if (!out.empty()) {
            const Vec2 d = p - out.back();
            if (d.x * d.x + d.y * d.y < d2) continue;
        }
        out.push_back(p);
    }
    while (out.size() > 1) {
        const Vec2 d = out.back() - out.front();
        if (d.x * d.x + d.y * d.y >= d2) break;
        out.pop_back();
    }
    return out;
}

Polygon removeCollinearPoints(std::span<const Vec2> ring, float tolerance) {
    const std::size_t n = ring.size();
    if (n < 3) return Polygon(ring.begin(), ring.end());
    // A doubly linked ring; removing a corner re-examines its neighbours, so each point is
    // looked at a bounded number of times.
    std::vector<std::size_t> prev(n), next(n);
    std::vector<char> removed(n, 0);
    for (std::size_t i = 0; i < n; ++i) {
        prev[i] = (i + n - 1) % n;
        next[i] = (i + 1) % n;
    }
    std::vector<std::size_t> work(n);
    for (std::size_t i = 0; i < n; ++i) work[i] = n - 1 - i;
    std::size_t alive = n;
    while (!work.empty() && alive >= 3) {
        const std::size_t i = work.back();
        work.pop_back();
        if (removed[i]) continue;
        const Vec2 p = ring[prev[i]], q = ring[i], r = ring[next[i]];
        if (distanceToLine(p, r, q) > tolerance) continue;
        removed[i] = 1;
        --alive;
        next[prev[i]] = next[i];
        prev[next[i]] = prev[i];
        work.push_back(prev[i]);
        work.push_back(next[i]);
    }
    Polygon out;
    if (alive < 3) return out;
    out.reserve(alive);
    for (std::size_t i = 0; i < n; ++i)
        if (!removed[i]) out.push_back(ring[i]);
    return out;
}

Polygon cleanPolygon(std::span<const Vec2> ring, float weldDistance, float collinearTolerance) {
    if (!allFinite(ring)) return {};
    Polygon out = removeCollinearPoints(removeDuplicatePoints(ring, weldDistance), collinearTolerance);
    if (out.size() < 3) out.clear();
    return out;
}

}  // namespace sy
