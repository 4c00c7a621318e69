#include "app/Game.h"

#include <cstdio>
#include <fstream>

#include "app/Replay.h"
#include "app/Report.h"
#include "app/Systems.h"
#include "platform/core/Assets.h"
#include "platform/core/BuildList.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Reflect.h"
#include "platform/input/Input.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Window.h"
#include "platform/services/Analytics.h"
#include "platform/services/AppServices.h"
#include "platform/services/DataFolder.h"
#include "platform/services/Random.h"
#include "platform/services/Settings.h"

namespace sy {

Game::Game(Options options) : options_(std::move(options)) {}

Game::~Game() {
    // Scenes go first (their onDestroy hooks may still write settings, their colliders leave
    // the physics world), then the systems leave the engine while it is still there, then the
    // engine; the settings are saved by their own destructor.
    if (engine_) engine_->unloadAll();
    systems_.reset();
    engine_.reset();
    window_.reset();
    if (settings_) settings_->close();
    Settings::install(nullptr);
}

bool Game::start(std::string& error) {
    try {
        registerAllTypes();
    } catch (const RegistrationError& e) {
        error = e.what();
        return false;
    }
    random().seed(options_.seed);
    input().reset();

    const std::string assetsDir = options_.assetsDir.empty() ? std::string(STICKYARD_SOURCE_ASSETS) : options_.assetsDir;
    if (!std::filesystem::is_directory(assetsDir)) {
        error = assetsDir + ": no such asset folder";
        return false;
    }
    buildList_ = std::make_unique<BuildList>();
    if (!buildList_->load((std::filesystem::path(assetsDir) / "data" / "build.json").string(), error)) return false;
    if (buildList_->size() == 0) {
        error = assetsDir + "/data/build.json: the build list is empty";
        return false;
    }

    // Headless runs keep their settings in memory unless a data folder is named, so a test run
    // never touches the player's own progress.
    AppServices& app = appServices();
    app.setHeadless(options_.headless);
    app.setScreenSize(options_.windowWidth, options_.windowHeight);
    std::optional<std::filesystem::path> data;
    if (options_.dataDir || !options_.headless) data = resolveDataFolder(options_.dataDir);
    if (data) {
        app.setDataFolder(*data);
        analytics().setDataFolder(*data);
        settings_ = std::make_unique<Settings>(*data / "settings.db");
    } else {
        settings_ = std::make_unique<Settings>();
    }
    Settings::install(settings_.get());

    engine_ = std::make_unique<Engine>();
    assets_ = std::make_unique<Assets>(assetsDir);
    engine_->setAssets(assets_.get());
    engine_->setBuildList(buildList_.get());

    std::unique_ptr<RenderBackend> backend;
    if (options_.headless) {
        backend = std::make_unique<HeadlessBackend>(options_.windowWidth, options_.windowHeight);
    } else {
        window_ = std::make_unique<Window>();
        WindowOptions wo;
        wo.width = options_.windowWidth;
        wo.height = options_.windowHeight;
        std::string why;
        if (!window_->open(wo, why)) {
            error = "cannot open a window (" + why + "); to play without one: stickyard --headless";
            return false;
        }
        backend = window_->makeBackend();
    }

    if (!options_.replay.empty()) {
        try {
            replay_ = std::make_unique<Replay>(Replay::fromFile(options_.replay));
        } catch (const LoadError& e) {
            error = e.what();
            return false;
        }
        engine_->addSystem(*replay_);
    }
    systems_ = std::make_unique<Systems>(*engine_, *assets_, options_, std::move(backend), !options_.headless);

    const std::string first = options_.scene.empty() ? buildList_->nameAt(0) : options_.scene;
    if (!buildList_->contains(first)) {
        error = "scene '" + first + "' is not in the build list";
        return false;
    }
    if (!engine_->loadSceneNow(first)) {
        error = engine_->loadHistory().back()->error;
        return false;
    }
    return true;
}

int Game::runHeadless() {
    long long frames = options_.frames;
    if (frames < 0) frames = replay_ ? replay_->lastFrame() + 1 : 600;
    long long ran = 0;
    for (; ran < frames && !appServices().quitRequested(); ++ran) {
        if (ran + 1 == frames && !options_.screenshot.empty()) systems_->render().captureScreenshot(options_.screenshot);
        input().beginFrame();
        engine_->frame(options_.dt);
        input().updateAxes(options_.dt);
    }
    if (!options_.dumpScene.empty()) {
        std::ofstream out(options_.dumpScene, std::ios::binary | std::ios::trunc);
        out << sceneDump(*engine_) << "\n";
        if (!out) log::error(options_.dumpScene, ": cannot write the scene dump");
    }
    settings_->save();
    std::fputs((runReport(*engine_, *settings_, ran) + "\n").c_str(), stdout);
    return 0;
}

}  // namespace sy
