// The shipped main menu scene over the real sprites, templates and sounds, with a build list of
// empty levels behind it, so the menu's layout and level selection can be walked headless.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "shell/UiFixture.h"
#include "app/Game.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/AudioTypes.h"
#include "platform/render/Sprite.h"
#include "platform/render/animation/AnimationTypes.h"
#include "platform/services/ads/Advertising.h"
#include "platform/services/promo/Promotion.h"

namespace sy::test {

struct ShippedMenuFixture : UiFixture {
    Promotion promo;  // none fetched: no pop-up over the menu
    int levels = 60;

    ShippedMenuFixture() { withRenderer = false; }

    void SetUp() override {
        namespace fs = std::filesystem;
        UiFixture::SetUp();
        registerAllTypes();
        const fs::path real = STICKYARD_SOURCE_ASSETS;
        for (const char* dir : {"sprites", "templates", "data", "sounds", "animations"})
            if (fs::exists(real / dir)) fs::create_directory_symlink(real / dir, root / dir);
        fs::create_directories(root / "scenes");
        fs::create_symlink(real / "scenes" / "MainMenu.json", root / "scenes" / "MainMenu.json");
        std::vector<std::string> build{"MainMenu"};
        for (int n = 1; n <= levels; ++n) {
            build.push_back("Level" + std::to_string(n));
            write("scenes/" + build.back() + ".json", R"({"objects": []})");
        }
        build.push_back("Main");
        setBuildList(build);
        registerSpriteAssets(assets);
        registerAudioAssets(assets);
        registerAnimationAssets(assets);
        Promotion::install(&promo);
        appServices().setHeadless(true);
    }
    void TearDown() override {
        advertising().setProvider(makeAdProvider("none"));
        engine.reset();
        Promotion::install(nullptr);
        UiFixture::TearDown();
    }
};

}  // namespace sy::test
