// Shared set-up for the puzzle-level tests: the whole headless engine over the game's own assets
// and build list (support/GameFixture.h), so a test can open a real level or build a small scene
// in code. The level tests need nothing beyond it.
#pragma once

#include "support/GameFixture.h"

namespace sy::test {

struct LevelsTest : GameTest {};

}  // namespace sy::test
