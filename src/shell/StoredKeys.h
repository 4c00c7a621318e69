// The stored settings keys the game shares between scenes, and the arithmetic every writer of
// them follows. Coins and counters are 32-bit: additions saturate at the int32 limits instead of
// wrapping, so a huge reward or a long-lived counter can never turn a balance negative.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace sy::keys {

inline constexpr const char* Coins = "Coins";
inline constexpr const char* FirstTime = "First Time";
inline constexpr const char* LevelLoad = "LevelLoad";
inline constexpr const char* Skin = "Skin";
inline constexpr const char* Fail = "Fail";
inline constexpr const char* Next = "Next";
inline constexpr const char* BestScore = "bestScore";
inline constexpr const char* LastScore = "lastScore";
inline constexpr const char* InfScore = "inf_Score";
inline constexpr const char* Number = "number";

// The level key of puzzle level n, which is also its scene name: "Level" + n.
std::string levelKey(int n);
// The level number of a scene name "Level<digits>", or -1 for any other name.
int levelNumber(std::string_view sceneName);
// True when the level key reads exactly 1 (won); absent, 0 or any other value is not won.
bool levelWon(std::string_view key);

// Re-reads "Coins", adds delta (negative to spend) saturating at the int32 limits, writes the
// result and returns it. Saves at once when asked (the coin table says which changes do).
enum class SaveNow { No, Yes };
std::int32_t addCoins(long long delta, SaveNow save = SaveNow::No);

// The 0, 1, 0, 1 counters ("Fail", "Next"): writes old + 1, with 0 in place of 2, and returns
// it. A stored value outside 0..1 (a hand-edited file) still moves on by one, saturating.
std::int32_t advanceAlternating(std::string_view key);

}  // namespace sy::keys
