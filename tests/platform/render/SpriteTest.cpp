/*
 * Turns small JSON sprite descriptions into pictures and compares chosen pixels, sizes and error
 * texts with values worked out by hand. The raster tests go through parse(), which needs no files,
 * while the asset tests write sprites into a temporary folder and fetch them by id through Assets.
 * Descriptions measure in units with y up, but pictures are indexed in pixels with row 0 at the
 * top, so a shape's upper half is found at small y values. The last test runs the same loading
 * path over the project's own sprite folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/core/Assets.h"
#include "platform/render/Sprite.h"

using namespace sy;

namespace {

// Without errorOut a refused description fails the calling test here, with the loader's message;
// with errorOut the caller expects a refusal and judges the text itself. EXPECT is used because
// ASSERT cannot return from a function that yields a value, so a null sprite can still come back.
std::shared_ptr<Sprite> parse(const std::string& json, std::string* errorOut = nullptr) {
    std::string error;
    auto s = spriteFromJson("test", json, "sprites/test.json", error);
    if (errorOut) *errorOut = error;
    else EXPECT_TRUE(s) << error;
    return s;
}

// The result points at the pixel's bytes: 0 is red, 1 green, 2 blue and 3 alpha. It points into
// the sprite's own image, so the sprite has to outlive it.
const std::uint8_t* px(const Sprite& s, int x, int y) { return s.image().at(x, y); }

TEST(SpriteRaster, CircleWithOutlineHasAlphaAndColoursWhereExpected) {
    // 1 unit at 100 pixels per unit: a 100 x 100 picture, outline 6 pixels wide.
    auto s = parse(R"({"shape": "circle", "size": [1, 1], "fill": "#ffffff",
                       "outline": {"color": "#1b1b1f", "width": 0.06}})");
    ASSERT_EQ(s->pixelWidth(), 100);
    ASSERT_EQ(s->pixelHeight(), 100);
    EXPECT_EQ(s->image().alpha(50, 50), 255);  // centre
    EXPECT_EQ(px(*s, 50, 50)[0], 255);         // white fill
    EXPECT_EQ(s->image().alpha(0, 0), 0);      // corners lie outside the circle
    EXPECT_EQ(s->image().alpha(99, 99), 0);
    // The outline lies inward from the circle's edge: 0.06 units are 6 pixels, and the centre of
    // pixel 3 is about 3.5 pixels in, so it falls within the band.
    EXPECT_EQ(s->image().alpha(3, 50), 255);   // inside the outline band at the left edge...
    EXPECT_EQ(px(*s, 3, 50)[0], 0x1b);         // ...which is the outline colour
    // Red and green are both 0x1b in this colour, so blue is the channel that would show a
    // mixed-up byte order.
    EXPECT_EQ(px(*s, 3, 50)[2], 0x1f);
    // On the diagonal the edge crosses pixel (14, 14) (its centre lies 0.2 pixels outside the
    // circle): partly covered, anti-aliased, neither empty nor solid.
    const int edge = s->image().alpha(14, 14);
    // The bounds are wide on purpose. A pixel centre 0.2 pixels outside leaves roughly 0.3 of the
    // pixel covered, about 76 of 255, and the exact value depends on how coverage is estimated.
    EXPECT_GT(edge, 60);
    EXPECT_LT(edge, 200);
    EXPECT_NEAR(s->size().x, 1.0f, 1e-6f);
}

TEST(SpriteRaster, BoxCapsulePolygonAndLayeredShapes) {
    // At 50 pixels per unit the radius of 0.25 is 12.5 pixels. The centre of pixel (0, 0) is about
    // 17 pixels from the corner arc's centre, well beyond the radius, so it must be empty.
    auto box = parse(R"({"shape": "roundedBox", "size": [2, 1], "radius": 0.25, "pixelsPerUnit": 50})");
    ASSERT_EQ(box->pixelWidth(), 100);
    ASSERT_EQ(box->pixelHeight(), 50);
    EXPECT_EQ(box->image().alpha(0, 0), 0);      // rounded corner cut away
    EXPECT_EQ(box->image().alpha(50, 0), 255);   // straight top edge is solid
    EXPECT_EQ(box->image().alpha(0, 25), 255);   // straight left edge is solid

    // At 100 pixels per unit this is 100 x 25 pixels, with end caps of radius 12.5 centred 12.5
    // pixels in from either end.
    auto cap = parse(R"({"shape": "capsule", "size": [1, 0.25]})");
    EXPECT_EQ(cap->image().alpha(50, 12), 255);
    EXPECT_EQ(cap->image().alpha(0, 0), 0);       // round ends
    EXPECT_EQ(cap->image().alpha(12, 12), 255);  // the end cap's centre is inside

    // A triangle pointing up: solid near the bottom middle, empty in the top corners.
    auto tri = parse(R"({"shape": "polygon", "size": [1, 1], "fill": "#ff0000",
                         "points": [[-0.5, -0.5], [0.5, -0.5], [0, 0.5]]})");
    // Row 90 is y = -0.405 in the description, where the triangle reaches about 0.45 to both
    // sides. Near the tip, at row 5, it is less than 0.03 wide on either side, so columns 5 and 95
    // are clear of it.
    EXPECT_EQ(tri->image().alpha(50, 90), 255);
    EXPECT_EQ(tri->image().alpha(5, 5), 0);
    EXPECT_EQ(tri->image().alpha(95, 5), 0);
    EXPECT_EQ(px(*tri, 50, 90)[0], 255);
    EXPECT_EQ(px(*tri, 50, 90)[1], 0);

    // Layers draw over each other in order; "center" moves a layer (y up).
    auto two = parse(R"({"size": [1, 1], "shapes": [
        {"shape": "roundedBox", "fill": "#0000ff"},
        {"shape": "circle", "size": [0.4, 0.4], "center": [0, 0.25], "fill": "#00ff00"}]})");
    // The centre (0, 0.25) lies 25 pixels above the middle, which is row 25. With a radius of 20
    // pixels the circle spans rows 5 to 45, so row 80 shows the box alone.
    EXPECT_EQ(px(*two, 50, 25)[1], 255);  // upper half: the green circle
    // Blue must be gone, not just mixed with green: an opaque later layer replaces what lies under
    // it.
    EXPECT_EQ(px(*two, 50, 25)[2], 0);
    EXPECT_EQ(px(*two, 50, 80)[2], 255);  // lower half: blue box
}

TEST(SpriteRaster, PivotAndPixelsPerUnitPlaceThePicture) {
    auto s = parse(R"({"shape": "roundedBox", "size": [2, 1], "pivot": [0, 0], "pixelsPerUnit": 10})");
    // Pivot (0, 0) puts the object's origin at the picture's bottom-left corner, so the picture
    // extends from there by its full size, whatever the pixel density.
    EXPECT_EQ(s->localMin(), (Vec2{0, 0}));
    EXPECT_EQ(s->localMax(), (Vec2{2, 1}));
    EXPECT_EQ(s->pixelWidth(), 20);
    auto c = parse(R"({"shape": "circle", "size": [0.5, 0.5]})");
    // With no pivot given the origin is the picture's centre, hence minus half the size.
    EXPECT_EQ(c->localMin(), (Vec2{-0.25f, -0.25f}));
}

TEST(SpriteRaster, MalformedDescriptionsAreRefusedNamingFileAndFault) {
    // Joins n copies with commas between them and none at the end, so the generated JSON stays
    // well formed and the count is what gets refused.
    const auto repeated = [](const std::string& item, int n) {
        std::string list;
        for (int i = 0; i < n; ++i) list += (i ? ", " : "") + item;
        return list;
    };
    // 1001 shapes and, below, 10001 points are one more than the limits, so an off-by-one in
    // either check shows up.
    const std::string manyShapes = R"({"size": [1, 1], "shapes": [)" + repeated(R"({"shape": "circle"})", 1001) + "]}";
    const std::string manyPoints = R"({"shape": "polygon", "points": [)" + repeated("[0, 0]", 10001) + "]}";
    // The picture's own size is accepted here: 40 units at 100 pixels are 4000 a side. The work is
    // what is refused, since 20 shapes over 16 million pixels make 320 million pixel visits.
    const std::string slowShapes =
        R"({"size": [40, 40], "pixelsPerUnit": 100, "shapes": [)" + repeated(R"({"shape": "circle", "size": [40, 40]})", 20) + "]}";
    const struct {
        std::string json;
        // A fragment the message must contain. It is usually the JSON path of the bad value, and
        // the full text where the wording matters.
        const char* fault;
    } cases[] = {
        {R"({"size": [1, 1]})", "missing \"shape\""},
        {R"({"shape": "star"})", "/shape"},
        {R"({"shape": "circle", "fill": "#12345"})", "/fill"},
        {R"({"shape": "circle", "size": [1]})", "/size"},
        {R"({"shape": "circle", "size": [0, 1]})", "/size"},
        {R"({"shape": "circle", "size": [100, 100]})", "larger than"},
        {R"({"shape": "polygon", "points": [[0, 0], [1, 1]]})", "at least 3 points"},
        {R"({"shape": "circle", "colour": "#ffffff"})", "/colour: unknown key"},
        {R"({"shape": "circle", "pixelsPerUnit": -5})", "/pixelsPerUnit"},
        {R"({"shape": "circle", "outline": {"width": "thick"}})", "/outline/width"},
        {R"({"shapes": [{"shape": "circle"}]})", "needs the picture's size"},
        {R"({"shape": "circle",)", "sprites/test.json"},
        {R"({"shape": "circle", "radius": 1e400})", "sprites/test.json: /radius: number overflow parsing '1e400'"},
        {R"({"shape": "circle", "c\u0000lour": 1})", "sprites/test.json: /c\\x00lour: unknown key"},
        {R"({"image": "/etc/passwd"})", "sprites/test.json: /image: must name a file inside the sprites folder"},
        {manyShapes, "sprites/test.json: /shapes: a sprite has at most 1000 shapes"},
        {manyPoints, "sprites/test.json: /points: a polygon has at most 10000 points"},
        {slowShapes, "sprites/test.json: /shapes: drawing the shapes at this size would take too long (20 shapes over 4000 x 4000 pixels)"},
    };
    for (const auto& c : cases) {
        std::string error;
        // The generated descriptions run to many thousands of characters, so the failure output is
        // cut short.
        EXPECT_FALSE(parse(c.json, &error)) << c.json.substr(0, 200);
        EXPECT_NE(error.find("sprites/test.json"), std::string::npos) << error;
        EXPECT_NE(error.find(c.fault), std::string::npos) << c.json.substr(0, 200) << " -> " << error;
        EXPECT_EQ(error.find_first_of(std::string("\n\0", 2)), std::string::npos) << "one whole line: " << error;
    }
}

struct SpriteAssetsTest : ::testing::Test {
    std::filesystem::path root = std::filesystem::temp_directory_path() / "sy_sprite_assets";
    void SetUp() override {
        // Clears what an interrupted run may have left behind, so that old files cannot satisfy a
        // lookup. A folder that does not exist is no error here.
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "sprites/ui");
    }
    void TearDown() override { std::filesystem::remove_all(root); }
    // The temporary stream is closed at the end of the statement, so the text is on disk before
    // the next line loads it. The folder must already exist, which is why SetUp creates
    // sprites/ui.
    void write(const std::string& rel, const std::string& text) { std::ofstream(root / rel) << text; }
};

TEST_F(SpriteAssetsTest, LoadsJsonAndPngSpritesByIdAndNamesMissingOnes) {
    write("sprites/ui/dot.json", R"({"shape": "circle", "size": [0.2, 0.2]})");
    Image img(4, 2);
    // One opaque pixel in the last column of the last row: a picture that came back flipped or
    // with its axes swapped would not have it at (3, 1).
    img.at(3, 1)[0] = 200, img.at(3, 1)[3] = 255;
    std::string error;
    ASSERT_TRUE(savePng(root / "sprites/ui/pic.png", img, error)) << error;
    // The image name is resolved from the folder of the JSON file, not from the sprites root. At 2
    // pixels per unit the 4 x 2 picture measures 2 x 1 units.
    write("sprites/ui/framed.json", R"({"image": "pic.png", "pivot": [0, 0], "pixelsPerUnit": 2})");

    Assets assets(root);
    registerSpriteAssets(assets);
    auto dot = assets.get<Sprite>("ui/dot", error);
    ASSERT_TRUE(dot) << error;
    EXPECT_EQ(dot->pixelWidth(), 20);
    // This compares pointers, so an equal sprite loaded a second time would fail.
    EXPECT_EQ(assets.get<Sprite>("ui/dot", error), dot);  // loaded once

    auto pic = assets.get<Sprite>("ui/pic", error);
    ASSERT_TRUE(pic) << error;
    EXPECT_EQ(pic->pixelWidth(), 4);
    EXPECT_EQ(pic->image().at(3, 1)[0], 200);
    EXPECT_EQ(pic->image().alpha(0, 0), 0);
    auto framed = assets.get<Sprite>("ui/framed", error);
    ASSERT_TRUE(framed) << error;
    EXPECT_EQ(framed->size(), (Vec2{2, 1}));

    EXPECT_FALSE(assets.get<Sprite>("ui/none", error));
    EXPECT_NE(error.find("ui/none.json"), std::string::npos) << error;
    EXPECT_FALSE(assets.get<Sprite>("../escape", error));
    write("sprites/ui/bad.png", "not a png");
    EXPECT_FALSE(assets.get<Sprite>("ui/bad", error));
    EXPECT_NE(error.find("bad.png"), std::string::npos) << error;
}

// Every sprite the game ships must load: a typo in one would only show when its scene opens.
TEST(ShippedSprites, EveryAssetSpriteLoads) {
    const std::filesystem::path root = STICKYARD_SOURCE_ASSETS;
    Assets assets(root);
    registerSpriteAssets(assets);
    int count = 0;
    for (auto& e : std::filesystem::recursive_directory_iterator(root / "sprites")) {
        const auto ext = e.path().extension();
        if (ext != ".json" && ext != ".png") continue;
        // Turns a path such as sprites/ui/dot.json into the id "ui/dot"; generic_string() keeps
        // the slashes forward on platforms that use another separator.
        auto rel = std::filesystem::relative(e.path(), root / "sprites");
        rel.replace_extension();
        std::string error;
        EXPECT_TRUE(assets.get<Sprite>(rel.generic_string(), error)) << error;
        ++count;
    }
    // Without this an empty folder would pass, as the loop would check nothing.
    EXPECT_GT(count, 0);
}

}  // namespace
