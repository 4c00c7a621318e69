#include "platform/geometry/ImageMask.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <limits>
#include <utility>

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

// Gives every visible pixel that no ring contains to a piece: grown out from the labelled pixels
// it touches (a breadth-first fill, so each goes to the piece a fewest steps away), and for the
// few not connected to any, to the ring nearest its centre.
void assignStrays(const Image& image, std::span<const Polygon> rings, const PixelMapping& mapping,
                  std::vector<int>& labels) {
    const int w = image.width, h = image.height;
    auto stray = [&](int x, int y) {
        return labels[std::size_t(y) * w + x] < 0 && image.alpha(x, y) > 0;
    };
    auto labelledNeighbour = [&](int x, int y) {
        if (x > 0 && labels[std::size_t(y) * w + x - 1] >= 0) return labels[std::size_t(y) * w + x - 1];
        if (x + 1 < w && labels[std::size_t(y) * w + x + 1] >= 0) return labels[std::size_t(y) * w + x + 1];
        if (y > 0 && labels[std::size_t(y - 1) * w + x] >= 0) return labels[std::size_t(y - 1) * w + x];
        if (y + 1 < h && labels[std::size_t(y + 1) * w + x] >= 0) return labels[std::size_t(y + 1) * w + x];
        return -1;
    };
    std::vector<std::pair<int, int>> frontier, next, left;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (stray(x, y)) (labelledNeighbour(x, y) >= 0 ? frontier : left).push_back({x, y});
    while (!frontier.empty()) {
        // Labels found this round are written after it, so the fill grows evenly from all sides.
        std::vector<std::pair<std::size_t, int>> found;
        for (const auto& [x, y] : frontier)
            if (stray(x, y)) found.push_back({std::size_t(y) * w + x, labelledNeighbour(x, y)});
        for (const auto& [at, l] : found) labels[at] = l;
        next.clear();
        for (const auto& [x, y] : frontier) {
            if (x > 0 && stray(x - 1, y)) next.push_back({x - 1, y});
            if (x + 1 < w && stray(x + 1, y)) next.push_back({x + 1, y});
            if (y > 0 && stray(x, y - 1)) next.push_back({x, y - 1});
            if (y + 1 < h && stray(x, y + 1)) next.push_back({x, y + 1});
        }
        std::swap(frontier, next);
    }

    std::vector<Polygon> inPixels;
    for (const auto& [x, y] : left) {
        if (!stray(x, y)) continue;
        if (inPixels.empty())
            for (const Polygon& ring : rings) inPixels.push_back(toPixels(ring, mapping, image));
        const Vec2 centre{float(x) + 0.5f, float(y) + 0.5f};
        float best = std::numeric_limits<float>::max();
        int& l = labels[std::size_t(y) * w + x];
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

// Calls run(row, x0, x1, label) for every maximal run [x0, x1) of one label (>= 0) in a row.
template <class Run>
void forEachRun(const std::vector<int>& labels, int width, int height, Run&& run) {
    for (int y = 0; y < height; ++y) {
        const int* line = labels.data() + std::size_t(y) * width;
        for (int x = 0; x < width;) {
            const int l = line[x];
            int end = x + 1;
            while (end < width && line[end] == l) ++end;
            if (l >= 0) run(y, x, end, l);
            x = end;
        }
    }
}

std::vector<ImagePiece> splitImage(const Image& image, std::span<const Polygon> pieces,
                                   const PixelMapping& mapping) {
    if (!image.valid() || pieces.empty()) return {};
    std::vector<int> labels = label(image, pieces, mapping);
    assignStrays(image, pieces, mapping, labels);
    // Clear pixels go to no piece, so that crops hug what can be seen.
    for (std::size_t i = 0; i < labels.size(); ++i)
        if (image.pixels[4 * i + 3] == 0) labels[i] = -1;

    struct Bounds {
        int x0 = INT_MAX, y0 = INT_MAX, x1 = -1, y1 = -1;  // x1, y1 exclusive
    };
    std::vector<Bounds> bounds(pieces.size());
    forEachRun(labels, image.width, image.height, [&](int y, int x0, int x1, int l) {
        Bounds& b = bounds[std::size_t(l)];
        b = {std::min(b.x0, x0), std::min(b.y0, y), std::max(b.x1, x1), std::max(b.y1, y + 1)};
    });
    std::vector<ImagePiece> out(pieces.size());
    for (std::size_t k = 0; k < pieces.size(); ++k) {
        const Bounds& b = bounds[k];
        ImagePiece& piece = out[k];
        piece.mapping = mapping;
        if (b.x1 < 0) continue;
        piece.left = b.x0;
        piece.top = b.y0;
        piece.image = Image(b.x1 - b.x0, b.y1 - b.y0);
        // The source's pivot in source pixels (from the top-left), re-expressed in the crop.
        const float px = mapping.pivot.x * float(image.width) - float(b.x0);
        const float py = (1 - mapping.pivot.y) * float(image.height) - float(b.y0);
        const float w = float(piece.image.width), h = float(piece.image.height);
        piece.mapping.pivot = {px / w, (h - py) / h};
    }
    forEachRun(labels, image.width, image.height, [&](int y, int x0, int x1, int l) {
        ImagePiece& piece = out[std::size_t(l)];
        std::memcpy(piece.image.at(x0 - piece.left, y - piece.top), image.at(x0, y),
                    4 * std::size_t(x1 - x0));
    });
    return out;
}

}  // namespace sy
