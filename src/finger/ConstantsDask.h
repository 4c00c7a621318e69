// The stored-settings keys of the finger modes' scores (both hold floats).
#pragma once

namespace sy {

struct ConstantsDask {
    static constexpr const char* BEST_SCORE = "bestScore";
    static constexpr const char* LAST_SCORE = "lastScore";
};

}  // namespace sy
