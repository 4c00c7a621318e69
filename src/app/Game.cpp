#include "app/Game.h"

#include <cstdio>
#include <fstream>

#include "app/Recorder.h"
#include "app/Replay.h"
#include "app/Report.h"
#include "app/StateHash.h"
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
#include "platform/services/InstallPaths.h"
#include "platform/services/LogFile.h"
#include "platform/services/Random.h"
#include "platform/services/DisplaySettings.h"
#include "platform/services/Settings.h"

namespace sy {

Game::Game(Options options) : options_(std::move(options)) {}

Game::~Game() {
    recorder_.reset();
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

void Game::adoptReplayStart() {
    const ReplayStart& s = replay_->start();
    if (s.scene && options_.scene.empty()) options_.scene = *s.scene;
    if (s.windowWidth && s.windowHeight && !options_.windowGiven) {
        options_.windowWidth = *s.windowWidth;
        options_.windowHeight = *s.windowHeight;
    }
    if (s.dt && !options_.dtGiven) options_.dt = *s.dt;
    if (s.seed && !options_.seedGiven) options_.seed = *s.seed;
    if (s.frames && options_.frames < 0) options_.frames = *s.frames;
    if (s.ads && !options_.ads) options_.ads = *s.ads;
}

bool Game::start(std::string& error) {
    try {
        registerAllTypes();
    } catch (const RegistrationError& e) {
        error = e.what();
        return false;
    }
    input().reset();
    if (!options_.replay.empty()) {
        try {
            replay_ = std::make_unique<Replay>(Replay::fromFile(options_.replay));
        } catch (const LoadError& e) {
            error = e.what();
            return false;
        }
        adoptReplayStart();
    }
    random().seed(options_.seed);

    const std::string assetsDir = options_.assetsDir.empty() ? defaultAssetFolder().string() : options_.assetsDir;
    if (assetsDir.empty()) {
        error = "no game content found next to the program (expected ../share/stickyard/assets); pass --assets DIR";
        return false;
    }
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
        if (!options_.headless) {
            logFile_ = std::make_unique<LogFile>();
            logFile_->open(*data);
            // A folder named with --data-dir keeps the captures too (a test's or a modder's run
            // writes nothing into the player's home); the player's own runs put them with the
            // desktop's other screenshots.
            if (!options_.dataDir) app.setPicturesFolder(picturesFolder().value_or(std::filesystem::path()));
        }
        analytics().setDataFolder(*data);
        settings_ = std::make_unique<Settings>(*data / "settings.db");
    } else {
        settings_ = std::make_unique<Settings>();
    }
    // A recording's starting settings stand in for the store, unless a data folder was named.
    if (replay_ && replay_->start().settings && !options_.dataDir)
        for (const SettingEntry& entry : *replay_->start().settings) {
            if (auto* i = std::get_if<std::int32_t>(&entry.value)) settings_->setInt(entry.key, *i);
            else if (auto* f = std::get_if<float>(&entry.value)) settings_->setFloat(entry.key, *f);
            else settings_->setString(entry.key, std::get<std::string>(entry.value));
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
        wo.fullscreen = fullscreenWanted();
        std::string why;
        if (!window_->open(wo, why)) {
            error = "cannot open a window (" + why + "); to play without one: stickyard --headless";
            return false;
        }
        backend = window_->makeBackend();
    }

    if (replay_) engine_->addSystem(*replay_);
    systems_ = std::make_unique<Systems>(*engine_, *assets_, options_, std::move(backend), !options_.headless);

    const std::string first = options_.scene.empty() ? buildList_->nameAt(0) : options_.scene;
    if (!buildList_->contains(first)) {
        error = "scene '" + first + "' is not in the build list";
        return false;
    }
    // Recording starts before the first scene's creation hooks, which may already write settings.
    if (!options_.record.empty()) {
        ReplayStart s;
        s.scene = first;
        s.windowWidth = app.screenWidth();
        s.windowHeight = app.screenHeight();
        s.dt = options_.dt;
        s.seed = options_.seed;
        s.settings = settings_->entries();
        s.ads = options_.ads;
        recorder_ = std::make_unique<Recorder>();
        if (!recorder_->begin(options_.record, std::move(s), error)) return false;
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
    // The finger modes turn the screen; without a window the screen turns by swapping its sides,
    // so a headless run sees the shape a player would.
    // A recording made in a window knows the size the window took (a window turns to 9:16, not
    // to its swapped sides); the screen takes that size at the moment the game turns it, as the
    // window did.
    appServices().setOrientationObserver([this](ScreenOrientation o) {
        if (const ScreenChange* s = replay_ ? replay_->screenAt(engine_->clock().frameCount + 1) : nullptr) {
            resizeHeadlessScreen(s->width, s->height);
            return;
        }
        const bool portrait = o == ScreenOrientation::Portrait || o == ScreenOrientation::PortraitUpsideDown;
        const int w = appServices().screenWidth(), h = appServices().screenHeight();
        if (portrait == (w < h) || w == h) return;
        resizeHeadlessScreen(h, w);
    });
    long long ran = 0;
    for (; ran < frames && !appServices().quitRequested(); ++ran) {
        if (ran + 1 == frames && !options_.screenshot.empty()) systems_->render().captureScreenshot(options_.screenshot);
        const long long frame = engine_->clock().frameCount + 1;
        if (const ScreenChange* s = replay_ ? replay_->screenAt(frame) : nullptr) resizeHeadlessScreen(s->width, s->height);
        if (recorder_) {
            recorder_->beginFrame(frame);
            recorder_->noteScreen(appServices().screenWidth(), appServices().screenHeight());
        }
        input().beginFrame();
        engine_->frame(options_.dt);
        input().updateAxes(options_.dt);
    }
    appServices().setOrientationObserver(nullptr);
    if (!options_.dumpScene.empty()) {
        std::ofstream out(options_.dumpScene, std::ios::binary | std::ios::trunc);
        out << sceneDump(*engine_) << "\n";
        if (!out) log::error(options_.dumpScene, ": cannot write the scene dump");
    }
    settings_->save();
    const bool recorded = finishRecording(ran);
    std::fputs((runReport(*engine_, *settings_, ran) + "\n").c_str(), stdout);
    return recorded ? 0 : 1;
}

void Game::resizeHeadlessScreen(int width, int height) {
    if (appServices().screenWidth() == width && appServices().screenHeight() == height) return;
    appServices().setScreenSize(width, height);
    systems_->render().setBackend(std::make_unique<HeadlessBackend>(width, height));
}

bool Game::finishRecording(long long frames) {
    if (!recorder_) return true;
    std::string error;
    const bool ok = recorder_->finish(frames, stateHash(*engine_).hex, error);
    if (!ok) log::error(error);
    recorder_.reset();
    return ok;
}

}  // namespace sy
