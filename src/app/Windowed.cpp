#include <SDL.h>

#include <algorithm>

#include "app/Game.h"
#include "app/Recorder.h"
#include "app/Systems.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/render/Window.h"
#include "platform/services/AppServices.h"
#include "platform/services/DisplaySettings.h"
#include "platform/services/Settings.h"

namespace sy {

int Game::runWindowed() {
    Window& window = *window_;
    AppServices& app = appServices();
    // The game turns the screen for the finger modes; the window follows by swapping its sides.
    app.setOrientationObserver([&window](ScreenOrientation o) {
        window.setPortrait(o == ScreenOrientation::Portrait || o == ScreenOrientation::PortraitUpsideDown);
    });

    app.noteFullscreen(window.fullscreen());
    app.setFullscreenObserver([&window](bool on) { window.setFullscreen(on); });

    Uint64 last = SDL_GetPerformanceCounter();
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    long long stepped = 0;
    while (!window.quitRequested() && !app.quitRequested() && (options_.frames < 0 || stepped < options_.frames)) {
        if (recorder_) recorder_->beginFrame(engine_->clock().frameCount + 1);
        input().beginFrame();
        window.pollEvents(input());
        if (window.fullscreen() != app.fullscreen()) {  // F11 or Alt+Enter: remembered as chosen
            app.noteFullscreen(window.fullscreen());
            setFullscreenWanted(window.fullscreen());
        }
        if (recorder_) recorder_->noteScreen(app.screenWidth(), app.screenHeight());
        const Uint64 now = SDL_GetPerformanceCounter();
        // A stall (a dragged window, a breakpoint) must not become one huge step of game time.
        const float elapsed = std::min(static_cast<float>((now - last) / frequency), 0.1f);
        last = now;
        // A recording or a replay steps at the fixed frame time and never pauses, so that every
        // recorded frame is one a headless playback runs, and a replay plays as it was recorded.
        const bool fixed = recorder_ || replay_;
        const float step = fixed ? options_.dt : elapsed;
        // Sound stops while the window is in the background; the game itself is suspended (its
        // clock and physics stand, the screen still draws) only when the player asked for it.
        systems_->audio().setPaused(!window.focused());
        const bool pauseNow = !fixed && !window.focused() && pauseOnFocusLoss();
        if (pauseNow && !suspendedByFocus_ && !engine_->suspended()) {
            engine_->setSuspended(true);
            suspendedByFocus_ = true;
        } else if (!pauseNow && suspendedByFocus_) {
            engine_->setSuspended(false);
            suspendedByFocus_ = false;
        }
        engine_->frame(step);
        ++stepped;
        input().updateAxes(step);
        window.waitForNextFrame(engine_->clock().targetFrameRate);
    }
    app.setOrientationObserver(nullptr);
    app.setFullscreenObserver(nullptr);
    settings_->save();
    return finishRecording(stepped) ? 0 : 1;
}

}  // namespace sy
