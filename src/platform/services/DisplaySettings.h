// The player's display and window settings, kept in the stored settings so they survive between
// launches. Each setter writes and saves at once: a settings screen change must not be lost to a
// crash before the next normal save.
//
//   sy.video.shake             int 1 (default) shakes the camera on blasts, 0 keeps it still
//   sy.video.gore              int 2 (default) full blood, 1 reduced, 0 none (looks only)
//   sy.window.fullscreen       int 0 (default) windowed, 1 desktop fullscreen
//   sy.window.pauseOnFocusLoss int 0 (default) keeps running, 1 suspends the game in background
//   sy.ui.leftHanded           int 0 (default), 1 mirrors the sandbox's controls left to right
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
}  // namespace uiKeys

// How much of the gore is drawn. It never changes what happens to a body, only what is shown.
enum class Gore { Off = 0, Reduced = 1, On = 2 };

bool cameraShakeOn();
// A stored value outside 0..2 reads as On, the default.
Gore goreLevel();
bool fullscreenWanted();
bool pauseOnFocusLoss();
bool leftHanded();

void setCameraShakeOn(bool on);
void setGoreLevel(Gore gore);
void setFullscreenWanted(bool on);
void setPauseOnFocusLoss(bool on);
void setLeftHanded(bool on);

// The drawn opacity of a worn layer whose wear value is `value` (1 unworn, falling with wear):
// all of it with full gore, half of the fading with reduced, none (as unworn) with gore off.
float wornLayerLook(float value, Gore gore);

}  // namespace sy
