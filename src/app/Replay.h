// Recorded input, and the one place that reads and writes replay files. A replay file is
//   {"scene": "MainMenu", "window": [1280, 720], "dt": 0.016666668, "seed": 1, "frames": 240,
//    "settings": {"key": {"type": "int", "value": 3}}, "stateHash": "…",
//    "events": [
//     {"frame": 3, "pointer": "down", "x": 640, "y": 360},
//     {"frame": 3, "pointer": "down", "id": 1, "x": 900, "y": 360},
//     {"frame": 4, "pointer": "held", "x": 700, "y": 360},
//     {"frame": 5, "pointer": "up",   "x": 700, "y": 360},
//     {"frame": 6, "button": "right", "action": "down", "x": 10, "y": 20},
//     {"frame": 7, "wheel": -1},
//     {"frame": 8, "key": "G", "action": "down"}, {"frame": 9, "key": "G", "action": "up"},
//     {"frame": 10, "axis": "Horizontal", "value": 1},
//     {"frame": 12, "screen": [546, 972]}
//   ]}
// Every key but "events" is optional: a recording writes them all so that a playback starts as
// the recorded run did (see ReplayStart). Frames count from 1 (the first frame run); positions
// are pixels, origin bottom-left, y up; "id" is the pointer id (0 when left out). A "screen"
// event is not input: the screen had that size in pixels from that frame on (a window turned for
// a finger mode, resized or made full screen), and a playback gives its screen the same size.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/input/Input.h"
#include "platform/services/Settings.h"

namespace sy {

struct ReplayEvent {
    long long frame = 0;
    InputEvent input;
};

struct ScreenChange {
    long long frame = 0;
    int width = 0, height = 0;
};

// How the recorded run started; each value is absent in a file that does not give it.
struct ReplayStart {
    std::optional<std::string> scene;
    std::optional<int> windowWidth, windowHeight;  // the screen in pixels, both or neither
    std::optional<float> dt;                       // the fixed frame time in seconds
    std::optional<unsigned long long> seed;
    std::optional<long long> frames;               // frames the recorded run ran
    std::optional<std::vector<SettingEntry>> settings;  // the store as the run began
    std::optional<std::string> ads;                // "none" or "simulated", when it was chosen
    std::optional<std::string> stateHash;          // the recorded run's stateHash at exit
};

class Replay : public EngineSystem {
public:
    // Throw LoadError naming the file and the fault.
    static Replay fromFile(const std::string& file);
    static Replay fromText(const std::string& text, const std::string& fileForErrors);

    // The whole file, header first and one event per line.
    std::string toText() const;
    // Writes toText() to `file` through a temporary beside it, so a failed write leaves any
    // earlier file whole; false with `error` naming the file on a fault.
    bool save(const std::string& file, std::string& error) const;

    long long lastFrame() const;
    const std::vector<ReplayEvent>& events() const { return events_; }
    const std::vector<ScreenChange>& screens() const { return screens_; }
    // The screen size recorded for `frame`, if the screen changed before it.
    const ScreenChange* screenAt(long long frame) const;
    ReplayStart& start() { return start_; }
    const ReplayStart& start() const { return start_; }
    // Append an event; frames must not decrease.
    void add(long long frame, const InputEvent& event);
    void addScreen(const ScreenChange& change) { screens_.push_back(change); }

    // Step 3: feeds this frame's events into the input state before anyone reads it.
    void onInput(Engine& engine) override;

private:
    ReplayStart start_;
    std::vector<ReplayEvent> events_;  // sorted by frame, stable
    std::vector<ScreenChange> screens_;  // sorted by frame
    size_t next_ = 0;
};

}  // namespace sy
