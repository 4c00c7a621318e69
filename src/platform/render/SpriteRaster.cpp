// Sprite shapes as signed distance fields sampled at pixel centres. Written by hand: no Debian
// package rasterises these few shapes into an RGBA buffer without a display.
#include "platform/render/SpriteRaster.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace sy {

namespace {

// --- distance fields (world units, relative to the shape's centre) ---

float sdEllipse(Vec2 p, Vec2 half) {
    // Scaled circle: exact for circles, close enough near the edge of mild ellipses.
    const float r = std::min(half.x, half.y);
    const Vec2 q{p.x / half.x, p.y / half.y};
    return (std::sqrt(q.x * q.x + q.y * q.y) - 1.0f) * r;
}

float sdSegment(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 pa = p - a, ba = b - a;
    const float len2 = ba.x * ba.x + ba.y * ba.y;
    const float h = len2 > 0 ? std::clamp((pa.x * ba.x + pa.y * ba.y) / len2, 0.0f, 1.0f) : 0.0f;
    const Vec2 d = pa - ba * h;
    return std::sqrt(d.x * d.x + d.y * d.y);
}

float sdCapsule(Vec2 p, Vec2 half) {
    if (half.x >= half.y) return sdSegment(p, {-(half.x - half.y), 0}, {half.x - half.y, 0}) - half.y;
    return sdSegment(p, {0, -(half.y - half.x)}, {0, half.y - half.x}) - half.x;
}

float sdRoundedBox(Vec2 p, Vec2 half, float r) {
    r = std::clamp(r, 0.0f, std::min(half.x, half.y));
    const Vec2 q{std::abs(p.x) - half.x + r, std::abs(p.y) - half.y + r};
    const float ox = std::max(q.x, 0.0f), oy = std::max(q.y, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(q.x, q.y), 0.0f) - r;
}

float sdPolygon(Vec2 p, const std::vector<Vec2>& v) {
    float d = 1e30f;
    bool inside = false;
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
        d = std::min(d, sdSegment(p, v[j], v[i]));
        // Even-odd crossing test along +x.
        if ((v[i].y > p.y) != (v[j].y > p.y) &&
            p.x < (v[j].x - v[i].x) * (p.y - v[i].y) / (v[j].y - v[i].y) + v[i].x)
            inside = !inside;
    }
    return inside ? -d : d;
}

float distance(const SpriteShape& s, Vec2 p) {
    p -= s.center;
    const Vec2 half = s.size * 0.5f;
    switch (s.kind) {
        case SpriteShapeKind::Circle: return sdEllipse(p, half);
        case SpriteShapeKind::Capsule: return sdCapsule(p, half);
        case SpriteShapeKind::RoundedBox: return sdRoundedBox(p, half, s.radius);
        case SpriteShapeKind::Polygon: return sdPolygon(p, s.points);
    }
    return 1e30f;
}

// Straight-alpha "over" of colour c with coverage alpha a onto pixel d.
void blendOver(std::uint8_t* d, Color c, float a) {
    if (a <= 0) return;
    const float da = d[3] / 255.0f;
    const float oa = a + da * (1 - a);
    auto mix = [&](float src, std::uint8_t dst) {
        return oa > 0 ? (src * a + dst / 255.0f * da * (1 - a)) / oa : 0.0f;
    };
    const float r = mix(c.r, d[0]), g = mix(c.g, d[1]), b = mix(c.b, d[2]);
    d[0] = std::uint8_t(std::lround(std::clamp(r, 0.0f, 1.0f) * 255));
    d[1] = std::uint8_t(std::lround(std::clamp(g, 0.0f, 1.0f) * 255));
    d[2] = std::uint8_t(std::lround(std::clamp(b, 0.0f, 1.0f) * 255));
    d[3] = std::uint8_t(std::lround(std::clamp(oa, 0.0f, 1.0f) * 255));
}

}  // namespace

void rasteriseShapeEveryPixel(const SpriteShape& s, Image& img, float ppu) {
    const float halfW = float(img.width) / ppu * 0.5f, halfH = float(img.height) / ppu * 0.5f;
    const bool outlined = s.outlineWidth > 0 && s.outline.a > 0;
    for (int j = 0; j < img.height; ++j) {
        const float y = halfH - (float(j) + 0.5f) / ppu;
        for (int i = 0; i < img.width; ++i) {
            const float x = (float(i) + 0.5f) / ppu - halfW;
            const float d = distance(s, {x, y});
            const float cover = std::clamp(0.5f - d * ppu, 0.0f, 1.0f);
            if (cover <= 0) continue;
            Color c = s.fill;
            if (outlined) {
                // 1 deep inside, 0 in the outline band, blended over one pixel at the border.
                const float inner = std::clamp(0.5f - (d + s.outlineWidth) * ppu, 0.0f, 1.0f);
                c = {s.outline.r + (s.fill.r - s.outline.r) * inner, s.outline.g + (s.fill.g - s.outline.g) * inner,
                     s.outline.b + (s.fill.b - s.outline.b) * inner, s.outline.a + (s.fill.a - s.outline.a) * inner};
            }
            blendOver(img.at(i, j), c, cover * c.a);
        }
    }
}

void rasteriseShape(const SpriteShape& s, Image& img, float ppu) { rasteriseShapeEveryPixel(s, img, ppu); }

}  // namespace sy
