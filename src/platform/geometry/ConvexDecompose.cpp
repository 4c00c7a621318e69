#include "platform/geometry/ConvexDecompose.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <unordered_map>

#include "platform/geometry/ClipperPaths.h"
#include "platform/geometry/Triangulate.h"

namespace sy {
namespace {

using Piece = std::vector<int>;  // indices into the cleaned ring, counter-clockwise

double orient(Vec2 a, Vec2 b, Vec2 c) {
    return (double(b.x) - a.x) * (double(c.y) - a.y) - (double(b.y) - a.y) * (double(c.x) - a.x);
}

// A corner that turns left, or so little right that it counts as straight.
bool convexCorner(Vec2 p, Vec2 q, Vec2 r) {
    const double t = orient(p, q, r);
    if (t >= 0) return true;
    const double len = std::hypot(double(r.x) - p.x, double(r.y) - p.y);
    return -t <= kCollinearTolerance * len;
}

// Hertel–Mehlhorn merging of a triangulation of `ring` into convex pieces.
class PieceMerger {
public:
    PieceMerger(const Polygon& ring, const std::vector<Triangle>& triangles, int maxVertices)
        : ring_(ring), maxVertices_(maxVertices), parent_(triangles.size()) {
        std::iota(parent_.begin(), parent_.end(), 0);
        pieces_.reserve(triangles.size());
        for (const Triangle& t : triangles) pieces_.push_back({t[0], t[1], t[2]});
    }

    std::vector<Polygon> run(const std::vector<Triangle>& triangles) {
        for (const Diagonal& d : diagonals(triangles)) tryMerge(d);
        std::vector<Polygon> out;
        for (std::size_t i = 0; i < pieces_.size(); ++i) {
            if (parent_[i] != i) continue;
            Polygon piece = corners(pieces_[i]);
            // A sliver the merge could not absorb would abort the physics engine: leave it out.
            if (isBox2DSafeConvex(piece)) out.push_back(std::move(piece));
        }
        return out;
    }

private:
    struct Diagonal {
        int a, b;              // corner indices
        std::size_t t1, t2;    // the two triangles sharing it
        double length2;
    };

    // Interior edges shared by two triangles, longest first: removing long diagonals first
    // tends to leave fewer, rounder pieces.
    std::vector<Diagonal> diagonals(const std::vector<Triangle>& triangles) const {
        std::unordered_map<long long, std::size_t> firstOwner;
        std::vector<Diagonal> out;
        const long long n = (long long)ring_.size();
        for (std::size_t t = 0; t < triangles.size(); ++t) {
            for (int e = 0; e < 3; ++e) {
                const int a = triangles[t][e], b = triangles[t][(e + 1) % 3];
                const long long key = std::min(a, b) * n + std::max(a, b);
                auto [it, fresh] = firstOwner.emplace(key, t);
                if (fresh) continue;
                const Vec2 d = ring_[b] - ring_[a];
                out.push_back({a, b, it->second, t, double(d.x) * d.x + double(d.y) * d.y});
            }
        }
        std::sort(out.begin(), out.end(),
                  [](const Diagonal& x, const Diagonal& y) { return x.length2 > y.length2; });
        return out;
    }

    std::size_t root(std::size_t i) {
        while (parent_[i] != i) i = parent_[i] = parent_[parent_[i]];
        return i;
    }

    void tryMerge(const Diagonal& d) {
        const std::size_t p = root(d.t1), q = root(d.t2);
        if (p == q) return;
        Piece merged;
        if (!join(pieces_[p], pieces_[q], d.a, d.b, merged)) return;
        if (int(corners(merged).size()) > maxVertices_) return;
        parent_[q] = p;
        pieces_[p] = std::move(merged);
        pieces_[q].clear();
    }

    // Joins two pieces across their shared edge a-b when both ends of it stay convex.
    bool join(const Piece& x, const Piece& y, int a, int b, Piece& out) const {
        // x holds the edge as u->v and y as v->u. x rotated runs v ... u, y rotated runs u ... v;
        // the merged piece is x's run followed by y's corners strictly between u and v.
        const Piece px = rotatedAfterEdge(x, a, b), py = rotatedAfterEdge(y, a, b);
        if (px.empty() || py.size() < 3) return false;
        out = px;
        out.insert(out.end(), py.begin() + 1, py.end() - 1);
        const std::size_t m = out.size(), j = px.size() - 1;  // out[0] and out[j] are the ends
        return convexCorner(ring_[out[m - 1]], ring_[out[0]], ring_[out[1]]) &&
               convexCorner(ring_[out[j - 1]], ring_[out[j]], ring_[out[j + 1]]);
    }

    // The piece's corners starting at whichever end of edge {a, b} follows the other in it, so
    // that the result begins at that end and finishes at the one before it.
    static Piece rotatedAfterEdge(const Piece& piece, int a, int b) {
        const std::size_t n = piece.size();
        for (std::size_t i = 0; i < n; ++i) {
            const int u = piece[i], v = piece[(i + 1) % n];
            if ((u == a && v == b) || (u == b && v == a)) {
                Piece out(n);
                for (std::size_t k = 0; k < n; ++k) out[k] = piece[(i + 1 + k) % n];
                return out;
            }
        }
        return {};
    }

    Polygon corners(const Piece& piece) const {
        Polygon pts;
        pts.reserve(piece.size());
        for (int i : piece) pts.push_back(ring_[i]);
        return removeCollinearPoints(pts, kCollinearTolerance);
    }

    const Polygon& ring_;
    int maxVertices_;
    std::vector<std::size_t> parent_;
    std::vector<Piece> pieces_;
};

std::vector<Polygon> decomposeSimple(Polygon ring, int maxVertices) {
    if (area(ring) < kMinPieceArea) return {};
    makeCounterClockwise(ring);
    const std::vector<Triangle> triangles =
        triangulate(ring, isConvex(ring) ? TriangleShape::EarsAsClipped : TriangleShape::Delaunay);
    return PieceMerger(ring, triangles, maxVertices).run(triangles);
}

// Splits a self-intersecting ring into simple outer rings (non-zero fill); holes are dropped.
std::vector<Polygon> resolveSelfIntersections(const Polygon& ring) {
    ClipperLib::Paths simple;
    ClipperLib::SimplifyPolygon(clipper::toPath(ring), simple, ClipperLib::pftNonZero);
    std::vector<Polygon> out;
    for (const ClipperLib::Path& path : simple) {
        // Outer rings come back counter-clockwise, holes clockwise.
        if (!ClipperLib::Orientation(path)) continue;
        Polygon p = cleanPolygon(clipper::toPolygon(path), kWeldDistance, kCollinearTolerance);
        if (p.size() >= 3) out.push_back(std::move(p));
    }
    return out;
}

}  // namespace

std::vector<Polygon> decomposeConvex(std::span<const Vec2> polygon, int maxVertices) {
    if (polygon.size() < 3 || !allFinite(polygon)) return {};
    maxVertices = std::clamp(maxVertices, 3, kMaxPolygonVertices);
    Polygon ring = cleanPolygon(polygon, kWeldDistance, kCollinearTolerance);
    if (ring.size() < 3) return {};
    if (isSimple(ring)) return decomposeSimple(std::move(ring), maxVertices);
    std::vector<Polygon> out;
    for (Polygon& part : resolveSelfIntersections(ring)) {
        std::vector<Polygon> pieces = decomposeSimple(std::move(part), maxVertices);
        out.insert(out.end(), pieces.begin(), pieces.end());
    }
    return out;
}

}  // namespace sy
