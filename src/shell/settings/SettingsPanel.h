// The settings screen: two volume sliders, buttons that switch mute, camera shake, fullscreen,
// pausing in the background and the left-handed layout, and two choices, gore (on, reduced, off)
// and the UI scale (80 to 120 %). A click cycles a choice; a pad's left and right step it down
// and up, stopping at the ends. Every change is stored and saved at once and takes effect at
// once: the mixer reads the volumes each frame, the window follows the fullscreen request,
// effects read shake and gore when they start, the UI layout reads the scale each frame. Each
// button's label says the state it is in. Opening the panel shows what is stored.
#pragma once

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace sy {

template <class>
class TypeBuilder;
class Slider;
class UiText;

class SettingsPanel : public Behaviour {
public:
    Ref<Slider> EffectsSlider;
    Ref<Slider> MusicSlider;
    // The labels of the switching buttons; any may be empty.
    Ref<UiText> MuteLabel;
    Ref<UiText> ShakeLabel;
    Ref<UiText> GoreLabel;
    Ref<UiText> FullscreenLabel;
    Ref<UiText> FocusPauseLabel;
    Ref<UiText> LeftHandedLabel;
    Ref<UiText> UiScaleLabel;

    static void reflect(TypeBuilder<SettingsPanel>& t);

    void onEnable() override;

    // Bound to the sliders' onValueChanged: store the slider's value.
    void EffectsVolumeChanged();
    void MusicVolumeChanged();
    // Bound to the buttons' onClick.
    void ToggleMute();
    void ToggleShake();
    void CycleGore();  // on, reduced, off, on again
    void MoreGore();   // off, reduced, on; stays on
    void LessGore();
    void CycleUiScale();  // up a step, from the largest back to the smallest
    void UiScaleUp();
    void UiScaleDown();
    void ToggleFullscreen();
    void ToggleFocusPause();
    void ToggleLeftHanded();

private:
    void refreshLabels();
};

}  // namespace sy
