// A behaviour that records every hook it receives, for lifecycle tests.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/SceneObject.h"

namespace sy::test {

// The static inside an inline function gives every source file the same list. It lasts for the
// whole run, so tests clear it themselves.
inline std::vector<std::string>& hookLog() {
    static std::vector<std::string> log;
    return log;
}

struct Recorder : Behaviour {
    std::string label = "r";
    // The label is read when the hook runs, so set it before the creation hooks fire.
    void rec(const char* hook) { hookLog().push_back(label + "." + hook); }
    void onCreate() override { rec("create"); }
    void onEnable() override { rec("enable"); }
    void onDisable() override { rec("disable"); }
    void onStart() override { rec("start"); }
    void onUpdate() override { rec("update"); }
    void onLateUpdate() override { rec("late"); }
    void onDestroy() override { rec("destroy"); }
};

}  // namespace sy::test
