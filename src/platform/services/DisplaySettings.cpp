/*
 * Typed access to the player's display choices over the integer settings store. Getters read the
 * store on each call and supply the default for a missing key, so no copy here can go stale;
 * setters go through store(), which writes and saves. The UI scale is snapped to a step both when
 * read and when written.
 */
#include "platform/services/DisplaySettings.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>

#include "platform/services/Settings.h"

namespace sy {

namespace {
void store(const char* key, int value) {
    settings().setInt(key, value);
    settings().save();
}
}  // namespace

bool cameraShakeOn() { return settings().getInt(videoKeys::shake, 1) != 0; }

Gore goreLevel() {
    const int v = settings().getInt(videoKeys::gore, static_cast<int>(Gore::On));
    // Anything but 0 and 1 gives On, so a stray number cannot become an invalid enum value.
    return v == 0 ? Gore::Off : v == 1 ? Gore::Reduced : Gore::On;
}

bool fullscreenWanted() { return settings().getInt(windowKeys::fullscreen, 0) != 0; }
bool pauseOnFocusLoss() { return settings().getInt(windowKeys::pauseOnFocusLoss, 0) != 0; }
bool leftHanded() { return settings().getInt(uiKeys::leftHanded, 0) != 0; }

namespace {
// The strict comparison keeps the earlier step on a tie: 85 gives 80.
int nearestUiScale(int percent) {
    int best = kUiScaleSteps[0];
    for (int step : kUiScaleSteps)
        if (std::abs(step - percent) < std::abs(best - percent)) best = step;
    return best;
}
}  // namespace

int uiScalePercent() { return nearestUiScale(settings().getInt(uiKeys::scale, 100)); }
float uiScaleFactor() { return static_cast<float>(uiScalePercent()) / 100.0f; }

int uiScaleStep(int percent, int direction) {
    // Snapping first guarantees that the search below finds a match and stops inside the array.
    // For 93 and +1, current is 90 and the result 100.
    const int current = nearestUiScale(percent);
    constexpr int count = static_cast<int>(std::size(kUiScaleSteps));
    int k = 0;
    while (kUiScaleSteps[k] != current) ++k;
    k = std::clamp(k + (direction > 0 ? 1 : direction < 0 ? -1 : 0), 0, count - 1);
    return kUiScaleSteps[k];
}

void setCameraShakeOn(bool on) { store(videoKeys::shake, on ? 1 : 0); }
void setGoreLevel(Gore gore) { store(videoKeys::gore, static_cast<int>(gore)); }
void setFullscreenWanted(bool on) { store(windowKeys::fullscreen, on ? 1 : 0); }
void setPauseOnFocusLoss(bool on) { store(windowKeys::pauseOnFocusLoss, on ? 1 : 0); }
void setLeftHanded(bool on) { store(uiKeys::leftHanded, on ? 1 : 0); }
void setUiScalePercent(int percent) { store(uiKeys::scale, nearestUiScale(percent)); }

float wornLayerLook(float value, Gore gore) {
    switch (gore) {
        case Gore::Off: return 1;
        // Halves the distance to 1: a value of 0.4 is drawn at 0.7.
        case Gore::Reduced: return 0.5f + 0.5f * value;
        case Gore::On: break;
    }
    return value;
}

float bloodOverlayLook(Gore gore) {
    switch (gore) {
        case Gore::Off: return 0;
        case Gore::Reduced: return 0.5f;
        case Gore::On: break;
    }
    return 1;
}

}  // namespace sy
