#include <gtest/gtest.h>

#include "RecordingBackend.h"
#include "platform/render/GlyphAtlas.h"
#include "platform/render/RenderQueue.h"

using namespace sy;
using sy::test::RecordingBackend;

namespace {

TexturePtr solidTexture(std::uint8_t r) {
    Image img(2, 2);
    for (auto& b : img.pixels) b = r;
    return Texture::create(std::move(img));
}

struct RenderQueueTest : ::testing::Test {
    RecordingBackend backend{400, 300};
    RenderQueue q;
    TexturePtr a = solidTexture(10), b = solidTexture(20);
    void SetUp() override { q.beginFrame(400, 300); }
};

TEST_F(RenderQueueTest, WorldPassBatchesOncePerTextureAndLayerWhateverTheOrder) {
    q.beginWorldPass({}, {0, 0, 400, 300});
    // 300 quads interleaving two textures over three layers, submitted in a scrambled order.
    for (int i = 0; i < 300; ++i) {
        q.setLayer((i * 7) % 3);
        q.texturedQuad({float(i), 0, 1, 1}, (i % 2) ? *a : *b, {0, 0, 1, 1}, {1, 1, 1, 1});
    }
    q.flush(backend);
    ASSERT_EQ(backend.submissions.size(), 6u);
    EXPECT_EQ(q.stats().submissions, 6);
    EXPECT_EQ(q.stats().commands, 300);
    EXPECT_EQ(q.stats().triangles, 600);
    // Layer 0 draws first, then 1, then 2; each layer's two textures are one submission each.
    int total = 0;
    for (auto& s : backend.submissions) total += int(s.vertices.size());
    EXPECT_EQ(total, 1200);
    EXPECT_EQ(backend.submissions[0].vertices.size(), 200u);  // 50 quads of one texture in layer 0
    // Every world batch is clipped to the camera's viewport.
    ASSERT_TRUE(backend.submissions[0].clip);
    EXPECT_EQ(backend.submissions[0].clip->w, 400);
}

TEST_F(RenderQueueTest, CoveredPixelsCountOverdrawHeldToTheOutputOncePerFlush) {
    q.beginWorldPass({}, {0, 0, 400, 300});
    q.fill({0, 0, 400, 300}, {0, 0, 0, 1});                              // 120000
    q.texturedQuad({10, 10, 100, 50}, *a, {0, 0, 1, 1}, {1, 1, 1, 1});   // 5000
    q.texturedQuad({20, 20, 100, 50}, *a, {0, 0, 1, 1}, {1, 1, 1, 1});   // 5000 more, overlapping
    q.texturedQuad({350, 280, 100, 50}, *b, {0, 0, 1, 1}, {1, 1, 1, 1}); // 50 x 20 inside the output
    q.flush(backend);
    EXPECT_DOUBLE_EQ(q.stats().pixelsDrawn, 120000 + 10000 + 1000);
    // Flushed again in the same frame (a headless capture replays the batches): counted again;
    // a submission after a flush does not change what that flush covered.
    q.flush(backend);
    q.texturedQuad({0, 0, 10, 10}, *a, {0, 0, 1, 1}, {1, 1, 1, 1});
    EXPECT_DOUBLE_EQ(q.stats().pixelsDrawn, 2 * (120000 + 10000 + 1000));
    q.flush(backend);
    EXPECT_DOUBLE_EQ(q.stats().pixelsDrawn, 3 * (120000 + 10000 + 1000) + 100);
    q.beginFrame(400, 300);
    EXPECT_EQ(q.stats().pixelsDrawn, 0);
}

TEST_F(RenderQueueTest, ScreenPassKeepsPainterOrderAndMergesOnlyNeighbours) {
    q.beginScreenPass();
    q.texturedQuad({0, 0, 10, 10}, *a, {0, 0, 1, 1}, {1, 1, 1, 1});
    q.texturedQuad({5, 5, 10, 10}, *a, {0, 0, 1, 1}, {1, 1, 1, 1});  // merges with the first
    q.texturedQuad({5, 5, 10, 10}, *b, {0, 0, 1, 1}, {1, 1, 1, 1});
    q.quad({0, 0, 50, 20}, {1, 0, 0, 1});                              // the atlas (plain colour)...
    q.text("Hi", {0, 0}, {.size = 20});                                // ...shares with text
    q.texturedQuad({0, 0, 10, 10}, *a, {0, 0, 1, 1}, {1, 1, 1, 1});   // back to a: a new batch
    q.setLayer(-1);
    q.texturedQuad({0, 0, 10, 10}, *b, {0, 0, 1, 1}, {1, 1, 1, 1});   // a lower layer draws first
    q.flush(backend);
    ASSERT_EQ(backend.submissions.size(), 5u);
    EXPECT_EQ(backend.submissions[0].texture, b.get());
    EXPECT_EQ(backend.submissions[1].texture, a.get());
    EXPECT_EQ(backend.submissions[1].vertices.size(), 8u);
    EXPECT_EQ(backend.submissions[2].texture, b.get());
    EXPECT_EQ(backend.submissions[3].texture, &q.atlas());
    EXPECT_GT(backend.submissions[3].vertices.size(), 4u);  // the rectangle and the glyphs
    EXPECT_EQ(backend.submissions[4].texture, a.get());
}

TEST_F(RenderQueueTest, PositionsAreBottomLeftPixelsAndClipsNest) {
    q.beginScreenPass();
    q.pushClip({10, 20, 100, 50});
    q.pushClip({50, 0, 200, 200});
    q.quad({0, 0, 10, 10}, {1, 1, 1, 1});
    q.popClip();
    q.popClip();
    q.quad({0, 0, 10, 10}, {1, 1, 1, 1});
    q.flush(backend);
    ASSERT_EQ(backend.submissions.size(), 2u);
    const auto& v = backend.submissions[0].vertices;
    // Quad corner (0, 0) bottom-left is output row 300 (top-left origin); (10, 10) is row 290.
    EXPECT_EQ(v[0].position, (Vec2{0, 300}));
    EXPECT_EQ(v[2].position, (Vec2{10, 290}));
    // Clip: x 50..110, y 20..70 bottom-up = rows 230..280 top-down.
    ASSERT_TRUE(backend.submissions[0].clip);
    const PixelRect c = *backend.submissions[0].clip;
    EXPECT_EQ(c.x, 50);
    EXPECT_EQ(c.w, 60);
    EXPECT_EQ(c.y, 230);
    EXPECT_EQ(c.h, 50);
    EXPECT_FALSE(backend.submissions[1].clip);
}

TEST_F(RenderQueueTest, TransformsAndTrianglesAndColours) {
    q.beginScreenPass();
    q.setTransform(Affine2::translation({100, 100}) * Affine2::scaling({2, 2}));
    const Vertex tri[3] = {{{0, 0}, 0, 0, 0, 0, {0, 0}}, {{10, 0}, 0, 0, 0, 0, {0, 0}}, {{0, 10}, 0, 0, 0, 0, {0, 0}}};
    const int idx[3] = {0, 1, 2};
    q.triangles(nullptr, tri, idx);
    q.setTransform({});
    q.quad({0, 0, 1, 1}, {1, 0.5f, 0, 0.25f});
    q.flush(backend);
    ASSERT_EQ(backend.submissions.size(), 1u);
    const auto& s = backend.submissions[0];
    EXPECT_EQ(s.vertices[1].position, (Vec2{120, 200}));
    EXPECT_EQ(s.vertices[2].position, (Vec2{100, 180}));
    EXPECT_EQ(s.vertices[0].uv, q.whiteUv());  // solid triangles sample the atlas's white block
    EXPECT_EQ(s.indices, (std::vector<int>{0, 1, 2, 3, 4, 5, 3, 5, 6}));
    EXPECT_EQ(s.vertices[3].r, 255);
    EXPECT_EQ(s.vertices[3].g, 128);
    EXPECT_EQ(s.vertices[3].b, 0);
    EXPECT_EQ(s.vertices[3].a, 64);
}

TEST_F(RenderQueueTest, TextMeasuresWrapsAndPlacesByPivot) {
    TextStyle st{.size = 32};
    const Vec2 one = q.measureText("Stickyard", st);
    const Vec2 two = q.measureText("Stickyard Stickyard", st);
    ASSERT_GT(one.x, 50);  // DejaVu Sans is installed with the game (fonts-dejavu-core)
    EXPECT_GT(two.x, 2 * one.x);
    EXPECT_NEAR(q.measureText("A\nB", st).y, 2 * q.measureText("A", st).y, 2.0f);
    st.wrapWidth = one.x * 1.5f;
    const Vec2 wrapped = q.measureText("Stickyard Stickyard", st);
    EXPECT_NEAR(wrapped.x, one.x, 1.0f);
    EXPECT_NEAR(wrapped.y, q.measureText("A\nB", TextStyle{.size = 32}).y, 1.0f);
    // Bold is wider; twice the size is about twice as wide.
    EXPECT_GT(q.measureText("Stickyard", {.size = 32, .font = FontStyle::Bold}).x, one.x);
    EXPECT_NEAR(q.measureText("Stickyard", {.size = 64}).x, 2 * one.x, 0.1f * one.x);

    // Centred on a point: the glyphs' box surrounds it.
    q.beginScreenPass();
    q.text("Stickyard", {200, 150}, {.size = 32, .pivot = {0.5f, 0.5f}});
    q.flush(backend);
    ASSERT_EQ(backend.submissions.size(), 1u);
    float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
    for (auto& v : backend.submissions[0].vertices) {
        x0 = std::min(x0, v.position.x), x1 = std::max(x1, v.position.x);
        y0 = std::min(y0, v.position.y), y1 = std::max(y1, v.position.y);
    }
    EXPECT_LT(x0, 200);
    EXPECT_GT(x1, 200);
    EXPECT_NEAR((x0 + x1) / 2, 200, 4);
    EXPECT_LT(y0, 150);
    EXPECT_GT(y1, 150);
    EXPECT_EQ(backend.submissions[0].vertices.size(), 9u * 4u);  // one quad per visible glyph
}

TEST_F(RenderQueueTest, MalformedTextAndEmptyInputDrawNothingHarmful) {
    q.beginScreenPass();
    q.text("", {0, 0}, {});
    q.text("ok\xff\xfe", {0, 0}, {});  // broken UTF-8 draws replacement glyphs, no crash
    q.line({0, 0}, {0, 0}, 3, {1, 1, 1, 1});  // zero length
    const Vertex v[1] = {};
    q.triangles(nullptr, v, std::span<const int>{});
    q.flush(backend);
    ASSERT_EQ(backend.submissions.size(), 1u);
    EXPECT_GE(backend.submissions[0].vertices.size(), 8u);
}

}  // namespace

namespace {

size_t glyphVertices(RenderQueue& q, RecordingBackend& backend, const std::string& chars, int sizes) {
    backend.beginFrame({});
    q.beginFrame(400, 300);
    q.beginScreenPass();
    for (int i = 0; i < sizes; ++i) q.text(chars, {0, 0}, {.size = 100.0f + 10.0f * float(i)});
    q.flush(backend);
    size_t n = 0;
    for (auto& s : backend.submissions) n += s.vertices.size();
    return n;
}

// Many large glyphs overflow the atlas in one frame. It must not move glyphs already queued
// that frame (their texture coordinates would point at the wrong place): the overflow shows
// up a frame late, once the atlas has grown between frames.
TEST(GlyphAtlasGrowth, OverflowGrowsBetweenFramesAndGlyphsAppearLater) {
    GlyphAtlas::instance().clear();  // back to its starting size
    RecordingBackend backend(400, 300);
    RenderQueue q;
    const std::string chars = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    const size_t all = 4 * chars.size() * 5;
    const int before = q.atlas().height();
    const size_t first = glyphVertices(q, backend, chars, 5);
    ASSERT_LT(first, all);  // some glyphs had to wait
    EXPECT_EQ(q.atlas().height(), before);  // not during the frame
    size_t later = first;
    for (int frame = 0; frame < 3 && later < all; ++frame) later = glyphVertices(q, backend, chars, 5);
    EXPECT_EQ(later, all);
    EXPECT_GT(q.atlas().height(), before);
}

}  // namespace
