// What a headless run prints at exit, and the scene dump: the black-box view of the game that
// tests, bug reports and debugging use.
#pragma once

#include <string>

namespace sy {

class Engine;
class Settings;

// One JSON object: scene, build index, frames, game time, state hash and its body count, stored
// settings, scene loads, errors.
std::string runReport(const Engine& engine, const Settings& settings, long long frames);
// Every object of the active scene and the persistent set with its behaviours' fields.
std::string sceneDump(Engine& engine);

}  // namespace sy
