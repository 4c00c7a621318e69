// Conversions between our float rings and the clipping library's integer paths. Internal to the
// geometry module: include it only from .cpp files here.
#pragma once

#include <polyclipping/clipper.hpp>

#include <cmath>
#include <span>
#include <vector>

#include "platform/geometry/Polygon.h"

namespace sy::clipper {

// Integer units per world unit: 2^20 gives micrometre precision and keeps coordinates up to
// about a thousand units inside the library's fast 62-bit range.
inline constexpr double kScale = 1048576.0;

inline ClipperLib::Path toPath(std::span<const Vec2> ring) {
    ClipperLib::Path path;
    path.reserve(ring.size());
    for (const Vec2& p : ring)
        path.emplace_back(ClipperLib::cInt(std::llround(double(p.x) * kScale)),
                          ClipperLib::cInt(std::llround(double(p.y) * kScale)));
    return path;
}

inline Polygon toPolygon(const ClipperLib::Path& path) {
    Polygon ring;
    ring.reserve(path.size());
    for (const ClipperLib::IntPoint& p : path)
        ring.emplace_back(float(double(p.X) / kScale), float(double(p.Y) / kScale));
    return ring;
}

}  // namespace sy::clipper
