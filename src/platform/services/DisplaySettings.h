// The player's display and window settings, kept in the stored settings so they survive between
// launches. Each setter writes and saves at once: a settings screen change must not be lost to a
// crash before the next normal save.
//
//   sy.video.shake             int 1 (default) shakes the camera on blasts, 0 keeps it still
//   sy.video.gore              int 2 (default) full blood, 1 reduced, 0 none (looks only)
//   sy.window.fullscreen       int 0 (default) windowed, 1 desktop fullscreen
//   sy.window.pauseOnFocusLoss int 0 (default) keeps running, 1 suspends the game in background
//   sy.ui.leftHanded           int 0 (default), 1 mirrors the sandbox's controls left to right
//   sy.ui.scale                int percent, 100 (default); the steps run 80 to 120, a larger UI
//                              for a small screen, a smaller one for a large screen
#pragma once

namespace sy {

namespace videoKeys {
inline constexpr const char* shake = "sy.video.shake";
inline constexpr const char* gore = "sy.video.gore";
}  // namespace videoKeys

namespace windowKeys {
inline constexpr const char* fullscreen = "sy.window.fullscreen";
inline constexpr const char* pauseOnFocusLoss = "sy.window.pauseOnFocusLoss";
}  // namespace windowKeys

namespace uiKeys {
inline constexpr const char* leftHanded = "sy.ui.leftHanded";
inline constexpr const char* scale = "sy.ui.scale";
}  // namespace uiKeys

// How much of the gore is drawn. It never changes what happens to a body, only what is shown.
enum class Gore { Off = 0, Reduced = 1, On = 2 };

bool cameraShakeOn();
// A stored value outside 0..2 reads as On, the default.
Gore goreLevel();
bool fullscreenWanted();
bool pauseOnFocusLoss();
bool leftHanded();
// The UI scale in percent, one of the steps below. A stored value between steps reads as the
// nearest step; one outside them (a hand-edited file) as the nearest end.
int uiScalePercent();
// What every screen canvas's scale factor is multiplied by: uiScalePercent() / 100.
float uiScaleFactor();
inline constexpr int kUiScaleSteps[] = {80, 90, 100, 110, 120};
// The step after (direction +1) or before (-1) `percent`, stopping at the ends.
int uiScaleStep(int percent, int direction);

void setCameraShakeOn(bool on);
void setGoreLevel(Gore gore);
void setFullscreenWanted(bool on);
void setPauseOnFocusLoss(bool on);
void setLeftHanded(bool on);
void setUiScalePercent(int percent);  // stored as the nearest step

// The drawn opacity of a worn layer whose wear value is `value` (1 unworn, falling with wear):
// all of it with full gore, half of the fading with reduced, none (as unworn) with gore off.
float wornLayerLook(float value, Gore gore);
// How opaque an overlay of blood is drawn (a hurt face's): all of it, half, or none.
float bloodOverlayLook(Gore gore);

}  // namespace sy
