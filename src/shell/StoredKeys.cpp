/*
 * Builds and parses level keys and applies the shared update rules for the coins and counters kept
 * in the settings. levelNumber undoes levelKey and calls it to check its own answer.
 */
#include "shell/StoredKeys.h"

#include <charconv>

#include "platform/services/Settings.h"

namespace sy::keys {

std::string levelKey(int n) { return "Level" + std::to_string(n); }

int levelNumber(std::string_view name) {
    constexpr std::string_view prefix = "Level";
    if (name.size() <= prefix.size() || name.substr(0, prefix.size()) != prefix) return -1;
    const std::string_view digits = name.substr(prefix.size());
    for (char c : digits)
        if (c < '0' || c > '9') return -1;
    int n = -1;
    // Digits too large for an int, as in Level99999999999, set ec and so give -1.
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
    if (ec != std::errc() || end != digits.data() + digits.size()) return -1;
    // "Level07" is not the scene of level 7: keys are built from the plain decimal number.
    if (levelKey(n) != name) return -1;
    return n;
}

bool levelWon(std::string_view key) { return settings().getInt(key, 0) == 1; }

std::int32_t addCoins(long long delta, SaveNow save) {
    const std::int32_t balance = settings().addInt(Coins, delta);
    if (save == SaveNow::Yes) settings().save();
    return balance;
}

std::int32_t advanceAlternating(std::string_view key) {
    std::int32_t next = addSaturating(settings().getInt(key, 0), 1);
    // A stored 0 becomes 1 and a stored 1 becomes 0, while a stored 5 becomes 6.
    if (next == 2) next = 0;
    settings().setInt(key, next);
    return next;
}

}  // namespace sy::keys
