// Shapes and pictures shared by the geometry tests.
#pragma once

#include <cmath>
#include <algorithm>
#include <functional>
#include <vector>

#include "platform/geometry/Image.h"
#include "platform/geometry/Polygon.h"

namespace sy::test {

inline constexpr float kPi = 3.14159265358979f;

inline Polygon square(float side = 1.0f) { return {{0, 0}, {side, 0}, {side, side}, {0, side}}; }

inline Polygon lShape() { return {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}; }

// A star with `points` tips, alternating between the outer and inner radius.
inline Polygon star(int points, float outer, float inner) {
    Polygon p;
    for (int i = 0; i < 2 * points; ++i) {
        const float a = kPi * float(i) / float(points);
        const float r = i % 2 == 0 ? outer : inner;
        p.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return p;
}

// A bar along the bottom with `teeth` teeth standing up from it: deeply concave.
inline Polygon comb(int teeth, float toothWidth = 0.2f, float gap = 0.3f, float height = 1.5f) {
    Polygon p{{0, 0}};
    const float width = float(teeth) * toothWidth + float(teeth - 1) * gap;
    p.push_back({width, 0});
    for (int t = teeth - 1; t >= 0; --t) {
        const float x0 = float(t) * (toothWidth + gap);
        p.push_back({x0 + toothWidth, height});
        p.push_back({x0, height});
        if (t > 0) {
            p.push_back({x0, 0.4f});
            p.push_back({x0 - gap, 0.4f});
        }
    }
    return p;
}

inline Polygon regular(int n, float r, Vec2 centre = {0, 0}) {
    Polygon p;
    for (int i = 0; i < n; ++i) {
        const float a = 2 * kPi * float(i) / float(n);
        p.push_back(centre + Vec2(r * std::cos(a), r * std::sin(a)));
    }
    return p;
}

inline Polygon reversed(Polygon p) {
    std::reverse(p.begin(), p.end());
    return p;
}

// A white picture whose alpha is the coverage of `inside` (pixel coordinates, y down), measured
// on a 4x4 grid of samples per pixel, like an anti-aliased sprite.
inline Image rasterise(int width, int height, const std::function<bool(float, float)>& inside) {
    Image image(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            int hits = 0;
            for (int sj = 0; sj < 4; ++sj)
                for (int si = 0; si < 4; ++si)
                    hits += inside(float(x) + (float(si) + 0.5f) / 4, float(y) + (float(sj) + 0.5f) / 4);
            std::uint8_t* px = image.at(x, y);
            px[0] = px[1] = px[2] = 255;
            px[3] = std::uint8_t(hits * 255 / 16);
        }
    }
    return image;
}

inline Image disc(int size, float radius) {
    const float c = float(size) / 2;
    return rasterise(size, size, [=](float x, float y) {
        return (x - c) * (x - c) + (y - c) * (y - c) <= radius * radius;
    });
}

inline int visiblePixels(const Image& image) {
    int n = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) n += image.alpha(x, y) > 0;
    return n;
}

inline float totalArea(const std::vector<Polygon>& pieces) {
    float sum = 0;
    for (const Polygon& p : pieces) sum += area(p);
    return sum;
}

}  // namespace sy::test
