// Records a run's input as a replay file: every event the input sources fed, under the frame
// that saw it, and a header with what a playback needs to start the same way (see Replay.h).
#pragma once

#include <string>
#include <vector>

#include "app/Replay.h"

namespace sy {

class Recorder {
public:
    // Starts observing input(); `start` is how this run began. Fails (false, `error`) when the
    // file cannot be written, before anything has been played.
    bool begin(std::string file, ReplayStart start, std::string& error);
    ~Recorder();

    // Events fed from now on belong to `frame` (the frame about to run, counted from 1).
    void beginFrame(long long frame) { frame_ = frame; }
    // The screen's size in pixels just before this frame runs; a change is stored with the frame.
    void noteScreen(int width, int height);
    // Writes the file, with the frames run and the state hash at exit in its header.
    bool finish(long long frames, const std::string& stateHash, std::string& error);

private:
    void record(const InputEvent& event);

    std::string file_;
    Replay replay_;                   // the header; events go in at finish
    std::vector<ReplayEvent> events_;
    long long frame_ = 1;
    int screenWidth_ = 0, screenHeight_ = 0;
    bool observing_ = false;
};

}  // namespace sy
