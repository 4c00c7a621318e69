// The composition root: owns the engine, the asset folder, the build list and the services for
// one run of the game, headless or in a window.
#pragma once

#include <memory>
#include <string>

#include "app/CommandLine.h"

namespace sy {

class Engine;
class Assets;
class BuildList;
class Settings;
class Replay;
class Recorder;
class EngineSystem;
class Systems;
class Window;
class LogFile;

class Game {
public:
    explicit Game(Options options);
    ~Game();

    // Reads the build list, opens the stored settings (and the window unless headless), creates
    // the engine systems and loads the first scene; on a fault fills `error` and returns false.
    bool start(std::string& error);
    // Runs the frames asked for, then prints the report; returns the process exit code.
    int runHeadless();
    // Plays in the window that start() opened until it is closed.
    int runWindowed();

    Engine& engine() { return *engine_; }
    Assets& assets() { return *assets_; }
    Settings& settings() { return *settings_; }
    Systems& systems() { return *systems_; }
    const Options& options() const { return options_; }

private:
    // A replay's recorded start fills in what the command line left open.
    void adoptReplayStart();
    // Frames the headless loop has run or the window has stepped: counts and finishes a
    // recording.
    bool finishRecording(long long frames);
    // Gives a headless run's screen (and its render target) a new size in pixels.
    void resizeHeadlessScreen(int width, int height);

    Options options_;
    std::unique_ptr<LogFile> logFile_;  // windowed runs only; outlives everything that logs
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<Assets> assets_;
    std::unique_ptr<BuildList> buildList_;
    std::unique_ptr<Settings> settings_;
    std::unique_ptr<Replay> replay_;
    std::unique_ptr<Recorder> recorder_;    // null unless --record
    std::unique_ptr<Window> window_;  // null when headless
    std::unique_ptr<Systems> systems_;
    // The window loop suspended the engine for the focus pause, so that it wakes only what it put
    // to sleep (an advert suspends the engine too and keeps it so until it is closed). Kept
    // between runs of the loop: one that ends while in the background must not strand the
    // engine asleep when the loop runs again.
    bool suspendedByFocus_ = false;
};

// Registers every behaviour type of the game and the platform with the type registry: the one
// place that calls each module's register...Types(). Throws RegistrationError on a name clash.
void registerAllTypes();

}  // namespace sy
