/*
 * Builds UI images as textured convex polygons, cuts them to the part a fill shows and hands the
 * triangles to the render queue. Pieces come from quadPiece or roundedPieces and regions from
 * fillRegions; submit clips a copy of each piece by each region and fans what is left. A region is
 * an intersection of half-planes and so convex, which is why a radial fill past half a turn needs
 * more than one.
 */
#include "platform/ui/UiShapes.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/render/RenderQueue.h"
#include "platform/render/Texture.h"
#include "platform/ui/UiImage.h"

namespace sy::ui {

// Goes round the polygon's edges, keeping each corner on the inner side and adding a point where
// an edge crosses the border. The order of points is kept, so the result stays convex and
// counter-clockwise; a piece wholly outside becomes empty.
void clip(Piece& piece, const HalfPlane& h) {
    if (piece.empty()) return;
    Piece out;
    out.reserve(piece.size() + 2);
    for (size_t i = 0; i < piece.size(); ++i) {
        const UvPoint& a = piece[i];
        const UvPoint& b = piece[(i + 1) % piece.size()];
        const float da = glm::dot(h.n, a.p) - h.d;
        const float db = glm::dot(h.n, b.p) - h.d;
        if (da >= 0) out.push_back(a);
        if ((da >= 0) != (db >= 0)) {
            // Just one of da and db is negative here, so the divisor cannot be zero. With da = 3
            // and db = -1, t is 0.75: the cut lies three quarters of the way from a to b.
            const float t = da / (da - db);
            out.push_back({a.p + (b.p - a.p) * t, a.uv + (b.uv - a.uv) * t});
        }
    }
    piece = std::move(out);
}

Piece quadPiece(Vec2 min, Vec2 max) {
    // Rectangle y grows upwards but v grows downwards, so the bottom corners take v = 1.
    return {{{min.x, min.y}, {0, 1}}, {{max.x, min.y}, {1, 1}}, {{max.x, max.y}, {1, 0}}, {{min.x, max.y}, {0, 0}}};
}

std::vector<Piece> roundedPieces(Vec2 min, Vec2 max, float radius) {
    // A 100 x 40 rectangle with radius 30 gets r = 20. Its rows then break at 0, 20, 20 and 40,
    // and the empty middle row is skipped below, leaving six pieces.
    const float r = std::max(0.0f, std::min({radius, (max.x - min.x) / 2, (max.y - min.y) / 2}));
    const float side = float(2 * kRoundedRadius + 2);
    const float xs[4] = {min.x, min.x + r, max.x - r, max.x};
    const float ys[4] = {min.y, min.y + r, max.y - r, max.y};
    // The texture is cut at the same places whatever r is: with a side of 66, at 32/66 and 34/66.
    // The corners are scaled to r, and the 2-pixel middle stretches over the rest.
    const float us[4] = {0, kRoundedRadius / side, (kRoundedRadius + 2) / side, 1};
    const float vs[4] = {1, 1 - kRoundedRadius / side, 1 - (kRoundedRadius + 2) / side, 0};
    std::vector<Piece> out;
    out.reserve(9);
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
            out.push_back({{{xs[i], ys[j]}, {us[i], vs[j]}},
                           {{xs[i + 1], ys[j]}, {us[i + 1], vs[j]}},
                           {{xs[i + 1], ys[j + 1]}, {us[i + 1], vs[j + 1]}},
                           {{xs[i], ys[j + 1]}, {us[i], vs[j + 1]}}});
        }
    return out;
}

namespace {

// Points on the left of the ray from c along angle a (degrees, counter-clockwise from +x).
HalfPlane leftOf(Vec2 c, float degrees) {
    // n is u turned a quarter turn counter-clockwise, and d puts the border through c. The border
    // is the whole line, so it goes on behind c as well.
    const Vec2 u{std::cos(degrees * kDegToRad), std::sin(degrees * kDegToRad)};
    const Vec2 n{-u.y, u.x};
    return {n, glm::dot(n, c)};
}

}  // namespace

std::vector<std::vector<HalfPlane>> fillRegions(FillMethod method, float amount, int origin, bool clockwise,
                                                Vec2 min, Vec2 max) {
    // The negated test also catches NaN, which then shows nothing.
    if (!(amount > 0)) return {};
    if (method == FillMethod::None || amount >= 1) return {{}};
    const Vec2 size = max - min;
    switch (method) {
        case FillMethod::Horizontal:
            if (origin == 1) return {{{{1, 0}, max.x - size.x * amount}}};
            // x <= limit is written as -x >= -limit to suit HalfPlane. From 0 to 200 with amount
            // 0.25 this keeps x <= 50, while origin 1 keeps x >= 150.
            return {{{{-1, 0}, -(min.x + size.x * amount)}}};
        case FillMethod::Vertical:
            if (origin == 1) return {{{{0, 1}, max.y - size.y * amount}}};
            return {{{{0, -1}, -(min.y + size.y * amount)}}};
        default: break;
    }
    // Radial: a sweep from 12 o'clock, cut into wedges of at most 180 degrees (each convex).
    const Vec2 c = (min + max) * 0.5f;
    const float sweep = 360.0f * amount;
    // Wedges are built counter-clockwise in both cases, so a clockwise fill begins at its far end.
    // For amount 0.75 the sweep is 270 and from is -180, giving wedges from -180 to 0 and from 0
    // to 90.
    const float from = clockwise ? 90.0f - sweep : 90.0f;
    std::vector<std::vector<HalfPlane>> regions;
    for (float a = from, left = sweep; left > 0; a += 180.0f, left -= 180.0f) {
        const float b = a + std::min(left, 180.0f);
        HalfPlane start = leftOf(c, a), end = leftOf(c, b);
        end.n = -end.n, end.d = -end.d;  // right of the ray at b
        regions.push_back({start, end});
    }
    return regions;
}

namespace {
// Cuts through corners leave repeated points; they only make zero-area triangles.
void dropRepeats(Piece& p) {
    // The ends are compared separately, because the last point also joins back to the first.
    Piece out;
    out.reserve(p.size());
    for (const UvPoint& q : p)
        if (out.empty() || glm::distance(out.back().p, q.p) > 1e-5f) out.push_back(q);
    while (out.size() > 1 && glm::distance(out.front().p, out.back().p) <= 1e-5f) out.pop_back();
    p = std::move(out);
}
}  // namespace

void submit(RenderQueue& queue, const Texture* texture, const std::vector<Piece>& pieces,
            const std::vector<std::vector<HalfPlane>>& regions, Color color, const Vec2* flatUv) {
    if (regions.empty() || color.a <= 0) return;
    std::uint8_t rgba[4];
    toBytes(color, rgba);
    std::vector<Vertex> vertices;
    std::vector<int> indices;
    for (const Piece& source : pieces)
        for (const auto& region : regions) {
            // clip changes the piece in place, so each region starts from its own copy.
            Piece p = source;
            for (const HalfPlane& h : region) clip(p, h);
            dropRepeats(p);
            if (p.size() < 3) continue;
            const int base = int(vertices.size());
            for (const UvPoint& q : p)
                vertices.push_back({q.p, rgba[0], rgba[1], rgba[2], rgba[3], flatUv ? *flatUv : q.uv});
            // Zero-area triangles are left out: SDL's software renderer takes some of them for
            // halves of a rectangle and then drops the real triangle next to them.
            for (int i = 1; i + 1 < int(p.size()); ++i) {
                // The cross product is twice the triangle's signed area. A skipped triangle leaves
                // its vertices in the list, so base + i stays right for the others.
                const Vec2 a = p[0].p, b = p[size_t(i)].p, c = p[size_t(i) + 1].p;
                const float area2 = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
                if (std::fabs(area2) > 1e-6f) indices.insert(indices.end(), {base, base + i, base + i + 1});
            }
        }
    if (!indices.empty()) queue.triangles(texture, vertices, indices);
}

const Texture& roundedTexture() {
    static const std::shared_ptr<Texture> texture = [] {
        const int side = 2 * kRoundedRadius + 2;
        Image img(side, side);
        const float lo = float(kRoundedRadius), hi = float(kRoundedRadius + 2);
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) {
                // Distance from the pixel's centre to the straight middle square, minus the radius.
                const float px = float(x) + 0.5f, py = float(y) + 0.5f;
                // Zero within the middle band, 32 to 34. Along a straight side the outermost pixel
                // centre is therefore 31.5 away, d is -0.5 and the edge stays fully opaque.
                const float dx = std::max({lo - px, 0.0f, px - hi});
                const float dy = std::max({lo - py, 0.0f, py - hi});
                const float d = std::sqrt(dx * dx + dy * dy) - float(kRoundedRadius);
                // The edge fades over one pixel across the arc: d = -0.5 gives 1, 0 gives 0.5 and
                // 0.5 gives 0.
                const float coverage = std::clamp(0.5f - d, 0.0f, 1.0f);
                std::uint8_t* p = img.at(x, y);
                p[0] = p[1] = p[2] = 255;
                p[3] = std::uint8_t(std::lround(coverage * 255));
            }
        return Texture::create(std::move(img));
    }();
    return *texture;
}

void drawRounded(RenderQueue& queue, Vec2 min, Vec2 max, float radius, Color color) {
    if (max.x <= min.x || max.y <= min.y) return;
    if (radius <= 0) {
        // A square-cornered rectangle needs just one quad, with every vertex on the atlas's white
        // texel. {{}} is one region without half-planes, so nothing is cut off.
        const Vec2 white = queue.whiteUv();
        submit(queue, &queue.atlas(), {quadPiece(min, max)}, {{}}, color, &white);
        return;
    }
    submit(queue, &roundedTexture(), roundedPieces(min, max, radius), {{}}, color);
}

}  // namespace sy::ui
