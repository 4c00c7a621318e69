#include "platform/geometry/ImageMask.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace sy {
namespace {

Polygon toPixels(const Polygon& ring, const PixelMapping& mapping, const Image& image) {
    Polygon out;
    out.reserve(ring.size());
    for (const Vec2& p : ring) out.push_back(mapping.toPixel(p, image.width, image.height));
    return out;
}

// Calls fill(row, firstColumn, endColumn) for every run of pixels whose centres lie inside the
// ring (even-odd). Crossings use the same half-open rule and the same arithmetic per edge
// whichever way it runs, so rings sharing an edge split its pixels without gap or overlap.
template <class Fill>
void scanRing(const Polygon& ring, int width, int height, Fill&& fill) {
    float top = INFINITY, bottom = -INFINITY;
    for (const Vec2& p : ring) {
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    const int firstRow = std::max(0, int(std::floor(top)) - 1);
    const int lastRow = std::min(height - 1, int(std::ceil(bottom)));
    std::vector<float> xs;
    for (int row = firstRow; row <= lastRow; ++row) {
        const float yc = float(row) + 0.5f;
        xs.clear();
        for (std::size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
            Vec2 a = ring[j], b = ring[i];
            if (a.y > b.y) std::swap(a, b);
            if ((a.y > yc) == (b.y > yc)) continue;
            xs.push_back(a.x + (yc - a.y) * (b.x - a.x) / (b.y - a.y));
        }
        std::sort(xs.begin(), xs.end());
        for (std::size_t k = 0; k + 1 < xs.size(); k += 2) {
            // Pixel c's centre c + 0.5 lies in [x0, x1) exactly for c in [ceil(x0 - 0.5), ceil(x1 - 0.5)).
            const int c0 = std::max(0, int(std::ceil(xs[k] - 0.5f)));
            const int c1 = std::min(width, int(std::ceil(xs[k + 1] - 0.5f)));
            if (c0 < c1) fill(row, c0, c1);
        }
    }
}

// For each pixel, the index of the first ring containing its centre, or -1.
std::vector<int> label(const Image& image, std::span<const Polygon> rings,
                       const PixelMapping& mapping) {
    std::vector<int> labels(std::size_t(image.width) * image.height, -1);
    for (std::size_t k = 0; k < rings.size(); ++k) {
        if (rings[k].size() < 3) continue;
        scanRing(toPixels(rings[k], mapping, image), image.width, image.height,
                 [&](int row, int c0, int c1) {
                     int* line = labels.data() + std::size_t(row) * image.width;
                     for (int c = c0; c < c1; ++c)
                         if (line[c] < 0) line[c] = int(k);
                 });
    }
    return labels;
}

float distanceSquaredToRing(const Polygon& ring, Vec2 p) {
    float best = std::numeric_limits<float>::max();
    for (std::size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
        const Vec2 a = ring[j], ab = ring[i] - a, ap = p - a;
        const float len2 = ab.x * ab.x + ab.y * ab.y;
        const float t = len2 > 0 ? std::clamp((ap.x * ab.x + ap.y * ab.y) / len2, 0.0f, 1.0f) : 0;
        const Vec2 d = ap - ab * t;
        best = std::min(best, d.x * d.x + d.y * d.y);
    }
    return best;
}

// Keeps the pixels whose label satisfies keep(label), clearing the rest.
template <class Keep>
Image filtered(const Image& image, const std::vector<int>& labels, Keep&& keep) {
    Image out(image.width, image.height);
    for (std::size_t i = 0; i < labels.size(); ++i)
        if (keep(labels[i])) std::memcpy(&out.pixels[4 * i], &image.pixels[4 * i], 4);
    return out;
}

}  // namespace

Image maskImage(const Image& image, std::span<const Polygon> region, const PixelMapping& mapping) {
    if (!image.valid()) return {};
    return filtered(image, label(image, region, mapping), [](int l) { return l >= 0; });
}

Image eraseImage(const Image& image, std::span<const Polygon> region, const PixelMapping& mapping) {
    if (!image.valid()) return {};
    return filtered(image, label(image, region, mapping), [](int l) { return l < 0; });
}

std::vector<Image> splitImage(const Image& image, std::span<const Polygon> pieces,
                              const PixelMapping& mapping) {
    if (!image.valid() || pieces.empty()) return {};
    std::vector<int> labels = label(image, pieces, mapping);
    std::vector<Polygon> inPixels;
    for (const Polygon& ring : pieces) inPixels.push_back(toPixels(ring, mapping, image));
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            int& l = labels[std::size_t(y) * image.width + x];
            if (l >= 0 || image.alpha(x, y) == 0) continue;
            const Vec2 centre{float(x) + 0.5f, float(y) + 0.5f};
            float best = std::numeric_limits<float>::max();
            for (std::size_t k = 0; k < inPixels.size(); ++k) {
                if (inPixels[k].size() < 2) continue;
                const float d = distanceSquaredToRing(inPixels[k], centre);
                if (d < best) {
                    best = d;
                    l = int(k);
                }
            }
        }
    }
    std::vector<Image> out;
    out.reserve(pieces.size());
    for (std::size_t k = 0; k < pieces.size(); ++k)
        out.push_back(filtered(image, labels, [k](int l) { return l == int(k); }));
    return out;
}

}  // namespace sy
