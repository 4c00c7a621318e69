// The software backend (headless screenshots, the window's fallback): geometry far past its
// target, and quads it blits or cuts up, must come out as a window's renderer draws them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <array>
#include <limits>
#include <vector>

#include "platform/geometry/Image.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/RenderQueue.h"
#include "platform/render/Texture.h"

using namespace sy;

namespace {

constexpr int kW = 160, kH = 90;

struct Quad {
    const char* name;
    Vec2 lo, hi;              // pixels, origin top-left
    int paintedFrom, paintedTo;  // the columns [from, to) that show the texture
};

std::array<int, 4> pixel(const Image& img, int x, int y) {
    const auto* p = img.at(x, y);
    return {p[0], p[1], p[2], p[3]};
}

}  // namespace

TEST(SdlBackend, SoftwareTargetTakesTexturedTrianglesFarPastItsEdges) {
    const float huge = 3e9f;  // past what an int holds
    const Quad quads[] = {
        {"covers everything", {-huge, -huge}, {huge, huge}, 0, kW},
        {"from a column on screen to far right", {100, -huge}, {huge, huge}, 100, kW},
        {"thin and very tall", {40, -huge}, {60, huge}, 40, 60},
        {"wholly off the target", {huge, 0}, {2 * huge, kH}, 0, 0},
        {"not finite", {std::numeric_limits<float>::quiet_NaN(), 0}, {kW, kH}, 0, 0},
    };
    Image red(8, 8);
    for (size_t i = 0; i < red.pixels.size(); i += 4) red.pixels[i] = red.pixels[i + 3] = 255;
    auto texture = Texture::create(red, TextureFilter::Nearest);
    for (const Quad& q : quads) {
        SCOPED_TRACE(q.name);
        std::string error;
        auto backend = makeSoftwareBackend(kW, kH, &error);
        ASSERT_TRUE(backend) << error;
        backend->beginFrame(Color(0, 0, 1, 1));
        const Vec2 corner[4] = {q.lo, {q.hi.x, q.lo.y}, q.hi, {q.lo.x, q.hi.y}};
        const Vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        Vertex v[4];
        for (int i = 0; i < 4; ++i) v[i] = Vertex{corner[i], 255, 255, 255, 255, uv[i]};
        const int indices[6] = {0, 1, 2, 0, 2, 3};
        backend->drawGeometry(texture.get(), v, indices, nullptr);
        backend->endFrame();
        Image out;
        ASSERT_TRUE(backend->readPixels(out));
        const std::array<int, 4> blue{0, 0, 255, 255}, painted{255, 0, 0, 255};
        for (int x : {0, 20, 39, 40, 59, 60, 99, 100, kW - 1}) {
            const bool shown = x >= q.paintedFrom && x < q.paintedTo;
            EXPECT_EQ(pixel(out, x, kH / 2), shown ? painted : blue) << "x " << x;
        }
    }
}

// An upright quad is blitted rather than cut into triangles: mirroring, tint and the texel
// rectangle must come out as the triangles would draw them.
TEST(SdlBackend, SoftwareTargetBlitsUprightQuadsMirroredAndTinted) {
    Image twoTone(2, 1);
    const std::uint8_t px[8] = {255, 0, 0, 255, 0, 255, 0, 255};  // red, green
    std::copy(px, px + 8, twoTone.pixels.begin());
    auto texture = Texture::create(twoTone, TextureFilter::Nearest);
    struct Case {
        const char* name;
        float u0, u1;
        std::uint8_t tint;
        std::array<int, 4> left, right;
    };
    const Case cases[] = {
        {"straight", 0, 1, 255, {255, 0, 0, 255}, {0, 255, 0, 255}},
        {"mirrored", 1, 0, 255, {0, 255, 0, 255}, {255, 0, 0, 255}},
        {"tinted to black", 0, 1, 0, {0, 0, 0, 255}, {0, 0, 0, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        auto backend = makeSoftwareBackend(kW, kH, &error);
        ASSERT_TRUE(backend) << error;
        backend->beginFrame(Color(0, 0, 1, 1));
        const Vec2 corner[4] = {{0, 0}, {80, 0}, {80, 90}, {0, 90}};
        const Vec2 uv[4] = {{c.u0, 0}, {c.u1, 0}, {c.u1, 1}, {c.u0, 1}};
        Vertex v[4];
        for (int i = 0; i < 4; ++i) v[i] = Vertex{corner[i], c.tint, c.tint, c.tint, 255, uv[i]};
        const int indices[6] = {0, 1, 2, 0, 2, 3};
        backend->drawGeometry(texture.get(), v, indices, nullptr);
        backend->endFrame();
        Image out;
        ASSERT_TRUE(backend->readPixels(out));
        EXPECT_EQ(pixel(out, 10, 45), c.left);
        EXPECT_EQ(pixel(out, 70, 45), c.right);
        EXPECT_EQ(pixel(out, 120, 45), (std::array<int, 4>{0, 0, 255, 255})) << "nothing drawn past the quad";
    }
}

// A quad turned by a quarter (an upright wall made of a lying platform) or mirrored has its
// texture mapped along other sides: it must come out as the window draws it, however it reaches
// the software renderer (alone, in a batch with other sprites, with fractional texel edges that
// rule out a blit, or large enough to be cut up).
TEST(SdlBackend, SoftwareTargetDrawsTurnedAndMirroredQuadsTheRightWayRound) {
    // Four quadrants (image rows top-down): red, green over blue, yellow.
    constexpr int tw = 16, th = 8;
    Image quadrants(tw, th);
    for (int y = 0; y < th; ++y)
        for (int x = 0; x < tw; ++x) {
            const bool right = x >= tw / 2, lower = y >= th / 2;
            std::uint8_t* p = quadrants.at(x, y);
            p[0] = right == lower ? 255 : 0;
            p[1] = right ? 255 : 0;
            p[2] = lower && !right ? 255 : 0;
            p[3] = 255;
        }
    auto texture = Texture::create(quadrants);  // linear, as sprites are
    const auto texel = [&](Vec2 uv) {
        const int x = std::clamp(int(uv.x * tw), 0, tw - 1), y = std::clamp(int(uv.y * th), 0, th - 1);
        const std::uint8_t* p = quadrants.at(x, y);
        return std::array<int, 4>{p[0], p[1], p[2], p[3]};
    };
    // Texture coordinates at the screen corners top-left, top-right, bottom-right, bottom-left.
    struct Turn {
        const char* name;
        std::array<Vec2, 4> uv;
    };
    const Turn turns[] = {
        {"upright", {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}}},
        {"a quarter", {{{0, 1}, {0, 0}, {1, 0}, {1, 1}}}},
        {"a half", {{{1, 1}, {0, 1}, {0, 0}, {1, 0}}}},
        {"three quarters", {{{1, 0}, {1, 1}, {0, 1}, {0, 0}}}},
        {"mirrored", {{{1, 0}, {0, 0}, {0, 1}, {1, 1}}}},
        {"a quarter and mirrored", {{{0, 0}, {0, 1}, {1, 1}, {1, 0}}}},
        {"three quarters and mirrored", {{{1, 1}, {1, 0}, {0, 0}, {0, 1}}}},
    };
    struct Way {
        const char* name;
        float size;     // of the quad's side along the texture's u, in pixels
        float inset;    // texels left off each edge of the texture
        bool batched;   // drawn together with a second quad of the same texture
    };
    const Way ways[] = {
        {"alone", 64, 0, false},
        {"batched", 64, 0, true},
        {"fractional texel edges", 64, 0.25f, false},
        {"fractional texel edges, batched", 64, 0.25f, true},
        {"large", 300, 0, true},
        {"large with fractional texel edges", 300, 0.25f, true},
    };
    constexpr int side = 700;
    for (const Way& way : ways)
        for (const Turn& turn : turns) {
            SCOPED_TRACE(std::string(way.name) + ", " + turn.name);
            std::string error;
            auto backend = makeSoftwareBackend(side, side, &error);
            ASSERT_TRUE(backend) << error;
            backend->beginFrame(Color(0, 0, 0, 0));
            // A quarter turn puts the texture's u along the screen's y.
            const bool swapped = turn.uv[0].x == turn.uv[1].x;
            const Vec2 size = swapped ? Vec2(way.size / 2, way.size) : Vec2(way.size, way.size / 2);
            const Vec2 lo{20.25f, 30.5f}, hi = lo + size;
            const Vec2 corner[4] = {lo, {hi.x, lo.y}, hi, {lo.x, hi.y}};
            std::array<Vec2, 4> uv = turn.uv;
            const Vec2 inset{way.inset / tw, way.inset / th};
            for (Vec2& c : uv) c = glm::mix(inset, Vec2(1) - inset, c);
            std::vector<Vertex> v;
            std::vector<int> indices;
            for (int copy = 0; copy < (way.batched ? 2 : 1); ++copy) {
                const int base = int(v.size());
                const Vec2 below{0, float(copy) * (size.y + 10)};
                for (int i = 0; i < 4; ++i) v.push_back(Vertex{corner[i] + below, 255, 255, 255, 255, uv[size_t(i)]});
                for (int k : {0, 1, 2, 0, 2, 3}) indices.push_back(base + k);
            }
            backend->drawGeometry(texture.get(), v, indices, nullptr);
            backend->endFrame();
            Image out;
            ASSERT_TRUE(backend->readPixels(out));
            for (int copy = 0; copy < (way.batched ? 2 : 1); ++copy) {
                const float dy = float(copy) * (size.y + 10);
                // Each quarter of the quad shows the texel its texture coordinates name there.
                for (float fx : {0.25f, 0.75f})
                    for (float fy : {0.25f, 0.75f}) {
                        const Vec2 top = glm::mix(uv[0], uv[1], fx), bottom = glm::mix(uv[3], uv[2], fx);
                        const Vec2 at = lo + size * Vec2(fx, fy) + Vec2(0, dy);
                        EXPECT_EQ(pixel(out, int(at.x), int(at.y)), texel(glm::mix(top, bottom, fy)))
                            << "copy " << copy << " at " << fx << ", " << fy;
                    }
                // Drawn all along its middle: no piece of it lost, no gap at a seam.
                for (float f = 0.02f; f < 1; f += 0.04f) {
                    const Vec2 along = swapped ? Vec2(0.5f, f) : Vec2(f, 0.5f);
                    const Vec2 at = lo + size * along + Vec2(0, dy);
                    const auto p = pixel(out, int(at.x), int(at.y));
                    EXPECT_GT(std::max({p[0], p[1], p[2]}), 100) << "copy " << copy << " at " << f;
                }
            }
            // Nothing drawn beside the quads.
            EXPECT_EQ(pixel(out, int(hi.x) + 3, int(lo.y + size.y / 2))[3], 0);
            EXPECT_EQ(pixel(out, int(lo.x) - 3, int(lo.y + size.y / 2))[3], 0);
        }
}

// The turned copy a quarter-turned quad is blitted from follows the texture's changes.
TEST(SdlBackend, SoftwareTargetRedrawsATurnedQuadAfterItsTextureChanges) {
    auto solid = [](std::uint8_t r, std::uint8_t g, int w, int h) {
        Image img(w, h);
        for (size_t i = 0; i < img.pixels.size(); i += 4)
            img.pixels[i] = r, img.pixels[i + 1] = g, img.pixels[i + 3] = 255;
        return img;
    };
    auto texture = Texture::create(solid(255, 0, 8, 4), TextureFilter::Nearest);
    std::string error;
    auto backend = makeSoftwareBackend(kW, kH, &error);
    ASSERT_TRUE(backend) << error;
    const Vec2 corner[4] = {{10, 10}, {30, 10}, {30, 50}, {10, 50}};
    const Vec2 uv[4] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};  // a quarter turn
    Vertex v[4];
    for (int i = 0; i < 4; ++i) v[i] = Vertex{corner[i], 255, 255, 255, 255, uv[i]};
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    struct Step {
        const char* name;
        std::uint8_t r, g;
        int w, h;
    };
    const Step steps[] = {{"first drawn", 255, 0, 8, 4}, {"repainted", 0, 255, 8, 4}, {"resized", 255, 255, 4, 8}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        if (&step != steps) texture->update(solid(step.r, step.g, step.w, step.h));
        backend->beginFrame(Color(0, 0, 1, 1));
        backend->drawGeometry(texture.get(), v, indices, nullptr);
        backend->endFrame();
        Image out;
        ASSERT_TRUE(backend->readPixels(out));
        EXPECT_EQ(pixel(out, 20, 30), (std::array<int, 4>{step.r, step.g, 0, 255}));
        EXPECT_EQ(pixel(out, 20, 49), (std::array<int, 4>{step.r, step.g, 0, 255}));
    }
}

// A rounded panel is nine pieces of one picture side by side, drawn in one batch (or each one
// alone): at any position and scale their shared edges must fall on the same pixel, so no column
// or row of the panel is left out (a light line through it) or covered twice (a dark one).
TEST(SdlBackend, SoftwareTargetTilesAdjacentQuadsWithoutSeams) {
    // Opaque white, 6 x 6 texels in three bands of two each way, as a panel's corners, edges and
    // middle; drawn half transparent so a pixel covered twice shows as more opaque.
    Image white(6, 6);
    std::fill(white.pixels.begin(), white.pixels.end(), std::uint8_t(255));
    struct Case {
        const char* name;
        Vec2 lo;          // the panel's top-left corner, pixels
        float cell[3];    // the widths (and heights) of its three columns (rows)
        bool batched;     // the nine pieces in one submission
        bool mirrored;    // the middle column's picture mirrored
        bool between;     // the middle column between texel edges (drawn as triangles, not blitted)
    };
    const Case cases[] = {
        {"whole pixels", {10, 10}, {8, 40, 8}, true, false, false},
        {"fractional position and sizes", {17.4f, 12.6f}, {11.3f, 37.55f, 11.3f}, true, false, false},
        {"fractional, a third of a pixel", {33.33f, 20.67f}, {9.67f, 25.33f, 9.67f}, true, false, false},
        {"fractional, each piece alone", {17.4f, 12.6f}, {11.3f, 37.55f, 11.3f}, false, false, false},
        {"fractional, middle mirrored", {17.7f, 12.2f}, {10.45f, 30.3f, 10.45f}, true, true, false},
        {"fractional, middle between texels", {17.4f, 12.6f}, {11.3f, 37.55f, 11.3f}, true, false, true},
        {"fractional, linear filter", {5.5f, 7.5f}, {12.5f, 33.75f, 12.5f}, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto texture = Texture::create(white, std::string(c.name).find("linear") != std::string::npos
                                                  ? TextureFilter::Linear
                                                  : TextureFilter::Nearest);
        std::string error;
        auto backend = makeSoftwareBackend(kW, kH, &error);
        ASSERT_TRUE(backend) << error;
        backend->beginFrame(Color(0, 0, 0, 0));
        float edge[4] = {0};
        for (int k = 0; k < 3; ++k) edge[k + 1] = edge[k] + c.cell[k];
        std::vector<Vertex> v;
        std::vector<int> indices;
        const auto flush = [&] {
            backend->drawGeometry(texture.get(), v, indices, nullptr);
            v.clear(), indices.clear();
        };
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 3; ++col) {
                const Vec2 lo = c.lo + Vec2(edge[col], edge[row]), hi = c.lo + Vec2(edge[col + 1], edge[row + 1]);
                float u0 = float(col) / 3, u1 = float(col + 1) / 3;
                if (c.mirrored && col == 1) std::swap(u0, u1);
                if (c.between && col == 1) u0 += 0.25f / 6, u1 -= 0.25f / 6;
                const float v0 = float(row) / 3, v1 = float(row + 1) / 3;
                const int base = int(v.size());
                const Vec2 corner[4] = {lo, {hi.x, lo.y}, hi, {lo.x, hi.y}};
                const Vec2 uv[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
                for (int i = 0; i < 4; ++i) v.push_back(Vertex{corner[i], 255, 255, 255, 128, uv[i]});
                for (int k : {0, 1, 2, 0, 2, 3}) indices.push_back(base + k);
                if (!c.batched) flush();
            }
        if (c.batched) flush();
        backend->endFrame();
        Image out;
        ASSERT_TRUE(backend->readPixels(out));
        // Every pixel wholly inside the panel is covered exactly once.
        const Vec2 hi = c.lo + Vec2(edge[3]);
        const int x0 = int(std::ceil(c.lo.x)), x1 = int(std::floor(hi.x));
        const int y0 = int(std::ceil(c.lo.y)), y1 = int(std::floor(hi.y));
        const int once = pixel(out, (x0 + x1) / 2, (y0 + y1) / 2)[3];
        EXPECT_NEAR(once, 128, 2);
        int wrong = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (pixel(out, x, y)[3] != once && ++wrong <= 4)
                    ADD_FAILURE() << "pixel " << x << ", " << y << " has alpha " << pixel(out, x, y)[3];
        EXPECT_EQ(wrong, 0) << "pixels covered not once";
        // And nothing past it.
        for (int x : {x0 - 2, x1 + 1}) EXPECT_EQ(pixel(out, x, (y0 + y1) / 2)[3], 0) << "x " << x;
        for (int y : {y0 - 2, y1 + 1}) EXPECT_EQ(pixel(out, (x0 + x1) / 2, y)[3], 0) << "y " << y;
    }
}
