// Sprite shapes as signed distance fields sampled at pixel centres. Written by hand: no Debian
// package rasterises these few shapes into an RGBA buffer without a display.
#include "platform/render/SpriteRaster.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>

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

// The field of a round shape (not a polygon) at p relative to its centre.
float roundField(SpriteShapeKind kind, Vec2 p, Vec2 half, float radius) {
    switch (kind) {
        case SpriteShapeKind::Circle: return sdEllipse(p, half);
        case SpriteShapeKind::Capsule: return sdCapsule(p, half);
        case SpriteShapeKind::RoundedBox: return sdRoundedBox(p, half, radius);
        case SpriteShapeKind::Polygon: break;
    }
    return 1e30f;
}

float distance(const SpriteShape& s, Vec2 p) {
    p -= s.center;
    const Vec2 half = s.size * 0.5f;
    if (s.kind == SpriteShapeKind::Polygon) return sdPolygon(p, s.points);
    return roundField(s.kind, p, half, s.radius);
}

// Channel value in [0, 255] to a byte, rounding halves up: what std::lround does there. The sum
// is exact in double (a float below 256 plus 0.5), so truncating it is the same rounding, without
// the call to the C library.
struct LibraryRound {
    static std::uint8_t byte(float v) { return std::uint8_t(std::lround(v)); }
};
struct InlineRound {
    static std::uint8_t byte(float v) { return std::uint8_t(int(double(v) + 0.5)); }
};

// A pixel's four bytes as one word, in memory order, so the blend can be worked in registers.
using Word = std::uint32_t;
Word load(const std::uint8_t* pixel) {
    Word w;
    std::memcpy(&w, pixel, 4);
    return w;
}
void store(std::uint8_t* pixel, Word w) { std::memcpy(pixel, &w, 4); }

// Straight-alpha "over" of colour c with coverage alpha a onto the pixel `below`.
template <class Round>
Word blendOver(Word below, Color c, float a) {
    if (a <= 0) return below;
    std::uint8_t d[4];
    std::memcpy(d, &below, 4);
    const float da = d[3] / 255.0f;
    const float oa = a + da * (1 - a);
    auto mix = [&](float src, std::uint8_t dst) {
        return oa > 0 ? (src * a + dst / 255.0f * da * (1 - a)) / oa : 0.0f;
    };
    const float r = mix(c.r, d[0]), g = mix(c.g, d[1]), b = mix(c.b, d[2]);
    const std::uint8_t out[4] = {Round::byte(std::clamp(r, 0.0f, 1.0f) * 255), Round::byte(std::clamp(g, 0.0f, 1.0f) * 255),
                                 Round::byte(std::clamp(b, 0.0f, 1.0f) * 255), Round::byte(std::clamp(oa, 0.0f, 1.0f) * 255)};
    Word w;
    std::memcpy(&w, out, 4);
    return w;
}

bool outlined(const SpriteShape& s) { return s.outlineWidth > 0 && s.outline.a > 0; }

// The outline colour blended into the fill: inner is 1 deep inside, 0 in the outline band.
Color bandColor(const SpriteShape& s, float inner) {
    return {s.outline.r + (s.fill.r - s.outline.r) * inner, s.outline.g + (s.fill.g - s.outline.g) * inner,
            s.outline.b + (s.fill.b - s.outline.b) * inner, s.outline.a + (s.fill.a - s.outline.a) * inner};
}

// How a pixel whose centre lies at distance d (world units) from the shape's edge is drawn:
// its coverage, and how much of it shows the fill rather than the outline (1 without outline).
struct Coverage {
    float cover, inner;
};
Coverage coverage(const SpriteShape& s, bool outline, float d, float ppu) {
    return {std::clamp(0.5f - d * ppu, 0.0f, 1.0f),
            outline ? std::clamp(0.5f - (d + s.outlineWidth) * ppu, 0.0f, 1.0f) : 1.0f};
}

template <class Round>
Word paint(Word below, const SpriteShape& s, bool outline, Coverage k) {
    if (k.cover <= 0) return below;
    const Color c = outline ? bandColor(s, k.inner) : s.fill;
    return blendOver<Round>(below, c, k.cover * c.a);
}

}  // namespace

void rasteriseShapeEveryPixel(const SpriteShape& s, Image& img, float ppu) {
    const float halfW = float(img.width) / ppu * 0.5f, halfH = float(img.height) / ppu * 0.5f;
    const bool outline = outlined(s);
    for (int j = 0; j < img.height; ++j) {
        const float y = halfH - (float(j) + 0.5f) / ppu;
        for (int i = 0; i < img.width; ++i) {
            const float x = (float(i) + 0.5f) / ppu - halfW;
            std::uint8_t* pixel = img.at(i, j);
            store(pixel, paint<LibraryRound>(load(pixel), s, outline, coverage(s, outline, distance(s, {x, y}), ppu)));
        }
    }
}

// --- the fast path ---
//
// A pixel's colour stops depending on d once d is far enough from the edge: at d * ppu >= 0.5
// nothing is drawn; at d * ppu <= -(0.5 + outline width in pixels) the pixel gets the full fill;
// and where d * ppu <= -0.5 but (d + outline width) * ppu >= 0.5 it is wholly outline colour.
// Only the pixels between those levels need the field. So:
//  - round shapes: the level sets of their fields are convex and symmetric about the centre (the
//    rounded box grown or shrunk, the capsule with another radius, the ellipse scaled), so the
//    part of a row beyond each level is one span, found in closed form. Each row is filled over
//    its deep span, painted over the solid part of the outline, and evaluated only across the
//    edges; rows and columns that no level reaches are never looked at;
//  - polygons: each row takes its inside/outside runs from its crossings with the edges (the
//    definition's even-odd test, edge by edge, so the parity is the same bit for bit) and
//    evaluates segment distances only for pixels near an edge; the field is a true distance,
//    so an edge further away than the levels above cannot decide a pixel's colour.
// Pixels that are evaluated go through the same rule, with the same arithmetic in the same order,
// as rasteriseShapeEveryPixel, so the bytes match exactly. Every level keeps a margin (a
// sixteenth of a pixel, more for coordinates in the hundreds of units, where float rounding
// grows) so that rounding never decides on which side of a level a pixel falls.

namespace {

struct Raster {
    const SpriteShape& s;
    Image& img;
    float ppu;
    float halfW, halfH;
    bool outline;
    float insidePx;   // d * ppu at or below -insidePx: the pixel is fully filled
    float outsidePx;  // d * ppu at or above outsidePx: the pixel is untouched
    float marginPx;   // slack for the rounding of coordinates and distances, in pixels
    Color deep;       // the colour of a fully filled pixel, as the per-pixel rule computes it
    bool deepOpaque;  // deep.a is exactly 1, so a filled pixel is the same bytes whatever lay below
    Word deepBytes = 0;
    // Each column centre's x relative to the shape's centre, exactly as the definition computes it.
    std::vector<float> xs;
    // Neighbouring pixels often get the same coverage over the same colour (a straight edge, the
    // solid part of an outline, a fill over a plain background): the last result is kept.
    struct {
        std::uint32_t cover = 0, inner = 0;
        Word below = 0, out = 0;
        bool valid = false;
    } lastShade;
    struct {
        Word below = 0, out = 0;
        bool valid = false;
    } lastFill;

    Raster(const SpriteShape& shape, Image& image, float pixelsPerUnit, float scale)
        : s(shape), img(image), ppu(pixelsPerUnit) {
        halfW = float(img.width) / ppu * 0.5f;
        halfH = float(img.height) / ppu * 0.5f;
        outline = outlined(s);
        // Rounding of coordinates and distances is a few units in 1e-7 of their size; a sixteenth
        // of a pixel is far more than the rounding of the coverage itself.
        marginPx = 1.0f / 16 + 1e-5f * scale * ppu;
        outsidePx = 0.5f + marginPx;
        insidePx = (outline ? s.outlineWidth * ppu : 0.0f) + 0.5f + marginPx;
        deep = outline ? bandColor(s, 1.0f) : s.fill;
        deepOpaque = deep.a == 1.0f;
        if (deepOpaque) deepBytes = blendOver<InlineRound>(0, deep, deep.a);
        xs.resize(size_t(img.width));
        for (int i = 0; i < img.width; ++i) xs[size_t(i)] = ((float(i) + 0.5f) / ppu - halfW) - s.center.x;
    }

    // The per-pixel rule for a pixel at distance d.
    void shadeAt(std::uint8_t* pixel, float d) { paintAt(pixel, coverage(s, outline, d, ppu)); }
    void paintAt(std::uint8_t* pixel, Coverage k) {
        if (k.cover <= 0) return;
        std::uint32_t cover, inner;
        std::memcpy(&cover, &k.cover, 4);
        std::memcpy(&inner, &k.inner, 4);
        const Word below = load(pixel);
        if (!(lastShade.valid && lastShade.cover == cover && lastShade.inner == inner && lastShade.below == below))
            lastShade = {cover, inner, below, paint<InlineRound>(below, s, outline, k), true};
        store(pixel, lastShade.out);
    }

    // Pixels [from, to] of a row, known to be fully filled: what the rule gives at cover = inner = 1.
    void fill(std::uint8_t* row, int from, int to) {
        if (from > to) return;
        if (deepOpaque) {
            // Whole blocks of pixels at a time: one wide copy instead of a store per pixel.
            Word block[16];
            std::fill(std::begin(block), std::end(block), deepBytes);
            std::uint8_t* p = row + 4 * from;
            int count = to - from + 1;
            for (; count >= 16; count -= 16, p += sizeof block) std::memcpy(p, block, sizeof block);
            std::memcpy(p, block, 4 * size_t(count));
            return;
        }
        for (int i = from; i <= to; ++i) {
            const Word below = load(row + 4 * i);
            if (!(lastFill.valid && lastFill.below == below)) lastFill = {below, blendOver<InlineRound>(below, deep, deep.a), true};
            store(row + 4 * i, lastFill.out);
        }
    }

    // Pixel column range [lo, hi] whose centres may lie within [x0, x1] (world, picture centre 0),
    // clipped to the picture; empty when lo > hi.
    void columns(double x0, double x1, int& lo, int& hi) const {
        lo = clampIndex(std::floor((x0 + halfW) * ppu - 0.5) - 1, img.width);
        hi = clampIndex(std::ceil((x1 + halfW) * ppu - 0.5) + 1, img.width);
    }
    // Pixel row range [lo, hi] whose centres may lie within [y0, y1] (y up), clipped likewise.
    void rows(double y0, double y1, int& lo, int& hi) const {
        lo = clampIndex(std::floor((halfH - y1) * ppu - 0.5) - 1, img.height);
        hi = clampIndex(std::ceil((halfH - y0) * ppu - 0.5) + 1, img.height);
    }
    static int clampIndex(double v, int size) { return int(std::clamp(v, 0.0, double(size - 1))); }
    bool within(double x0, double x1, double y0, double y1) const {
        return x1 >= -halfW - 1 / ppu && x0 <= halfW + 1 / ppu && y1 >= -halfH - 1 / ppu && y0 <= halfH + 1 / ppu;
    }

    float rowY(int j) const { return halfH - (float(j) + 0.5f) / ppu; }

    // Half the width of the part of a row (py relative to the shape's centre) where a round
    // shape's field is at most t, or -1 where no point of the row is that deep. The level sets
    // are convex and symmetric about the centre, so that part is one span.
    double levelHalfWidth(double t, double py) const;
    // Columns [lo, hi] within [from, to] whose centres lie within halfWidth of the shape's centre;
    // false when there are none.
    bool span(double halfWidth, int from, int to, int& lo, int& hi) const;

    void roundShape();
    void polygon();
};

double Raster::levelHalfWidth(double t, double py) const {
    const double hx = s.size.x * 0.5f, hy = s.size.y * 0.5f;
    switch (s.kind) {
        case SpriteShapeKind::Circle: {
            // (|q| - 1) * r <= t: the ellipse scaled by k = 1 + t / r.
            const double k = 1 + t / std::min(hx, hy), qy = py / hy, w2 = k * k - qy * qy;
            return k < 0 || w2 < 0 ? -1 : hx * std::sqrt(w2);
        }
        case SpriteShapeKind::Capsule: {
            // Within rho of the core segment.
            const bool wide = hx >= hy;
            const double len = wide ? hx - hy : hy - hx, rho = (wide ? hy : hx) + t;
            if (rho < 0) return -1;
            const double dy = wide ? std::abs(py) : std::max(std::abs(py) - len, 0.0);
            if (dy > rho) return -1;
            return (wide ? len : 0.0) + std::sqrt(rho * rho - dy * dy);
        }
        case SpriteShapeKind::RoundedBox: {
            // The box grown (or shrunk) by t, its corner radius r + t; square once that is gone.
            const double r = std::clamp(s.radius, 0.0f, std::min(s.size.x * 0.5f, s.size.y * 0.5f));
            const double ex = hx + t, ey = hy + t, ay = std::abs(py);
            if (ex < 0 || ey < 0 || ay > ey) return -1;
            const double rt = r + t, corner = hy - r;  // corner circles' radius and centre height
            if (rt <= 0 || ay <= corner) return ex;
            return hx - r + std::sqrt(std::max(rt * rt - (ay - corner) * (ay - corner), 0.0));
        }
        case SpriteShapeKind::Polygon: break;
    }
    return -1;
}

bool Raster::span(double halfWidth, int from, int to, int& lo, int& hi) const {
    if (halfWidth < 0 || from > to) return false;
    // The columns' x exactly as the definition computes it, so the ends are found exactly.
    auto x = [&](int i) { return double(xs[size_t(i)]); };
    const double cx = s.center.x;
    lo = int(std::clamp(std::ceil((cx - halfWidth + halfW) * ppu - 0.5), double(from), double(to) + 1));
    while (lo > from && x(lo - 1) >= -halfWidth) --lo;
    while (lo <= to && x(lo) < -halfWidth) ++lo;
    hi = int(std::clamp(std::floor((cx + halfWidth + halfW) * ppu - 0.5), double(from) - 1, double(to)));
    while (hi < to && x(hi + 1) <= halfWidth) ++hi;
    while (hi >= from && x(hi) > halfWidth) --hi;
    return lo <= hi;
}

void Raster::roundShape() {
    const Vec2 half = s.size * 0.5f;
    // Levels of the field (world units) at which a pixel's colour stops depending on it: beyond
    // `untouched` nothing is drawn, within `deep` the pixel is fully filled, and between `covered`
    // and `ring` (an outline at least a pixel wide) it is fully covered by the outline colour.
    const double m = double(marginPx) / ppu, wpx = outline ? double(s.outlineWidth) * ppu : 0.0;
    const double untouched = 0.5 / ppu + m, deepLevel = -(wpx + 0.5) / ppu - m;
    const double covered = -0.5 / ppu - m, ringLevel = -(wpx - 0.5) / ppu + m;
    const bool ring = outline && ringLevel <= covered;
    // The rows the shape may touch: its height grown by `untouched`, the scaled circle's by
    // half / r times that (its field is flatter than a distance along its long axis).
    const double ey = half.y + untouched * (s.kind == SpriteShapeKind::Circle ? half.y / std::min(half.x, half.y) : 1.0);
    const int i0 = 0, i1 = img.width - 1;
    int j0, j1;
    rows(s.center.y - ey, s.center.y + ey, j0, j1);
    for (int j = j0; j <= j1; ++j) {
        const float py = rowY(j) - s.center.y;
        int a, b;
        if (!span(levelHalfWidth(untouched, py), i0, i1, a, b)) continue;
        std::uint8_t* row = img.at(0, j);
        int da = 0, db = -1, ra = 0, rb = -1, ia = 0, ib = -1;
        const bool deep = span(levelHalfWidth(deepLevel, py), a, b, da, db);
        const bool ringed = ring && span(levelHalfWidth(covered, py), a, b, ra, rb);
        const bool inner = ringed && span(levelHalfWidth(ringLevel, py), ra, rb, ia, ib);
        for (int i = a; i <= b; ++i) {
            if (deep && i == da) {
                fill(row, da, db);
                i = db;
            } else if (ringed && i >= ra && i <= rb && !(inner && i >= ia && i <= ib)) {
                paintAt(row + 4 * i, {1.0f, 0.0f});
            } else {
                shadeAt(row + 4 * i, roundField(s.kind, {xs[size_t(i)], py}, half, s.radius));
            }
        }
    }
}

void Raster::polygon() {
    const std::vector<Vec2>& v = s.points;
    const size_t n = v.size();
    Vec2 lo = v[0], hi = v[0];
    for (const Vec2& p : v) lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)}, hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    // Outside the corners' box the distance is at least the distance to the box.
    const double reach = double(outsidePx) / ppu, cx = s.center.x, cy = s.center.y;
    if (!within(cx + lo.x - reach, cx + hi.x + reach, cy + lo.y - reach, cy + hi.y + reach)) return;
    int i0, i1, j0, j1;
    columns(cx + lo.x - reach, cx + hi.x + reach, i0, i1);
    rows(cy + lo.y - reach, cy + hi.y + reach, j0, j1);

    // Columns are counted from i0 below.
    const int width = i1 - i0 + 1;
    const float* px = xs.data() + i0;
    std::vector<float> dmin(static_cast<size_t>(width));
    std::vector<float> crossings;
    std::vector<int> passedFrom;  // per crossing, the first column whose centre is at or right of it
    struct Span {
        int from, to;
        size_t edge;
    };
    std::vector<Span> near, merged;
    crossings.reserve(n), passedFrom.reserve(n), near.reserve(n), merged.reserve(n);
    // An edge further than insidePx pixels from a pixel cannot decide its colour; one more pixel
    // of reach covers the rounding of the clipping below.
    const float reachNear = (insidePx + 1.0f) / ppu;

    for (int j = j0; j <= j1; ++j) {
        const float py = rowY(j) - s.center.y;
        crossings.clear(), near.clear(), merged.clear();
        for (size_t i = 0, k = n - 1; i < n; k = i++) {
            const Vec2 a = v[k], b = v[i];  // the definition's segment from v[j] to v[i]
            if ((b.y > py) != (a.y > py)) crossings.push_back((a.x - b.x) * (py - b.y) / (a.y - b.y) + b.x);
            // The part of the edge within reach of this row, as a span of x.
            const float ylo = std::min(a.y, b.y), yhi = std::max(a.y, b.y);
            if (yhi < py - reachNear || ylo > py + reachNear) continue;
            float xlo = std::min(a.x, b.x), xhi = std::max(a.x, b.x);
            if (a.y != b.y) {
                float t0 = (py - reachNear - a.y) / (b.y - a.y), t1 = (py + reachNear - a.y) / (b.y - a.y);
                if (t0 > t1) std::swap(t0, t1);
                t0 = std::clamp(t0, 0.0f, 1.0f), t1 = std::clamp(t1, 0.0f, 1.0f);
                const float x0 = a.x + t0 * (b.x - a.x), x1 = a.x + t1 * (b.x - a.x);
                xlo = std::min(x0, x1), xhi = std::max(x0, x1);
            }
            if (cx + xhi + reachNear < -halfW - 1 / ppu || cx + xlo - reachNear > halfW + 1 / ppu) continue;
            int c0, c1;
            columns(cx + xlo - reachNear, cx + xhi + reachNear, c0, c1);
            c0 = std::max(c0, i0), c1 = std::min(c1, i1);
            if (c0 <= c1) near.push_back({c0 - i0, c1 - i0, k});
        }
        // Segment distances where an edge is near; everywhere else the pixel is far from all edges.
        for (const Span& sp : near) std::fill(dmin.begin() + sp.from, dmin.begin() + sp.to + 1, 1e30f);
        for (const Span& sp : near) {
            const Vec2 a = v[sp.edge], b = v[(sp.edge + 1) % n];
            for (int c = sp.from; c <= sp.to; ++c) {
                float& d = dmin[size_t(c)];
                d = std::min(d, sdSegment({px[size_t(c)], py}, a, b));
            }
        }
        std::sort(near.begin(), near.end(), [](const Span& x, const Span& y) { return x.from < y.from; });
        for (const Span& sp : near) {
            if (!merged.empty() && sp.from <= merged.back().to + 1) merged.back().to = std::max(merged.back().to, sp.to);
            else merged.push_back(sp);
        }
        // The definition flips "inside" for every crossing right of the pixel (p.x < crossing),
        // so a pixel is inside when an odd number of crossings lie right of its centre.
        std::sort(crossings.begin(), crossings.end());
        passedFrom.clear();
        for (float x : crossings) passedFrom.push_back(int(std::lower_bound(px, px + width, x) - px));
        size_t passed = 0;
        auto insideAt = [&](int c) {
            while (passed < passedFrom.size() && passedFrom[passed] <= c) ++passed;
            return (passedFrom.size() - passed) % 2 == 1;
        };
        std::uint8_t* row = img.at(i0, j);
        // Columns [from, to] that no edge is near: filled where inside, run by run.
        auto far = [&](int from, int to) {
            for (int c = from; c <= to;) {
                const bool inside = insideAt(c);
                const int end = passed < passedFrom.size() ? std::min(to, passedFrom[passed] - 1) : to;
                if (inside) fill(row, c, end);
                c = end + 1;
            }
        };
        int next = 0;
        for (const Span& sp : merged) {
            far(next, sp.from - 1);
            for (int c = sp.from; c <= sp.to; ++c) {
                const bool inside = insideAt(c);
                const float d = dmin[size_t(c)];
                if (d * ppu < insidePx) shadeAt(row + 4 * c, inside ? -d : d);
                else if (inside) fill(row, c, c);
            }
            next = sp.to + 1;
        }
        far(next, width - 1);
    }
}

bool finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

}  // namespace

void rasteriseShape(const SpriteShape& s, Image& img, float ppu) {
    if (!img.valid()) return;
    // Shapes the loader never makes (no size, non-finite numbers) keep the plain definition.
    bool plain = !(ppu > 0) || !std::isfinite(ppu) || !finite(s.center) || !finite(s.size) ||
                 !(s.size.x > 0) || !(s.size.y > 0) || !std::isfinite(s.outlineWidth) || !std::isfinite(s.radius);
    if (s.kind == SpriteShapeKind::Polygon) {
        plain = plain || s.points.size() < 3;
        for (const Vec2& p : s.points) plain = plain || !finite(p);
    }
    if (plain) return rasteriseShapeEveryPixel(s, img, ppu);

    // The largest coordinate in play, for the rounding margin.
    float scale = std::max(float(img.width), float(img.height)) / ppu;
    scale = std::max(scale, std::abs(s.center.x) + std::abs(s.center.y) + s.size.x + s.size.y);
    for (const Vec2& p : s.points) scale = std::max(scale, std::abs(s.center.x) + std::abs(s.center.y) + std::abs(p.x) + std::abs(p.y));
    Raster r(s, img, ppu, scale);
    if (s.kind == SpriteShapeKind::Polygon) r.polygon();
    else r.roundShape();
}

}  // namespace sy
