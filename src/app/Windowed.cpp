#include <cstdio>

#include "app/Game.h"

namespace sy {

int Game::runWindowed() {
    std::fprintf(stderr, "stickyard: the windowed game is not built yet; run with --headless\n");
    return 1;
}

}  // namespace sy
