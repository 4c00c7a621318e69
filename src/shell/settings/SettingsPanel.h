// The settings screen: two volume sliders and buttons that switch mute, camera shake, gore (on,
// reduced, off), fullscreen, pausing in the background and the left-handed layout. Every change is stored and saved at
// once and takes effect at once: the mixer reads the volumes each frame, the window follows the
// fullscreen request, effects read shake and gore when they start. Each button's label says the
// state it is in. Opening the panel shows what is stored.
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

    static void reflect(TypeBuilder<SettingsPanel>& t);

    void onEnable() override;

    // Bound to the sliders' onValueChanged: store the slider's value.
    void EffectsVolumeChanged();
    void MusicVolumeChanged();
    // Bound to the buttons' onClick.
    void ToggleMute();
    void ToggleShake();
    void CycleGore();  // on, reduced, off, on again
    void ToggleFullscreen();
    void ToggleFocusPause();
    void ToggleLeftHanded();

private:
    void refreshLabels();
};

}  // namespace sy
