/*
 * Connects the settings panel's sliders and buttons to the stored audio, display and play
 * settings. Enabling the panel loads the sliders and labels from the current values. After that
 * each button handler reads the present value, stores the next one and then rebuilds the labels,
 * so the text comes from the settings and not from a copy kept here. The slider handlers store the
 * volume and leave the labels alone, as no label shows it.
 */
#include "shell/settings/SettingsPanel.h"

#include "platform/audio/AudioSettings.h"
#include "platform/core/Reflect.h"
#include "platform/services/AppServices.h"
#include "platform/services/DisplaySettings.h"
#include "platform/services/Settings.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiText.h"

namespace sy {

namespace {
void show(const Ref<UiText>& label, const std::string& text) {
    if (UiText* l = label.get()) l->setText(text);
}
std::string onOff(bool on) { return on ? "ON" : "OFF"; }
const char* goreName(Gore gore) {
    switch (gore) {
        case Gore::Off: return "OFF";
        case Gore::Reduced: return "REDUCED";
        // Leaves the switch for the shared return below, which also gives a value outside the
        // three cases a name.
        case Gore::On: break;
    }
    return "ON";
}
}  // namespace

void SettingsPanel::reflect(TypeBuilder<SettingsPanel>& t) {
    t.field("EffectsSlider", &SettingsPanel::EffectsSlider).field("MusicSlider", &SettingsPanel::MusicSlider);
    t.field("MuteLabel", &SettingsPanel::MuteLabel).field("ShakeLabel", &SettingsPanel::ShakeLabel);
    t.field("GoreLabel", &SettingsPanel::GoreLabel).field("FullscreenLabel", &SettingsPanel::FullscreenLabel);
    t.field("FocusPauseLabel", &SettingsPanel::FocusPauseLabel).field("LeftHandedLabel", &SettingsPanel::LeftHandedLabel);
    t.field("UiScaleLabel", &SettingsPanel::UiScaleLabel);
    t.op("EffectsVolumeChanged", &SettingsPanel::EffectsVolumeChanged);
    t.op("MusicVolumeChanged", &SettingsPanel::MusicVolumeChanged);
    t.op("ToggleMute", &SettingsPanel::ToggleMute).op("ToggleShake", &SettingsPanel::ToggleShake);
    t.op("CycleGore", &SettingsPanel::CycleGore).op("ToggleFullscreen", &SettingsPanel::ToggleFullscreen);
    t.op("ToggleFocusPause", &SettingsPanel::ToggleFocusPause).op("ToggleLeftHanded", &SettingsPanel::ToggleLeftHanded);
    t.op("MoreGore", &SettingsPanel::MoreGore).op("LessGore", &SettingsPanel::LessGore);
    t.op("CycleUiScale", &SettingsPanel::CycleUiScale);
    t.op("UiScaleUp", &SettingsPanel::UiScaleUp).op("UiScaleDown", &SettingsPanel::UiScaleDown);
}

void SettingsPanel::onEnable() {
    // Without notifying: showing the stored value is not a change to store.
    if (Slider* s = EffectsSlider.get()) s->setValueWithoutNotify(effectsVolume());
    if (Slider* s = MusicSlider.get()) s->setValueWithoutNotify(musicVolume());
    refreshLabels();
}

// The operation takes no argument, so the new volume is read from the slider itself; with no
// slider set, the volume stays as it was.
void SettingsPanel::EffectsVolumeChanged() {
    if (Slider* s = EffectsSlider.get()) setEffectsVolume(s->value);
    settings().save();
}

void SettingsPanel::MusicVolumeChanged() {
    if (Slider* s = MusicSlider.get()) setMusicVolume(s->value);
    settings().save();
}

void SettingsPanel::ToggleMute() {
    setAudioMuted(!audioMuted());
    settings().save();
    refreshLabels();
}

void SettingsPanel::ToggleShake() {
    setCameraShakeOn(!cameraShakeOn());
    refreshLabels();
}

void SettingsPanel::CycleGore() {
    // Steps down and then wraps: On, Reduced, Off, and On again.
    const Gore next = goreLevel() == Gore::On ? Gore::Reduced : goreLevel() == Gore::Reduced ? Gore::Off : Gore::On;
    setGoreLevel(next);
    refreshLabels();
}

// Moves one step towards On and stops there, where CycleGore would wrap; from Off it takes two
// calls to reach On.
void SettingsPanel::MoreGore() {
    if (goreLevel() != Gore::On) setGoreLevel(goreLevel() == Gore::Off ? Gore::Reduced : Gore::On);
    refreshLabels();
}

// The reverse of MoreGore, stopping at Off: On goes to Reduced, and Reduced to Off.
void SettingsPanel::LessGore() {
    if (goreLevel() != Gore::Off) setGoreLevel(goreLevel() == Gore::On ? Gore::Reduced : Gore::Off);
    refreshLabels();
}

void SettingsPanel::CycleUiScale() {
    const int now = uiScalePercent();
    const int up = uiScaleStep(now, +1);
    // A step up that changes nothing is taken as the top of the scale, and the cycle then starts
    // over from the first entry.
    setUiScalePercent(up == now ? kUiScaleSteps[0] : up);
    refreshLabels();
}

void SettingsPanel::UiScaleUp() {
    // Stores whatever uiScaleStep returns, without the return to the first entry that CycleUiScale
    // adds.
    setUiScalePercent(uiScaleStep(uiScalePercent(), +1));
    refreshLabels();
}

void SettingsPanel::UiScaleDown() {
    setUiScalePercent(uiScaleStep(uiScalePercent(), -1));
    refreshLabels();
}

void SettingsPanel::ToggleFullscreen() {
    // The window may have been switched with F11 since the setting was stored: flip what is seen.
    const bool on = !appServices().fullscreen();
    // The same value goes to the stored wish and to the window, which brings the two together
    // again if they had drifted apart.
    setFullscreenWanted(on);
    appServices().setFullscreen(on);
    refreshLabels();
}

void SettingsPanel::ToggleFocusPause() {
    setPauseOnFocusLoss(!pauseOnFocusLoss());
    refreshLabels();
}

void SettingsPanel::ToggleLeftHanded() {
    setLeftHanded(!leftHanded());
    refreshLabels();
}

// Rewrites every label whichever setting changed, so a handler need not know which text it
// affects; labels that are not set are skipped.
void SettingsPanel::refreshLabels() {
    show(MuteLabel, "MUTE: " + onOff(audioMuted()));
    show(ShakeLabel, "CAMERA SHAKE: " + onOff(cameraShakeOn()));
    show(GoreLabel, std::string("GORE: ") + goreName(goreLevel()));
    // Reads the window's state and not the stored wish, matching what ToggleFullscreen flips.
    show(FullscreenLabel, "FULLSCREEN: " + onOff(appServices().fullscreen()));
    show(FocusPauseLabel, "PAUSE IN BACKGROUND: " + onOff(pauseOnFocusLoss()));
    show(LeftHandedLabel, "LEFT-HANDED: " + onOff(leftHanded()));
    show(UiScaleLabel, "UI SCALE: " + std::to_string(uiScalePercent()) + "%");
}

}  // namespace sy
