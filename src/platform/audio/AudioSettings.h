// The player's audio settings, kept in the stored settings so they survive between launches:
// effects volume and music volume (floats 0..1, default 1) and a mute flag (int 0/1, default 0).
// Writes go to the settings cache; the app's normal save commits them.
#pragma once

namespace sy {

namespace audioKeys {
inline constexpr const char* effects = "sy.audio.effects";
inline constexpr const char* music = "sy.audio.music";
inline constexpr const char* mute = "sy.audio.mute";
}  // namespace audioKeys

// Reads clamp to 0..1 so a hand-edited or corrupt value cannot blow up the mix.
float effectsVolume();
float musicVolume();
bool audioMuted();
void setEffectsVolume(float volume);
void setMusicVolume(float volume);
void setAudioMuted(bool muted);

}  // namespace sy
