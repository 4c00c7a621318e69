#include "platform/geometry/Outline.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <utility>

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

// Marching squares over the alpha channel sampled at pixel centres, padded with one transparent
// sample all round so that every contour closes inside the grid. Sample (i, j) is pixel
// (i - 1, j - 1), whose centre is at (i - 0.5, j - 0.5) in pixel coordinates.
class MarchingSquares {
public:
    MarchingSquares(const Image& image, std::uint8_t threshold)
        : image_(image), w_(image.width + 2), h_(image.height + 2), iso_(float(threshold) - 0.5f),
          grid_(std::size_t(w_) * h_, 0) {
        for (int y = 0; y < image.height; ++y) {
            const std::uint8_t* px = image.pixels.data() + 4 * std::size_t(y) * image.width;
            std::uint8_t* row = grid_.data() + std::size_t(y + 1) * w_ + 1;
            for (int x = 0; x < image.width; ++x) {
                // Whole-pixel loads let the compiler vectorise this loop.
                std::uint32_t rgba;
                std::memcpy(&rgba, px + 4 * x, 4);
                row[x] = alphaOf(rgba) >= threshold ? kSolid : 0;
            }
        }
    }

    // Every closed contour, in pixel coordinates.
    std::vector<Polygon> contours() {
        std::vector<Polygon> out;
        for (int j = 0; j + 1 < h_; ++j) {
            const std::uint8_t* r0 = grid_.data() + std::size_t(j) * w_;
            const std::uint8_t* r1 = r0 + w_;
            for (int i = 0; i + 1 < w_; ++i) {
                // Most of a sprite is all clear or all solid: skip 8 cells at once when the nine
                // samples above and below them are all alike (flags included, which only makes
                // the skip rarer near contours already traced).
                if (i + 9 < w_ && uniform8(r0 + i, r1 + i)) {
                    i += 7;
                    continue;
                }
                const int c = cellCase(i, j);
                if (c == 0 || c == 15) continue;
                for (int e = 0; e < 4; ++e)
                    if (kExits.exits[c][e] >= 0 && !seen(i, j, e)) out.push_back(trace(i, j, e));
            }
        }
        return out;
    }

private:
    // Per sample: solid, and whether the contour crossing the edge to its right neighbour
    // (kRightSeen) or to the sample below it (kDownSeen) has been traced.
    static constexpr std::uint8_t kSolid = 1, kRightSeen = 2, kDownSeen = 4;

    static std::uint8_t alphaOf(std::uint32_t rgba) {
        if constexpr (std::endian::native == std::endian::little) return std::uint8_t(rgba >> 24);
        else return std::uint8_t(rgba);
    }

    static bool uniform8(const std::uint8_t* r0, const std::uint8_t* r1) {
        std::uint64_t a, b, c, d;
        std::memcpy(&a, r0, 8);
        std::memcpy(&b, r0 + 1, 8);
        std::memcpy(&c, r1, 8);
        std::memcpy(&d, r1 + 1, 8);
        return a == b && c == d && a == c;
    }

    int cellCase(int i, int j) const {
        const std::uint8_t* s = grid_.data() + std::size_t(j) * w_ + i;
        return (s[0] & kSolid) | (s[1] & kSolid) << 1 | (s[w_ + 1] & kSolid) << 2 |
               (s[w_] & kSolid) << 3;
    }

    // The sample holding edge e's flag, and which flag it is.
    std::pair<std::uint8_t*, std::uint8_t> flag(int i, int j, int e) {
        std::uint8_t* s = grid_.data() + std::size_t(j) * w_ + i;
        switch (e) {
            case kTop: return {s, kRightSeen};
            case kBottom: return {s + w_, kRightSeen};
            case kLeft: return {s, kDownSeen};
            default: return {s + 1, kDownSeen};
        }
    }
    bool seen(int i, int j, int e) {
        const auto [s, bit] = flag(i, j, e);
        return (*s & bit) != 0;
    }

    float alpha(int i, int j) const {
        const int x = i - 1, y = j - 1;
        if (x < 0 || y < 0 || x >= image_.width || y >= image_.height) return 0;
        return float(image_.alpha(x, y));
    }

    // Where the alpha crosses the threshold along edge e of cell (i, j).
    Vec2 crossing(int i, int j, int e) const {
        // The edge's two samples as offsets from the cell's top-left one, indexed by edge.
        static constexpr int kFrom[4][2] = {{0, 0}, {1, 0}, {0, 1}, {0, 0}};
        static constexpr int kTo[4][2] = {{1, 0}, {1, 1}, {1, 1}, {0, 1}};
        const int ai = i + kFrom[e][0], aj = j + kFrom[e][1];
        const int bi = i + kTo[e][0], bj = j + kTo[e][1];
        const float va = alpha(ai, aj), vb = alpha(bi, bj);
        float t = (iso_ - va) / (vb - va);
        // Clamped off the samples so that neighbouring crossings never coincide.
        t = t < 1.0f / 64 ? 1.0f / 64 : (t > 63.0f / 64 ? 63.0f / 64 : t);
        return {float(ai) - 0.5f + t * float(bi - ai), float(aj) - 0.5f + t * float(bj - aj)};
    }

    Polygon trace(int i, int j, int e) {
        Polygon ring;
        while (!seen(i, j, e)) {
            const auto [s, bit] = flag(i, j, e);
            *s |= bit;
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

    const Image& image_;
    int w_, h_;
    float iso_;
    std::vector<std::uint8_t> grid_;  // w_ x h_ samples, row by row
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
