// Recorded input for headless runs. A replay file is
//   {"events": [
//     {"frame": 3, "pointer": "down", "x": 640, "y": 360},
//     {"frame": 4, "pointer": "held", "x": 700, "y": 360},
//     {"frame": 5, "pointer": "up",   "x": 700, "y": 360},
//     {"frame": 8, "key": "G", "action": "down"}, {"frame": 9, "key": "G", "action": "up"},
//     {"frame": 10, "axis": "Horizontal", "value": 1}
//   ]}
// Frames count from 1 (the first frame run); positions are pixels, origin bottom-left, y up.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/Math.h"
#include "platform/input/Input.h"

namespace sy {

struct ReplayEvent {
    enum class Kind { PointerDown, PointerHeld, PointerUp, KeyDown, KeyUp, Axis };
    long long frame = 0;
    Kind kind = Kind::PointerDown;
    Vec2 position{0, 0};
    Key key = Key::Unknown;
    std::string axis;
    float value = 0;
};

class Replay : public EngineSystem {
public:
    // Throws LoadError naming the file and the fault.
    static Replay fromFile(const std::string& file);
    static Replay fromText(const std::string& text, const std::string& fileForErrors);

    long long lastFrame() const { return events_.empty() ? 0 : events_.back().frame; }
    const std::vector<ReplayEvent>& events() const { return events_; }

    // Step 3: feeds this frame's events into the input state before anyone reads it.
    void onInput(Engine& engine) override;

private:
    static Replay fromJson(const nlohmann::json& json, const std::string& file);

    std::vector<ReplayEvent> events_;  // sorted by frame, stable
    size_t next_ = 0;
};

}  // namespace sy
