// stickyard: the game, in a window or headless.
#include <cstdio>

#include "app/CommandLine.h"
#include "app/Game.h"
#include "platform/core/Log.h"

int main(int argc, char** argv) {
    sy::Options options;
    std::string error;
    if (!sy::parseCommandLine(argc, argv, options, error)) {
        std::fprintf(stderr, "stickyard: %s\n", error.c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(sy::usageText(), stdout);
        return 0;
    }
    if (options.version) {
        std::printf("Stickyard %s\n", STICKYARD_VERSION);
        return 0;
    }
    // Info lines are for development; a player's terminal gets only the errors.
    if (!options.verbose) sy::log::setQuiet(true);
    sy::Game game(options);
    if (!game.start(error)) {
        // The whole message, even past a NUL that a loader failed to escape.
        std::fprintf(stderr, "stickyard: %.*s\n", static_cast<int>(error.size()), error.data());
        return 1;
    }
    return options.headless ? game.runHeadless() : game.runWindowed();
}
