// Internal to the UI module: the geometry of images. An image is built from convex pieces in
// its rectangle's own space (one quad, or nine for a rounded rectangle), cut by the half-planes
// of its fill (one for horizontal and vertical fills, two per wedge of a radial fill), then
// fanned into triangles for the render queue.
#pragma once

#include <vector>

#include "platform/core/Math.h"

namespace sy {

class RenderQueue;
class Texture;
enum class FillMethod;

namespace ui {

struct UvPoint {
    Vec2 p;
    Vec2 uv;
};
using Piece = std::vector<UvPoint>;  // convex, counter-clockwise

// Keeps the points p with dot(n, p) >= d.
struct HalfPlane {
    Vec2 n;
    float d;
};
// Cuts a convex piece by a half-plane, interpolating texture coordinates on the cut.
void clip(Piece& piece, const HalfPlane& h);

// The whole rectangle as one piece, uvs 0..1 over it (top-left origin), or (for uvOverride)
// every uv set to one point (plain colour from the atlas's white texel).
Piece quadPiece(Vec2 min, Vec2 max);
// A rounded rectangle as nine pieces over the rounded texture; radius is clamped to half the
// shorter side.
std::vector<Piece> roundedPieces(Vec2 min, Vec2 max, float radius);

// The regions a fill keeps: each region is the intersection of its half-planes; the union of
// the regions is what shows. Empty list of regions: nothing shows. {{}}: everything shows.
std::vector<std::vector<HalfPlane>> fillRegions(FillMethod method, float amount, int origin, bool clockwise,
                                                Vec2 min, Vec2 max);

// Cuts the pieces by the regions and submits them as one triangle list.
void submit(RenderQueue& queue, const Texture* texture, const std::vector<Piece>& pieces,
            const std::vector<std::vector<HalfPlane>>& regions, Color color, const Vec2* flatUv = nullptr);

// A white rounded square with smooth edges (alpha coverage), made once in code: corners of
// kRoundedRadius pixels around a 2-pixel straight middle, 9-sliced by roundedPieces.
const Texture& roundedTexture();
inline constexpr int kRoundedRadius = 32;

// A rounded rectangle of plain colour (radius 0: a plain rectangle).
void drawRounded(RenderQueue& queue, Vec2 min, Vec2 max, float radius, Color color);

}  // namespace ui
}  // namespace sy
