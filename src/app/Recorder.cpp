#include "app/Recorder.h"

#include <cstdio>
#include <fstream>

namespace sy {

bool Recorder::begin(std::string file, ReplayStart start, std::string& error) {
    // Found out now rather than after a long session: can the file be written at all?
    const std::string probe = file + ".part";
    if (!std::ofstream(probe, std::ios::binary | std::ios::trunc)) {
        error = file + ": cannot write the recording there";
        return false;
    }
    std::remove(probe.c_str());
    file_ = std::move(file);
    screenWidth_ = start.windowWidth.value_or(0);
    screenHeight_ = start.windowHeight.value_or(0);
    replay_.start() = std::move(start);
    input().setObserver([this](const InputEvent& e) { record(e); });
    observing_ = true;
    return true;
}

Recorder::~Recorder() {
    if (observing_) input().setObserver(nullptr);
}

void Recorder::record(const InputEvent& e) {
    // Only where a pointer ends up in a frame matters to the game, so moves within one frame
    // collapse into the last.
    if (e.kind == InputEvent::Kind::PointerMove && !events_.empty()) {
        ReplayEvent& last = events_.back();
        if (last.frame == frame_ && last.input.kind == InputEvent::Kind::PointerMove && last.input.pointer == e.pointer) {
            last.input.position = e.position;
            return;
        }
    }
    events_.push_back({frame_, e});
}

void Recorder::noteScreen(int width, int height) {
    if (width == screenWidth_ && height == screenHeight_) return;
    screenWidth_ = width, screenHeight_ = height;
    replay_.addScreen({frame_, width, height});
}

bool Recorder::finish(long long frames, const std::string& stateHash, std::string& error) {
    if (observing_) input().setObserver(nullptr);
    observing_ = false;
    for (const ReplayEvent& e : events_) replay_.add(e.frame, e.input);
    events_.clear();
    replay_.start().frames = frames;
    replay_.start().stateHash = stateHash;
    return replay_.save(file_, error);
}

}  // namespace sy
