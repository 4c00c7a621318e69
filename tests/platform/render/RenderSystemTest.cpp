/*
 * Drives the path from scene objects to draw calls and checks the numbers that come out. The
 * fixture gives the render system a recording backend, so a test places objects, renders a frame
 * and reads back textures, vertices, clips and fills in output pixels, where rows grow downwards.
 * The fixture's camera sets the scale behind the expected values: 24 pixels per unit, with the
 * world origin at (160, 120). A new frame replaces the recording, so results have to be read
 * before rendering again. The last test uses the headless backend instead and checks the pixels of
 * a written picture.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "RecordingBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/RenderTypes.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/services/AppServices.h"

using namespace sy;
using sy::test::RecordingBackend;

namespace {

// A 1 x 1 unit square sprite of one colour (10 x 10 pixels).
std::shared_ptr<Sprite> square(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    Image img(10, 10);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) {
            auto* p = img.at(x, y);
            p[0] = r, p[1] = g, p[2] = b, p[3] = 255;
        }
    // At 10 pixels per unit the 10-pixel picture is one unit wide, and the pivot at its middle
    // centres it on the object: drawn at x = 1 it spans 0.5 to 1.5.
    return Sprite::fromImage("square", std::move(img), {10, {0.5f, 0.5f}});
}

struct RenderSystemTest : ::testing::Test {
    // Declared before the system, so it is destroyed after it; TearDown has to unregister the
    // system while both still exist.
    Engine engine;
    // Only observes the backend, which the system owns. A test that installs another backend must
    // repoint this, or later reads go to the old one.
    RecordingBackend* backend = nullptr;
    std::unique_ptr<RenderSystem> system;
    Camera* cam = nullptr;
    std::shared_ptr<Sprite> white = square(255, 255, 255);

    void SetUp() override {
        registerRenderTypes();
        // 320 x 240 with orthographic size 5: 24 pixels per unit, the origin at (160, 120).
        appServices().setScreenSize(320, 240);
        auto b = std::make_unique<RecordingBackend>(320, 240);
        // Taken before the move below, which leaves b empty.
        backend = b.get();
        system = std::make_unique<RenderSystem>(std::move(b));
        engine.addSystem(*system);
        auto& co = engine.createObject("Camera");
        co.setPosition({0, 0, -10});
        cam = &co.add<Camera>();
        cam->orthographicSize = 5;
        cam->backgroundColor = {0.2f, 0.4f, 0.6f, 1};
    }
    void TearDown() override {
        engine.removeSystem(*system);
        // The screen size lives in the shared application services, not in the fixture, so it is
        // put back for whatever test runs next.
        appServices().setScreenSize(1280, 720);
    }

    // Puts a new root object at the given place; without a sprite of its own it shares the white
    // one, and so its texture, with the others.
    SpriteRenderer& sprite(Vec3 at, std::shared_ptr<Sprite> s = nullptr) {
        auto& o = engine.createObject("Sprite");
        o.setPosition(at);
        auto& r = o.add<SpriteRenderer>();
        r.setSprite(s ? s : white);
        return r;
    }
    // Uses EXPECT because ASSERT cannot be used in a function that returns a value; on an empty
    // list at(0) then throws instead of reading past the end. The reference points into the
    // backend's list, so it must not be used after another frame has begun.
    const test::Submission& only() {
        EXPECT_EQ(backend->submissions.size(), 1u);
        return backend->submissions.at(0);
    }
    // Bounding box of count vertices from first on, by default one quad. In output pixels y is the
    // top row, and a range past the end throws.
    static Rect extent(const test::Submission& s, size_t first = 0, size_t count = 4) {
        float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
        for (size_t i = first; i < first + count; ++i) {
            const Vec2 p = s.vertices.at(i).position;
            x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
        }
        return {x0, y0, x1 - x0, y1 - y0};
    }
};

TEST_F(RenderSystemTest, SpriteLandsWhereTheCameraSeesItAndCameraClearsItsRectangle) {
    sprite({1, 0, 0});
    system->renderFrame();
    const auto& s = only();
    EXPECT_EQ(s.texture, white->texture.get());
    // World x 0.5..1.5 is pixels 172..196; y -0.5..0.5 is rows 108..132 (top-left output).
    EXPECT_EQ(extent(s), (Rect{172, 108, 24, 24}));
    EXPECT_EQ(s.vertices[0].position, (Vec2{172, 132}));  // bottom-left corner first
    EXPECT_EQ(s.vertices[0].uv, (Vec2{0, 1}));            // ...shows the picture's bottom-left
    ASSERT_EQ(backend->fills.size(), 1u);
    EXPECT_EQ(backend->fills[0].rect.w, 320);
    EXPECT_EQ(backend->fills[0].color, cam->backgroundColor);
}

TEST_F(RenderSystemTest, RotationsAboutYMirrorAndNarrowFlipsSwapTexture) {
    auto& r = sprite({0, 0, 0});
    // Half a turn about y takes the local left edge from x -0.5 to +0.5, which is 160 + 12 = 172
    // pixels.
    r.object().setEulerAngles({0, 180, 0});
    system->renderFrame();
    // Mirrored: the local bottom-left corner is drawn on the right.
    EXPECT_NEAR(only().vertices[0].position.x, 172, 1e-3f);
    r.object().setEulerAngles({0, 60, 0});
    system->renderFrame();
    EXPECT_NEAR(extent(only()).w, 12, 1e-3f);  // cos 60 = half as wide
    EXPECT_NEAR(extent(only()).h, 24, 1e-3f);
    r.object().setEulerAngles({0, 0, 90});
    r.object().setLocalScale({2, 1, 1});
    system->renderFrame();
    EXPECT_NEAR(extent(only()).w, 24, 1e-3f);  // a quarter turn: the doubled width stands up
    EXPECT_NEAR(extent(only()).h, 48, 1e-3f);

    r.object().setEulerAngles({0, 0, 0});
    r.object().setLocalScale({1, 1, 1});
    // Flipping changes only which part of the picture a corner shows: u of the first corner goes
    // from 0 to 1 while the object stays as it was.
    r.flipX = true;
    system->renderFrame();
    EXPECT_EQ(only().vertices[0].uv, (Vec2{1, 1}));
    // flipX is still on, so both coordinates of the first corner are now swapped: (0, 1) has
    // become (1, 0).
    r.flipY = true;
    r.color = {1, 0, 0, 0.5f};
    system->renderFrame();
    EXPECT_EQ(only().vertices[0].uv, (Vec2{1, 0}));
    // 0.5 * 255 = 127.5, rounded up.
    EXPECT_EQ(only().vertices[0].a, 128);
    EXPECT_EQ(only().vertices[0].g, 0);
}

TEST_F(RenderSystemTest, OffscreenInactiveAndInvisibleRenderersAreSkipped) {
    sprite({100, 0, 0});                     // far right of the view
    auto& hidden = sprite({0, 0, 0});
    hidden.object().setActive(false);
    auto& clear = sprite({0, 0, 0});
    clear.color.a = 0;
    auto& gone = sprite({0, 0, 0});
    destroy(gone.object());
    engine.frame(0.02f);
    EXPECT_TRUE(backend->submissions.empty());
    // Neither the inactive nor the destroyed sprite counts as culled; the number covers renderers
    // that were considered and then dropped.
    EXPECT_EQ(system->lastStats().culled, 2);  // the off-screen one and the clear one
    hidden.object().setActive(true);
    system->renderFrame();
    // Just the reactivated sprite: the far one and the fully transparent one are still left out.
    EXPECT_EQ(backend->submissions.size(), 1u);
}

TEST_F(RenderSystemTest, ChildrenDrawThroughTheirParentsTurnsAndScales) {
    // A layer placed exactly on its part, one offset and scaled, and one under a tilted parent.
    auto& part = sprite({1, 0.5f, 0});
    part.object().setEulerAngles({0, 0, 30});
    part.object().setLocalScale({1.5f, 0.5f, 1});
    auto& layer = engine.createObject("Layer", &part.object()).add<SpriteRenderer>();
    layer.setSprite(white);
    // The three sprites share a texture, so distinct orders are what keep them in separate
    // submissions, listed in the order part, layer, offset.
    layer.sortingOrder = 1;
    auto& offset = engine.createObject("Offset", &part.object()).add<SpriteRenderer>();
    offset.setSprite(white);
    offset.sortingOrder = 2;
    offset.object().setLocalPosition({1, 0, 0});
    offset.object().setLocalScale({0.5f, 1, 1});
    system->renderFrame();
    ASSERT_EQ(backend->submissions.size(), 3u);
    const auto& p = backend->submissions[0].vertices;
    const auto& l = backend->submissions[1].vertices;
    const auto& o = backend->submissions[2].vertices;
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(l[i].position, p[i].position) << i;  // the very same numbers
    // The offset child: half as wide along the part's x axis, one part-unit (1.5 units) along it.
    const float c = std::cos(30 * kDegToRad), s = std::sin(30 * kDegToRad);
    // Corners 0 and 2 are diagonal, so their midpoint is the centre whatever the turn.
    const Vec2 centre = (o[0].position + o[2].position) * 0.5f;
    EXPECT_NEAR(centre.x, 160 + 24 * (1 + 1.5f * c), 1e-3f);
    EXPECT_NEAR(centre.y, 120 - 24 * (0.5f + 1.5f * s), 1e-3f);  // output rows grow downwards
    // Parent and child scales multiply along the shared axis: 1.5 * 0.5 = 0.75 units, or 18
    // pixels. The edge length is measured because a turned quad's bounding box would be wider.
    EXPECT_NEAR(glm::length(o[1].position - o[0].position), 24 * 0.75f, 1e-3f);
}

TEST_F(RenderSystemTest, ASpriteLeavingTheViewAndComingBackIsCulledThenDrawnAgain) {
    auto& parent = engine.createObject("Parent");
    auto& r = engine.createObject("Child", &parent).add<SpriteRenderer>();
    r.setSprite(white);
    // The fourth and fifth stops have their centre outside the view but an edge inside: 7.1 - 0.5
    // = 6.6 is below 6.67, and -5.4 + 0.5 = -4.9 is above -5. Culling by the centre alone would
    // lose them.
    const Vec3 path[] = {{0, 0, 0}, {40, 0, 0}, {-40, 9, 0}, {7.1f, 0, 0}, {0, -5.4f, 0}, {0, 0, 0}};
    const size_t drawn[] = {1, 0, 0, 1, 1, 1};  // the view is +-6.67 by +-5 units; the square half a unit
    for (size_t i = 0; i < std::size(path); ++i) {
        r.object().setLocalPosition(path[i]);
        system->renderFrame();
        EXPECT_EQ(backend->submissions.size(), drawn[i]) << i;
    }
    // The child's local position stays at zero throughout, so a cull decision remembered from the
    // child's own pose would go stale here.
    parent.setPosition({-40, 0, 0});  // moved by its parent alone
    system->renderFrame();
    EXPECT_TRUE(backend->submissions.empty());
    parent.setPosition({0, 0, 0});
    system->renderFrame();
    EXPECT_EQ(backend->submissions.size(), 1u);
}

TEST_F(RenderSystemTest, SortingOrderIsTheLayerAndSameTextureSharesOneSubmission) {
    auto blue = square(0, 0, 255);
    for (int i = 0; i < 10; ++i) sprite({float(i) * 0.1f, 0, 0}).sortingOrder = 5;
    sprite({0, 0, 0}, blue).sortingOrder = 5;
    sprite({0, 0, 0}, blue).sortingOrder = -3;
    system->renderFrame();
    ASSERT_EQ(backend->submissions.size(), 3u);
    EXPECT_EQ(backend->submissions[0].texture, blue->texture.get());  // layer -3 first
    // Ten white quads and one blue make 40 + 4 vertices. They are summed because the order of two
    // textures within one layer is not part of what is tested.
    EXPECT_EQ(backend->submissions[1].vertices.size() + backend->submissions[2].vertices.size(), 44u);
    EXPECT_EQ(system->lastStats().submissions, 3);
}

TEST_F(RenderSystemTest, TextureOffsetScrollsThePictureAroundInsideTheSprite) {
    auto& r = sprite({0, 0, 0});
    // 1.25 acts as 0.25, so the picture wraps inside the sprite and has to be cut into two quads:
    // 0.75 * 24 = 18 pixels and 0.25 * 24 = 6 pixels wide.
    r.material().setTextureOffset("_MainTex", {1.25f, 0});  // whole turns do not count
    system->renderFrame();
    const auto& s = only();
    ASSERT_EQ(s.vertices.size(), 8u);
    // The left three quarters show u 0.25..1, the right quarter u 0..0.25.
    EXPECT_NEAR(extent(s, 0, 4).w, 18, 1e-3f);
    EXPECT_NEAR(s.vertices[0].uv.x, 0.25f, 1e-6f);
    EXPECT_NEAR(s.vertices[1].uv.x, 1.0f, 1e-6f);
    EXPECT_NEAR(extent(s, 4, 4).w, 6, 1e-3f);
    EXPECT_NEAR(s.vertices[4].uv.x, 0.0f, 1e-6f);
    EXPECT_NEAR(s.vertices[5].uv.x, 0.25f, 1e-6f);
    r.material().setTextureOffset("_Other", {0.5f, 0.5f});  // no such texture: ignored
    // The stored offset is still 1.25: dropping whole turns is a matter of drawing and does not
    // alter what the material reports.
    EXPECT_EQ(r.material().textureOffset("_MainTex"), (Vec2{1.25f, 0}));
}

TEST_F(RenderSystemTest, LinesInWorldAndLocalSpace) {
    auto& o = engine.createObject("Rope");
    o.setPosition({1, 1, 0});
    o.setLocalScale({2, 2, 1});
    auto& line = o.add<LineRenderer>();
    // In world space the object's position and scale play no part: the line runs from x 160 to
    // 208, and half its width, 6 pixels, lies either side of row 120.
    line.width = 0.5f;
    line.setPositionCount(2);
    line.setPosition(0, {0, 0, 0});
    line.setPosition(1, {2, 0, 0});
    line.setPosition(7, {9, 9, 9});  // out of range: ignored
    system->renderFrame();
    // World space: 2 units long, half a unit wide: 48 x 12 pixels.
    EXPECT_EQ(extent(only()), (Rect{160, 114, 48, 12}));
    // Now the object's scale doubles length and width alike, 2 to 4 units and 0.5 to 1, and its
    // position moves the start to (1, 1).
    line.useWorldSpace = false;
    system->renderFrame();
    // Local space: moved to (1, 1) and scaled twice: 96 x 24 pixels from (184, 96 - 12).
    EXPECT_EQ(extent(only()), (Rect{184, 84, 96, 24}));
    // A bend keeps the width on both legs (mitre).
    line.useWorldSpace = true;
    line.points = {{-2, 0, 0}, {0, 0, 0}, {0, 2, 0}};
    system->renderFrame();
    const auto& s = only();
    // Two vertices per point, so the legs share the pair at the bend, vertices 2 and 3. On a
    // right-angled bend that pair lies one line width apart on both axes, 0.5 * 24 = 12 pixels.
    ASSERT_EQ(s.vertices.size(), 6u);
    EXPECT_NEAR(std::abs(s.vertices[2].position.x - s.vertices[3].position.x), 12, 1e-3f);
    EXPECT_NEAR(std::abs(s.vertices[2].position.y - s.vertices[3].position.y), 12, 1e-3f);
}

TEST_F(RenderSystemTest, TextMeshAndParticlesDrawInTheWorld) {
    auto& t = engine.createObject("Timer").add<TextMesh>();
    t.text = "3";
    t.characterSize = 2;
    auto& po = engine.createObject("Burst");
    // Kept inactive while the component is set up, since enabling fires the burst and would
    // otherwise use the values from before these settings.
    po.setActive(false);
    auto& p = po.add<ParticleSystem>();
    p.count = 25;
    p.speed = {1, 1};
    p.lifetime = {0.5f, 0.5f};
    p.gravity = 0;
    po.setActive(true);  // plays on enable
    EXPECT_EQ(p.particleCount(), 25);
    engine.frame(0.1f);
    ASSERT_EQ(backend->submissions.size(), 2u);
    size_t glyphs = 0, dots = 0;
    // Sorts the two submissions by texture, as text draws from the glyph atlas and particles do
    // not; their order is not assumed. One glyph is 4 vertices, 25 particles are 100.
    for (auto& s : backend->submissions) (s.texture == &system->queue().atlas() ? glyphs : dots) = s.vertices.size();
    EXPECT_EQ(glyphs, 4u);
    EXPECT_EQ(dots, 100u);
    // The text block is about 2 units (48 pixels) per line, centred on the object.
    const Rect box = extent(backend->submissions[0].texture == &system->queue().atlas() ? backend->submissions[0]
                                                                                          : backend->submissions[1]);
    EXPECT_GT(box.h, 20);
    EXPECT_LT(box.h, 48);
    EXPECT_NEAR(box.x + box.w / 2, 160, 4);
    // Particles fly out at 1 unit/s and die after their lifetime.
    engine.frame(0.3f);
    EXPECT_EQ(p.particleCount(), 25);
    EXPECT_TRUE(p.isPlaying());
    engine.frame(0.2f);
    EXPECT_EQ(p.particleCount(), 0);
    EXPECT_FALSE(p.isPlaying());
}

TEST_F(RenderSystemTest, ParticleBurstsFallWithGravityAndLoopUntilStopped) {
    auto& po = engine.createObject("Sparks");
    po.setActive(false);
    auto& p = po.add<ParticleSystem>();
    // With this off, activating the object must leave the count at zero until Play is called.
    p.playOnEnable = false;
    p.count = 10;
    p.speed = {0, 0};
    p.lifetime = {10, 10};
    p.gravity = 10;
    po.setActive(true);
    EXPECT_EQ(p.particleCount(), 0);
    p.Play();
    for (int i = 0; i < 10; ++i) p.step(0.01f);
    // All ten sit still at one point, which fell about 10 * 0.1^2 / 2 = 0.05 units.
    const Rect b = p.worldBounds();
    // Updating speed before position in each of the ten steps gives 10 * 0.01 * 0.01 * (1 + ... +
    // 10) = 0.055; the tolerance also admits the exact 0.05.
    EXPECT_NEAR(b.y + b.h / 2, -0.055f, 0.01f);
    p.loop = true;
    p.interval = 0.5f;
    // Playing again adds to what is alive: the first ten live for 10 seconds, so the counts go 10,
    // 20, and 30 once the 0.5 interval has passed.
    p.Play();
    EXPECT_EQ(p.particleCount(), 20);
    p.step(0.5f);
    EXPECT_EQ(p.particleCount(), 30);
    // Stopping ends new bursts but leaves living particles, hence 30 both before and after another
    // full interval.
    p.Stop();
    p.step(0.5f);
    EXPECT_EQ(p.particleCount(), 30);
}

// Logs the order of the passes and draws one quad in each, so the same kind of call shows up in
// world units in one and in pixels in the other.
struct Overlay : DrawClient {
    std::vector<std::string> calls;
    void drawWorld(RenderQueue& q, const CameraView& v) override {
        calls.push_back("world");
        EXPECT_TRUE(q.inWorldPass());
        EXPECT_NEAR(v.pixelsPerUnit, 24, 1e-4f);
        q.quad({0, 0, 1, 1}, {1, 1, 1, 1});  // one world unit at the origin
    }
    void drawScreen(RenderQueue& q) override {
        calls.push_back("screen");
        EXPECT_FALSE(q.inWorldPass());
        q.quad({0, 0, 10, 10}, {1, 1, 1, 1});
    }
};

TEST_F(RenderSystemTest, DrawClientsAddWorldThenScreenContentForEachCamera) {
    Overlay overlay;
    system->addClient(overlay, 10);
    auto& second = engine.createObject("Minimap").add<Camera>();
    second.depth = 1;
    second.rect = {0.75f, 0.75f, 0.25f, 0.25f};
    second.orthographicSize = 20;
    overlay.calls.clear();
    // The overlay checks 24 pixels per unit, which only the first camera has.
    second.object().setActive(false);
    system->renderFrame();
    EXPECT_EQ(overlay.calls, (std::vector<std::string>{"world", "screen"}));
    ASSERT_EQ(backend->submissions.size(), 2u);
    // One unit up and right from the origin: row 120 - 24 = 96, 24 pixels square. The screen quad
    // below is 10 pixels in the bottom-left corner, so its top row is 240 - 10 = 230.
    EXPECT_EQ(extent(backend->submissions[0]), (Rect{160, 96, 24, 24}));
    EXPECT_EQ(extent(backend->submissions[1]), (Rect{0, 230, 10, 10}));
    EXPECT_FALSE(backend->submissions[1].clip);  // the screen pass is not clipped by cameras
    // A new backend (a window opened later) keeps the clients.
    auto replacement = std::make_unique<RecordingBackend>(320, 240);
    RecordingBackend* now = replacement.get();
    // The replaced backend is handed back and held here, which keeps the fixture's pointer to it
    // valid for the comparison that follows.
    auto old = system->setBackend(std::move(replacement));
    EXPECT_EQ(old.get(), backend);
    system->renderFrame();
    EXPECT_EQ(overlay.calls.size(), 4u);
    EXPECT_EQ(now->submissions.size(), 2u);
    // The overlay is a local while the system belongs to the fixture, so it has to be taken off
    // the list before it goes out of scope.
    system->removeClient(overlay);
    system->renderFrame();
    EXPECT_EQ(overlay.calls.size(), 4u);
    // The old backend dies with this scope; from here on the fixture points at the one the system
    // really uses.
    backend = now;
}

TEST_F(RenderSystemTest, LetterboxedCamerasFillOnlyTheirRectangle) {
    // The largest square in 320 x 240 is 240 wide, leaving (320 - 240) / 2 = 40 pixels on each
    // side; both the fill and the clip must keep to it.
    cam->rect = letterboxRect(320, 240, 1, 1);  // a square in the middle: x 40..280
    sprite({0, 0, 0});
    system->renderFrame();
    ASSERT_EQ(backend->fills.size(), 1u);
    EXPECT_EQ(backend->fills[0].rect.x, 40);
    EXPECT_EQ(backend->fills[0].rect.w, 240);
    ASSERT_TRUE(only().clip);
    EXPECT_EQ(only().clip->x, 40);
    EXPECT_EQ(only().clip->w, 240);
}

TEST(RenderCapture, HeadlessCaptureRasterisesTheFrameInSoftware) {
    registerRenderTypes();
    appServices().setScreenSize(200, 100);
    Engine engine;
    RenderSystem system(std::make_unique<HeadlessBackend>(200, 100));
    engine.addSystem(system);
    auto& co = engine.createObject("Camera");
    co.setPosition({0, 0, -10});
    auto& cam = co.add<Camera>();
    cam.orthographicSize = 5;  // 10 pixels per unit
    cam.backgroundColor = {1, 0, 0, 1};
    auto& so = engine.createObject("Green");
    so.setLocalScale({2, 2, 1});
    so.add<SpriteRenderer>().setSprite(square(0, 255, 0));  // 20 x 20 pixels in the middle

    const auto file = std::filesystem::temp_directory_path() / "sy_capture_test.png";
    // Clears a leftover from an earlier run, which could otherwise be loaded as if this run had
    // written it.
    std::filesystem::remove(file);
    // Only places the request; the result appears in captures() after the frame that follows.
    EXPECT_TRUE(captureScreenshot(file));
    engine.frame(0.02f);
    ASSERT_EQ(system.captures().size(), 1u);
    EXPECT_TRUE(system.captures()[0].ok) << system.captures()[0].error;
    Image png;
    std::string error;
    ASSERT_TRUE(loadPicture(file, png, error)) << error;
    EXPECT_EQ(png.width, 200);
    EXPECT_EQ(png.height, 100);
    // Widened to int so that a failed comparison prints numbers rather than characters; alpha is
    // left out.
    auto rgb = [&](int x, int y) {
        const auto* p = png.at(x, y);
        return std::array<int, 3>{p[0], p[1], p[2]};
    };
    EXPECT_EQ(rgb(2, 2), (std::array<int, 3>{255, 0, 0}));
    // The square covers x 90 to 110 and y 40 to 60, so this is its centre, while x = 85 in the
    // next check still shows the background.
    EXPECT_EQ(rgb(100, 50), (std::array<int, 3>{0, 255, 0}));
    EXPECT_EQ(rgb(85, 50), (std::array<int, 3>{255, 0, 0}));  // just left of the square
    EXPECT_EQ(system.lastStats().submissions, 1);             // the replay did not count twice

    // A second frame without a request writes nothing more; a bad path fails cleanly.
    engine.frame(0.02f);
    EXPECT_EQ(system.captures().size(), 1u);
    system.captureScreenshot("/nonexistent-dir/shot.png");
    engine.frame(0.02f);
    // A failed request is recorded too, with its error naming the path, so the list grows by one
    // per request and not per written file.
    ASSERT_EQ(system.captures().size(), 2u);
    EXPECT_FALSE(system.captures()[1].ok);
    EXPECT_NE(system.captures()[1].error.find("/nonexistent-dir/shot.png"), std::string::npos);
    std::filesystem::remove(file);
    // Both are locals and the system is destroyed first, so it leaves the engine's list while it
    // still exists.
    engine.removeSystem(system);
    appServices().setScreenSize(1280, 720);
}

}  // namespace
