// A short line of text over everything on screen, for a moment: how the game says why a button
// did nothing ("this mode is not in this build") instead of leaving the player guessing.
//
//   ui::showNotice("FLY MODE is not in this build");
//
// One notice at a time; a new one replaces the old. It counts real time (a paused game still
// shows and clears it) and is drawn by the UI system above the screen canvases.
#pragma once

#include <string>

namespace sy {

class RenderQueue;

namespace ui {

void showNotice(std::string text, float seconds = 2.5f);
// The notice on screen now, or an empty string.
const std::string& currentNotice();
void clearNotice();

// Driven by the UI system: counts the notice down and draws it.
void tickNotice(float unscaledSeconds);
void drawNotice(RenderQueue& queue);

}  // namespace ui
}  // namespace sy
