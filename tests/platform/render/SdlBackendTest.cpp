// The software backend (headless screenshots, the window's fallback) with geometry far past its
// target: SDL's software renderer must only ever see triangles it can draw.
#include <gtest/gtest.h>

#include <array>
#include <limits>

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
