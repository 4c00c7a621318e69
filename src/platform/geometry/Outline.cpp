#include "platform/geometry/Outline.h"

#include <array>
#include <cstdint>

#include "platform/geometry/ConvexDecompose.h"
#include "platform/geometry/Simplify.h"

namespace sy {
namespace {

// Cell corners and edges, both numbered clockwise on screen (y down) starting top-left:
// corners TL=0 TR=1 BR=2 BL=3 (case bits 1, 2, 4, 8); edge k runs from corner k to corner k+1,
// so T=0 R=1 B=2 L=3.
enum Edge : int { kTop = 0, kRight = 1, kBottom = 2, kLeft = 3 };

// exits[case][entry]: the edge by which a contour entering a cell through `entry` leaves it,
// or -1. Contours run with solid on their left, so outer rings come out counter-clockwise
// (the flip to y up keeps what the picture looks like). The two saddle cases join their
// solid corners.
struct ExitTable {
    std::array<std::array<std::int8_t, 4>, 16> exits{};
    constexpr ExitTable() {
        for (auto& row : exits) row = {-1, -1, -1, -1};
        for (int c = 1; c < 15; ++c) {
            const bool in[4] = {(c & 1) != 0, (c & 2) != 0, (c & 4) != 0, (c & 8) != 0};
            if (c == 5 || c == 10) {
                // Cut off each empty corner on its own.
                for (int o = 0; o < 4; ++o)
                    if (!in[o]) exits[c][o] = std::int8_t((o + 3) % 4);
                continue;
            }
            // One run of solid corners, first..last clockwise: the contour enters by the edge
            // before the first and leaves by the edge after the last.
            int first = 0, last = 0;
            for (int k = 0; k < 4; ++k) {
                if (in[k] && !in[(k + 3) % 4]) first = k;
                if (in[k] && !in[(k + 1) % 4]) last = k;
            }
            exits[c][(first + 3) % 4] = std::int8_t(last);
        }
    }
};
constexpr ExitTable kExits;

// The alpha grid padded with one transparent sample all round, so every contour closes inside
// it. Sample (i, j) is pixel (i - 1, j - 1), whose centre is at (i - 0.5, j - 0.5) in pixels.
class MarchingSquares {
public:
    MarchingSquares(const Image& image, std::uint8_t threshold)
        : w_(image.width + 2), h_(image.height + 2), iso_(float(threshold) - 0.5f),
          alpha_(std::size_t(w_) * h_, 0), solid_(std::size_t(w_) * h_, 0),
          hSeen_(std::size_t(w_ - 1) * h_, 0), vSeen_(std::size_t(w_) * (h_ - 1), 0) {
        const std::uint8_t* src = image.pixels.data();
        for (int y = 0; y < image.height; ++y) {
            for (int x = 0; x < image.width; ++x) {
                const std::uint8_t a = src[4 * (std::size_t(y) * image.width + x) + 3];
                const std::size_t s = std::size_t(y + 1) * w_ + (x + 1);
                alpha_[s] = a;
                solid_[s] = a >= threshold;
            }
        }
    }

    // Every closed contour, in pixel coordinates.
    std::vector<Polygon> contours() {
        std::vector<Polygon> out;
        for (int j = 0; j + 1 < h_; ++j) {
            for (int i = 0; i + 1 < w_; ++i) {
                const int c = cellCase(i, j);
                if (c == 0 || c == 15) continue;
                for (int e = 0; e < 4; ++e)
                    if (kExits.exits[c][e] >= 0 && !seen(i, j, e)) out.push_back(trace(i, j, e));
            }
        }
        return out;
    }

private:
    int cellCase(int i, int j) const {
        const std::size_t s = std::size_t(j) * w_ + i;
        return solid_[s] | solid_[s + 1] << 1 | solid_[s + w_ + 1] << 2 | solid_[s + w_] << 3;
    }

    std::uint8_t& seen(int i, int j, int e) {
        switch (e) {
            case kTop: return hSeen_[std::size_t(j) * (w_ - 1) + i];
            case kBottom: return hSeen_[std::size_t(j + 1) * (w_ - 1) + i];
            case kLeft: return vSeen_[std::size_t(j) * w_ + i];
            default: return vSeen_[std::size_t(j) * w_ + i + 1];
        }
    }

    // Where the alpha crosses the threshold along edge e of cell (i, j).
    Vec2 crossing(int i, int j, int e) const {
        // The edge's two samples as offsets from the cell's top-left one, indexed by edge.
        static constexpr int kFrom[4][2] = {{0, 0}, {1, 0}, {0, 1}, {0, 0}};
        static constexpr int kTo[4][2] = {{1, 0}, {1, 1}, {1, 1}, {0, 1}};
        const int ai = i + kFrom[e][0], aj = j + kFrom[e][1];
        const int bi = i + kTo[e][0], bj = j + kTo[e][1];
        const float va = alpha_[std::size_t(aj) * w_ + ai];
        const float vb = alpha_[std::size_t(bj) * w_ + bi];
        float t = (iso_ - va) / (vb - va);
        // Clamped off the samples so that neighbouring crossings never coincide.
        t = t < 1.0f / 64 ? 1.0f / 64 : (t > 63.0f / 64 ? 63.0f / 64 : t);
        return {float(ai) - 0.5f + t * float(bi - ai), float(aj) - 0.5f + t * float(bj - aj)};
    }

    Polygon trace(int i, int j, int e) {
        Polygon ring;
        while (!seen(i, j, e)) {
            seen(i, j, e) = 1;
            ring.push_back(crossing(i, j, e));
            const int x = kExits.exits[cellCase(i, j)][e];
            if (x == kTop) --j;
            else if (x == kRight) ++i;
            else if (x == kBottom) ++j;
            else --i;
            e = (x + 2) % 4;
        }
        return ring;
    }

    int w_, h_;
    float iso_;
    std::vector<std::uint8_t> alpha_, solid_, hSeen_, vSeen_;
};

// The least simplified version of `ring` that stays simple, trying the full tolerance first.
Polygon simplifyKeepingSimple(const Polygon& ring, float tolerance) {
    for (int attempt = 0; attempt < 4 && tolerance > 0; ++attempt, tolerance *= 0.5f) {
        Polygon p = cleanPolygon(simplifyRing(ring, tolerance), kWeldDistance, kCollinearTolerance);
        if (p.size() >= 3 && isSimple(p)) return p;
    }
    Polygon p = cleanPolygon(ring, kWeldDistance, kCollinearTolerance);
    return p.size() >= 3 && isSimple(p) ? p : Polygon{};
}

}  // namespace

std::vector<Polygon> traceOutlines(const Image& image, const OutlineOptions& options) {
    const PixelMapping& map = options.mapping;
    if (!image.valid() || !(map.pixelsPerUnit > 0)) return {};
    const std::uint8_t threshold = options.alphaThreshold > 0 ? options.alphaThreshold : 1;
    std::vector<Polygon> out;
    for (Polygon& ring : MarchingSquares(image, threshold).contours()) {
        for (Vec2& p : ring) p = map.toWorld(p, image.width, image.height);
        // Holes wind the other way; specks are raster noise, not shape.
        const float pixelArea = signedArea(ring) * map.pixelsPerUnit * map.pixelsPerUnit;
        if (pixelArea < options.minBlobPixels || pixelArea <= 0) continue;
        Polygon simple = simplifyKeepingSimple(ring, options.tolerance);
        if (!simple.empty()) out.push_back(std::move(simple));
    }
    return out;
}

std::vector<Polygon> fitOutlineConvexPieces(const Image& image, const OutlineOptions& options,
                                            int maxVertices) {
    std::vector<Polygon> pieces;
    for (const Polygon& ring : traceOutlines(image, options)) {
        std::vector<Polygon> part = decomposeConvex(ring, maxVertices);
        pieces.insert(pieces.end(), part.begin(), part.end());
    }
    return pieces;
}

}  // namespace sy
