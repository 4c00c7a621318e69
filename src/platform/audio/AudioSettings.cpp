/*
 * Reads and writes the player's volumes and mute flag through the settings store, clamping volumes
 * in both directions.
 */
#include "platform/audio/AudioSettings.h"

#include <algorithm>
#include <cmath>

#include "platform/services/Settings.h"

namespace sy {

namespace {
// A non-finite value becomes full volume, the same as the default for an unset key, whereas the
// mixer turns it into silence.
float clampVolume(float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 1.0f; }
}  // namespace

float effectsVolume() { return clampVolume(settings().getFloat(audioKeys::effects, 1.0f)); }
float musicVolume() { return clampVolume(settings().getFloat(audioKeys::music, 1.0f)); }
bool audioMuted() { return settings().getInt(audioKeys::mute, 0) != 0; }

void setEffectsVolume(float volume) { settings().setFloat(audioKeys::effects, clampVolume(volume)); }
void setMusicVolume(float volume) { settings().setFloat(audioKeys::music, clampVolume(volume)); }
void setAudioMuted(bool muted) { settings().setInt(audioKeys::mute, muted ? 1 : 0); }

}  // namespace sy
