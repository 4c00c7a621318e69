#include "platform/geometry/Simplify.h"

#include <cmath>
#include <utility>
#include <vector>

namespace sy {
namespace {

float distanceSquaredToSegment(Vec2 a, Vec2 b, Vec2 p) {
    const Vec2 ab = b - a, ap = p - a;
    const float len2 = ab.x * ab.x + ab.y * ab.y;
    float t = len2 > 0 ? (ap.x * ab.x + ap.y * ab.y) / len2 : 0.0f;
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    const Vec2 d = ap - ab * t;
    return d.x * d.x + d.y * d.y;
}

std::size_t farthestFrom(std::span<const Vec2> ring, Vec2 from) {
    std::size_t best = 0;
    float bestD = -1;
    for (std::size_t i = 0; i < ring.size(); ++i) {
        const Vec2 d = ring[i] - from;
        const float d2 = d.x * d.x + d.y * d.y;
        if (d2 > bestD) {
            bestD = d2;
            best = i;
        }
    }
    return best;
}

// Marks the points to keep on the open chain from index `first` to `last` going forward around
// the ring (indices taken modulo n). Iterative, so long outlines cannot overflow the stack.
void simplifyChain(std::span<const Vec2> ring, std::size_t first, std::size_t last, float tol2,
                   std::vector<char>& keep) {
    const std::size_t n = ring.size();
    std::vector<std::pair<std::size_t, std::size_t>> stack{{first, last}};
    while (!stack.empty()) {
        const auto [a, b] = stack.back();
        stack.pop_back();
        const std::size_t span = (b + n - a) % n;
        if (span < 2) continue;
        std::size_t worst = a;
        float worstD = -1;
        for (std::size_t k = 1; k < span; ++k) {
            const std::size_t i = (a + k) % n;
            const float d = distanceSquaredToSegment(ring[a], ring[b], ring[i]);
            if (d > worstD) {
                worstD = d;
                worst = i;
            }
        }
        if (worstD > tol2) {
            keep[worst] = 1;
            stack.push_back({a, worst});
            stack.push_back({worst, b});
        }
    }
}

}  // namespace

Polygon simplifyRing(std::span<const Vec2> ring, float tolerance) {
    const std::size_t n = ring.size();
    if (n <= 3 || !(tolerance > 0)) return Polygon(ring.begin(), ring.end());
    // Two far-apart anchors split the ring into two chains that each simplify as open lines.
    const std::size_t a = farthestFrom(ring, ring[0]);
    const std::size_t b = farthestFrom(ring, ring[a]);
    if (a == b) return Polygon(ring.begin(), ring.end());
    std::vector<char> keep(n, 0);
    keep[a] = keep[b] = 1;
    const float tol2 = tolerance * tolerance;
    simplifyChain(ring, a, b, tol2, keep);
    simplifyChain(ring, b, a, tol2, keep);
    Polygon out;
    for (std::size_t i = 0; i < n; ++i)
        if (keep[i]) out.push_back(ring[i]);
    return out;
}

}  // namespace sy
