/*
 * Checks the utility that writes a screenshot when G is pressed, into the data folder or, when one
 * is set, the pictures folder. File names carry the screen size and a counter kept in the settings
 * store under "number", which all utilities share. The tests load a scene, run a frame so the
 * utility is up, press G and then look at the folder, the counter and the logged errors. Both
 * folders are set on the shared app services, so tear-down clears them again.
 */
#include <gtest/gtest.h>

#include "shell/UiFixture.h"
#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"
#include "shell/display/takeScreenShot.h"

using namespace sy;
namespace fs = std::filesystem;

namespace {

struct ScreenshotTest : test::UiFixture {
    // Initialised after the base class, so the fixture's list of scratch folders already exists
    // and takes this one for removal.
    fs::path data = scratchDir("data");

    void SetUp() override {
        UiFixture::SetUp();
        appServices().setDataFolder(data);
        // Both scenes hold the same component, but on objects of different names, ScreenShot and
        // Shooter. The reload test depends on that difference.
        write("scenes/Menu.json", R"({"objects": [
            {"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera"}]},
            {"name": "ScreenShot", "components": [{"type": "takeScreenShot"}]}]})");
        write("scenes/Other.json", R"({"objects": [
            {"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera"}]},
            {"name": "Shooter", "components": [{"type": "takeScreenShot"}]}]})");
        setBuildList({"Menu", "Other"});
    }
    void TearDown() override {
        // Cleared before the base tear-down deletes the folders, so that the app services do not
        // keep pointing at them.
        appServices().setDataFolder({});
        appServices().setPicturesFolder({});
        UiFixture::TearDown();
    }
    // Sorted because a directory is listed in no particular order, and the tests compare whole
    // lists.
    std::vector<std::string> files() const {
        std::vector<std::string> out;
        for (auto& e : fs::directory_iterator(data)) out.push_back(e.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    }
    // pressKey only schedules the press and the release for the next two frames; the frames run
    // here carry them out, with one to spare.
    void pressG() {
        pressKey(Key::G);
        frames(3);
    }
};

TEST_F(ScreenshotTest, NamesCarryProductSizeAndCounter) {
    ASSERT_TRUE(engine->loadSceneNow("Menu"));
    frames(1);
    pressG();
    EXPECT_EQ(files(), (std::vector<std::string>{"Stickyard_ScreenShot-1280X720-0.png"}));
    // The store holds the number for the next file: 0 went into the name, 1 is kept.
    EXPECT_EQ(store.getInt("number"), 1);
    EXPECT_EQ(engine->findFirst<takeScreenShot>()->resolution, "1280X720");
    // The size is read at each press, while the counter carries on: the next file is 1920X1080
    // with number 1.
    appServices().setScreenSize(1920, 1080);
    pressG();
    EXPECT_TRUE(fs::exists(data / "Stickyard_ScreenShot-1920X1080-1.png"));
    EXPECT_EQ(store.getInt("number"), 2);
    EXPECT_GT(fs::file_size(data / "Stickyard_ScreenShot-1920X1080-1.png"), 0u);
}

TEST_F(ScreenshotTest, PathCharactersInTheProductNameStayInTheFolder) {
    EXPECT_EQ(takeScreenShot::fileName("Stickyard", 1280, 720, 0), "Stickyard_ScreenShot-1280X720-0.png");
    // Each product name tries to lead out of the folder, by separators, a parent step or an
    // absolute path.
    for (const char* evil : {"../../etc/x", "/tmp/abs", "a/../b", "..", "c:\\win\\x"}) {
        const std::string name = takeScreenShot::fileName(evil, 10, 20, 3);
        EXPECT_EQ(name.find('/'), std::string::npos) << evil;
        EXPECT_EQ(name.find('\\'), std::string::npos) << evil;
        EXPECT_EQ(name.find(".."), std::string::npos) << evil;
        // Equal to its own last component, so the whole name is a single path element.
        EXPECT_EQ(fs::path(name).filename().string(), name) << evil;
        // Only the product part is altered; size and counter come through unchanged.
        EXPECT_TRUE(name.ends_with("_ScreenShot-10X20-3.png")) << evil;
    }
}

TEST_F(ScreenshotTest, ReloadingTheSceneKeepsOneUtilityButDistinctOnesEachWrite) {
    ASSERT_TRUE(engine->loadSceneNow("Menu"));
    frames(1);
    // The utility outlives its scene, and each load brings another copy from the file. Four loads
    // must still leave one, or a press would write several files.
    for (int visit = 0; visit < 3; ++visit) {
        ASSERT_TRUE(engine->loadSceneNow("Menu"));
        frames(1);
    }
    EXPECT_EQ(engine->findAll<takeScreenShot>().size(), 1u);
    pressG();
    EXPECT_EQ(files().size(), 1u) << "one press after three visits writes one file";

    // A utility placed in another scene is another utility: both survive, both write.
    ASSERT_TRUE(engine->loadSceneNow("Other"));
    frames(1);
    // ScreenShot survived from Menu and Shooter came with Other.
    EXPECT_EQ(engine->findAll<takeScreenShot>().size(), 2u);
    pressG();
    // File 0 is from the first press. The second press is answered by both utilities, which take 1
    // and 2 in turn, so neither overwrites the other's file.
    EXPECT_EQ(files(), (std::vector<std::string>{"Stickyard_ScreenShot-1280X720-0.png",
                                                 "Stickyard_ScreenShot-1280X720-1.png",
                                                 "Stickyard_ScreenShot-1280X720-2.png"}));
    EXPECT_EQ(store.getInt("number"), 3);
}

TEST_F(ScreenshotTest, AFailedCaptureStillAdvancesTheCounter) {
    // Without a folder the capture has nowhere to go. It logs an error, yet the counter still
    // moves from 0 to 1.
    appServices().setDataFolder({});
    ASSERT_TRUE(engine->loadSceneNow("Menu"));
    frames(1);
    pressG();
    EXPECT_EQ(store.getInt("number"), 1);
    EXPECT_FALSE(errors.empty());
    store.setInt("number", std::numeric_limits<std::int32_t>::max());
    pressG();
    EXPECT_EQ(store.getInt("number"), std::numeric_limits<std::int32_t>::max()) << "saturates, never wraps";
}

TEST_F(ScreenshotTest, AFullScreenPictureCapturesAtScreenSizesThatOnceCrashed) {
    // A menu background: one textured quad over the whole screen. SDL's software renderer used to
    // read outside the texture for such large triangles, so a G press in the menu crashed.
    registerSpriteAssets(assets);
    // 16 x 9 units at 48 pixels each make 768 x 432, so the picture is enlarged at all four screen
    // sizes below.
    write("sprites/big.json", R"({"shape": "roundedBox", "size": [16, 9], "fill": "#88c0ff", "pixelsPerUnit": 48})");
    write("scenes/Picture.json", R"({"objects": [
        {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
          {"name": "Back", "components": [{"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
                                          {"type": "Image", "sprite": {"sprite": "big"}}]}]},
        {"name": "ScreenShot", "components": [{"type": "takeScreenShot"}]}]})");
    setBuildList({"Picture"});
    ASSERT_TRUE(engine->loadSceneNow("Picture"));
    int shots = 0;
    for (auto [w, h] : std::vector<std::pair<int, int>>{{1280, 720}, {1024, 576}, {1440, 1080}, {1200, 540}}) {
        appServices().setScreenSize(w, h);
        pressG();
        ++shots;
        // The size and counter make each name new, so every successful capture adds one file; a
        // failed one would leave the count behind.
        EXPECT_EQ(files().size(), static_cast<size_t>(shots)) << w << "x" << h;
    }
}

TEST_F(ScreenshotTest, APicturesFolderTakesTheCapturesAndTheDataFolderNone) {
    const fs::path pictures = scratchDir("pictures");
    // The data folder from SetUp is still set, so this shows which of the two wins.
    appServices().setPicturesFolder(pictures);
    ASSERT_TRUE(engine->loadSceneNow("Menu"));
    frames(1);
    pressG();
    EXPECT_TRUE(fs::exists(pictures / "Stickyard_ScreenShot-1280X720-0.png"));
    EXPECT_TRUE(files().empty());
}

}  // namespace
