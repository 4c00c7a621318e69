// The contract every convex piece handed to the physics engine must meet. The engine's polygon
// setup keeps its assertions even in release builds: it welds points closer than half its
// linear slop, wraps the rest in a convex hull that must keep at least 3 points, and computes a
// centroid that must see a positive area. A shape that fails those aborts the game, so the
// physics layer checks every piece against this mirror of them (after scaling) first.
#pragma once

#include <span>

#include "platform/core/Math.h"

namespace sy {

// The most corners one convex piece may have.
inline constexpr int kMaxPolygonVertices = 8;
// The engine's collision tolerance in world units, and the distance under which it welds points.
inline constexpr float kLinearSlop = 0.005f;
inline constexpr float kWeldDistance = 0.5f * kLinearSlop;
// The smallest piece we hand over, in world units². The engine itself only asks for more than
// FLT_EPSILON; this leaves room for the float error of its centroid sum.
inline constexpr float kMinPieceArea = 1e-5f;
// The thinnest piece we hand over, in world units: narrower shapes collide badly and are where
// rounding turns a triangle into a line.
inline constexpr float kMinPieceThickness = kLinearSlop;

// True when the points (either winding) form a convex polygon the physics engine accepts:
// 3 to kMaxPolygonVertices finite points; at least 3 left after the engine's welding, and those
// forming one convex ring (so the engine's hull is the shape that was asked for); that hull,
// wrapped the way the engine wraps it, closing within the vertex cap; area above kMinPieceArea
// and thickness (the least width across any edge) at least kMinPieceThickness.
bool isBox2DSafeConvex(std::span<const Vec2> points);

}  // namespace sy
