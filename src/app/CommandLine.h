// The command line of the stickyard program.
#pragma once

#include <optional>
#include <string>

namespace sy {

struct Options {
    bool help = false;
    bool version = false;
    bool headless = false;
    bool verbose = false;  // info lines on stderr too (development)
    std::string scene;          // empty: the first scene of the build list
    long long frames = -1;      // headless: frames to run (-1: 600, or the replay's length)
    float dt = 1.0f / 60.0f;    // headless and recording frame time in seconds
    bool dtGiven = false;
    unsigned long long seed = 1;
    bool seedGiven = false;
    std::optional<std::string> dataDir;
    std::string assetsDir;      // empty: the game's own
    int windowWidth = 1280;
    int windowHeight = 720;
    bool windowGiven = false;
    std::string replay;
    std::string record;         // write the run's input here as a replay
    std::string dumpScene;
    std::string screenshot;     // headless: PNG of the last frame
    std::optional<std::string> ads;  // none: the stored setting decides, else simulated
};

// Parses argv; on a bad argument fills `error` and returns false.
bool parseCommandLine(int argc, char** argv, Options& out, std::string& error);
const char* usageText();

}  // namespace sy
