#include "platform/geometry/Fracture.h"

#include <algorithm>
#include <cmath>

#include "platform/geometry/ClipperPaths.h"

namespace sy {
namespace {

struct Point {
    double x, y;
};

// SplitMix64: small, fast and identical on every platform, unlike the standard distributions.
class Random {
public:
    explicit Random(std::uint32_t seed) : state_(0x9E3779B97F4A7C15ull ^ seed) {}
    // Uniform in [0, 1).
    double next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return double((z ^ (z >> 31)) >> 11) * 0x1.0p-53;
    }

private:
    std::uint64_t state_;
};

struct Box {
    double minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
};

// Keeps the part of a convex polygon where dot(p, n) <= d.
std::vector<Point> clipHalfPlane(const std::vector<Point>& poly, Point n, double d) {
    std::vector<Point> out;
    out.reserve(poly.size() + 1);
    for (std::size_t i = 0; i < poly.size(); ++i) {
        const Point a = poly[i], b = poly[(i + 1) % poly.size()];
        const double da = a.x * n.x + a.y * n.y - d, db = b.x * n.x + b.y * n.y - d;
        if (da <= 0) out.push_back(a);
        if ((da < 0 && db > 0) || (da > 0 && db < 0)) {
            const double t = da / (da - db);
            out.push_back({a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)});
        }
    }
    return out;
}

// The Voronoi cell of seeds[i] inside the box: every point nearer to it than to any other seed.
ClipperLib::Path voronoiCell(const std::vector<Point>& seeds, std::size_t i, const Box& box) {
    std::vector<Point> cell{{box.minX, box.minY}, {box.maxX, box.minY}, {box.maxX, box.maxY},
                            {box.minX, box.maxY}};
    const Point s = seeds[i];
    for (std::size_t j = 0; j < seeds.size() && !cell.empty(); ++j) {
        if (j == i) continue;
        const Point t = seeds[j];
        const Point n{t.x - s.x, t.y - s.y};
        cell = clipHalfPlane(cell, n, 0.5 * ((t.x * t.x + t.y * t.y) - (s.x * s.x + s.y * s.y)));
    }
    ClipperLib::Path path;
    for (const Point& p : cell)
        path.emplace_back(ClipperLib::cInt(std::llround(p.x)), ClipperLib::cInt(std::llround(p.y)));
    return path;
}

class Fracturer {
public:
    explicit Fracturer(ClipperLib::Paths shape) : shape_(std::move(shape)) {
        for (const auto& path : shape_) {
            for (const auto& p : path) {
                bounds_.minX = std::min(bounds_.minX, double(p.X));
                bounds_.minY = std::min(bounds_.minY, double(p.Y));
                bounds_.maxX = std::max(bounds_.maxX, double(p.X));
                bounds_.maxY = std::max(bounds_.maxY, double(p.Y));
            }
        }
        // Cells start as a box with a wide margin, so that every cell reaches past the shape
        // even when its seed sits on the shape's edge.
        const double margin = std::max(bounds_.maxX - bounds_.minX, bounds_.maxY - bounds_.minY) + 1;
        box_ = {bounds_.minX - margin, bounds_.minY - margin, bounds_.maxX + margin,
                bounds_.maxY + margin};
    }

    std::vector<Polygon> run(int count, std::uint32_t seed) {
        std::vector<Point> seeds = scatter(count, seed);
        // One relaxation step: move each seed to the centre of the largest part of its cell.
        std::vector<ClipperLib::Paths> cells = clipCells(seeds);
        for (std::size_t i = 0; i < seeds.size(); ++i)
            if (!cells[i].empty()) seeds[i] = centreOfLargest(cells[i]);
        seeds = distinct(std::move(seeds));
        cells = clipCells(seeds);
        std::vector<Polygon> out;
        for (const ClipperLib::Paths& parts : cells) {
            for (const ClipperLib::Path& path : parts) {
                Polygon ring = clipper::toPolygon(path);
                makeCounterClockwise(ring);
                if (signedArea(ring) > 0) out.push_back(std::move(ring));
            }
        }
        return out;
    }

private:
    // Seed points inside the shape, by rejection from its bounding box.
    std::vector<Point> scatter(int count, std::uint32_t seed) const {
        Random random(seed);
        const double x0 = bounds_.minX, y0 = bounds_.minY;
        const double w = bounds_.maxX - x0, h = bounds_.maxY - y0;
        std::vector<Point> seeds;
        for (int tries = 0; int(seeds.size()) < count && tries < 1000 * count; ++tries) {
            const Point p{x0 + random.next() * w, y0 + random.next() * h};
            if (inside(p)) seeds.push_back(p);
        }
        return distinct(std::move(seeds));
    }

    bool inside(Point p) const {
        int winding = 0;
        const ClipperLib::IntPoint q(ClipperLib::cInt(std::llround(p.x)),
                                     ClipperLib::cInt(std::llround(p.y)));
        for (const auto& path : shape_) {
            // PointInPolygon says 1 inside, -1 on the edge, 0 outside.
            if (ClipperLib::PointInPolygon(q, path) != 0)
                winding += ClipperLib::Orientation(path) ? 1 : -1;
        }
        return winding != 0;
    }

    // Two seeds at one place would both claim their shared cell; keep only the first.
    static std::vector<Point> distinct(std::vector<Point> seeds) {
        std::vector<Point> out;
        for (const Point& s : seeds) {
            const bool clash = std::any_of(out.begin(), out.end(), [&](const Point& o) {
                return std::abs(o.x - s.x) < 1 && std::abs(o.y - s.y) < 1;
            });
            if (!clash) out.push_back(s);
        }
        return out;
    }

    std::vector<ClipperLib::Paths> clipCells(const std::vector<Point>& seeds) const {
        std::vector<ClipperLib::Paths> cells(seeds.size());
        for (std::size_t i = 0; i < seeds.size(); ++i) {
            ClipperLib::Clipper clip;
            clip.AddPath(voronoiCell(seeds, i, box_), ClipperLib::ptSubject, true);
            clip.AddPaths(shape_, ClipperLib::ptClip, true);
            clip.Execute(ClipperLib::ctIntersection, cells[i], ClipperLib::pftNonZero,
                         ClipperLib::pftNonZero);
        }
        return cells;
    }

    static Point centreOfLargest(const ClipperLib::Paths& parts) {
        const ClipperLib::Path* best = &parts[0];
        for (const auto& p : parts)
            if (std::abs(ClipperLib::Area(p)) > std::abs(ClipperLib::Area(*best))) best = &p;
        const Vec2 c = centroid(clipper::toPolygon(*best));
        return {double(c.x) * clipper::kScale, double(c.y) * clipper::kScale};
    }

    ClipperLib::Paths shape_;  // integer units, outer rings counter-clockwise
    Box bounds_;               // the shape's bounding box
    Box box_;                  // bounds_ with a margin: where every cell starts
};

}  // namespace

std::vector<Polygon> fractureCells(std::span<const Polygon> shape, int pieceCount,
                                   std::uint32_t seed) {
    ClipperLib::Paths paths;
    for (const Polygon& ring : shape) {
        if (!allFinite(ring)) return {};
        if (ring.size() >= 3) paths.push_back(clipper::toPath(ring));
    }
    // Resolve overlaps and self-intersections once, so every cell clips against clean rings.
    // Holes are filled, as the outline tracer fills them; that also keeps every piece free of
    // holes, since a convex cell cut from a hole-free region has none.
    ClipperLib::Paths clean;
    ClipperLib::SimplifyPolygons(paths, clean, ClipperLib::pftNonZero);
    std::erase_if(clean, [](const ClipperLib::Path& p) { return !ClipperLib::Orientation(p); });
    double total = 0;
    for (const auto& p : clean) total += ClipperLib::Area(p);
    if (clean.empty() || !(total > 0)) return {};
    return Fracturer(std::move(clean)).run(std::clamp(pieceCount, 1, 256), seed);
}

std::vector<Polygon> fractureCells(std::span<const Vec2> polygon, int pieceCount,
                                   std::uint32_t seed) {
    const Polygon ring(polygon.begin(), polygon.end());
    return fractureCells(std::span<const Polygon>(&ring, 1), pieceCount, seed);
}

}  // namespace sy
