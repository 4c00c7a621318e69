// The game window (SDL2): resizable, high-DPI aware, 1280 x 720 by default. It turns to portrait
// when the game turns the screen (its sides swap), toggles desktop fullscreen on F11 and
// Alt+Enter, asks to quit when closed, presents with vsync where the driver gives it, and
// otherwise sleeps to the target frame rate. The window owns its SDL renderer; makeBackend()
// gives the render system a backend drawing into it.
//
//   Window window;
//   if (!window.open({}, error)) ...;
//   RenderSystem render(window.makeBackend());
//   while (!window.quitRequested()) {
//       window.pollEvents(input());           // feeds pointer, keys; handles window events
//       engine.frame(elapsed);                // RenderSystem draws and presents
//       window.waitForNextFrame(60);          // sleeps only if vsync is not in effect
//   }
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/render/RenderBackend.h"

struct SDL_Window;
struct SDL_Renderer;

namespace sy {

class Input;
class SdlInputSource;

struct WindowOptions {
    std::string title = "Stickyard";
    int width = 1280;   // in screen coordinates (logical); doubled pixels on a high-DPI screen
    int height = 720;
    bool portrait = false;        // opens a landscape size turned to portrait
    bool fullscreen = false;      // desktop fullscreen
    bool vsync = true;
    bool highDpi = true;
    // An SDL render driver by name ("software", "opengl", ...); empty lets SDL choose. Batching
    // stays on either way.
    std::string renderDriver;
};

// The portrait window for a display whose usable area is w x h (screen coordinates): 9:16, as
// tall as 90 % of the display's height, narrower if the display is narrow.
struct WindowSize {
    int width = 0, height = 0;
};
WindowSize portraitSize(int displayWidth, int displayHeight);

class Window {
public:
    Window();
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Opens the window and its renderer; false with `error` set (no display, no driver).
    bool open(const WindowOptions& options, std::string& error);
    void close();
    bool isOpen() const { return window_ != nullptr; }

    // A render backend that draws into this window (the window must outlive it).
    std::unique_ptr<RenderBackend> makeBackend();

    // Pumps SDL's events: pointer and keys go to `input` (after input.beginFrame()), window
    // events are handled here (resize, focus, close, fullscreen keys).
    void pollEvents(Input& input);
    bool quitRequested() const { return quit_; }
    // Called from pollEvents when a phone puts the app in the background (save settings then).
    std::function<void()> onEnterBackground;
    void requestQuit() { quit_ = true; }

    // Drawable size in pixels (what the renderer draws into; larger than the logical size on a
    // high-DPI screen). Also written to appServices().setScreenSize on every change.
    int pixelWidth() const { return pixelW_; }
    int pixelHeight() const { return pixelH_; }

    // Portrait: the window becomes a 9:16 phone screen sized to the display (portraitSize), and
    // turning back to landscape restores the landscape size it had. No change when the window
    // already has the asked-for shape.
    void setPortrait(bool portrait);
    bool portrait() const { return portrait_; }
    void setFullscreen(bool on);
    void toggleFullscreen() { setFullscreen(!fullscreen_); }
    bool fullscreen() const { return fullscreen_; }
    bool focused() const { return focused_; }

    // Whether presenting waits for the display (vsync took effect).
    bool vsyncActive() const { return vsyncActive_; }
    // Sleeps the rest of 1 / fps seconds since the previous call, unless vsync paces frames.
    void waitForNextFrame(int fps);

    SDL_Window* sdlWindow() const { return window_; }
    SDL_Renderer* sdlRenderer() const { return renderer_; }

private:
    void refreshSize();

    WindowOptions options_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlInputSource> events_;
    int pixelW_ = 0, pixelH_ = 0;
    bool quit_ = false;
    bool portrait_ = false;
    int landscapeW_ = 0, landscapeH_ = 0;  // the size to restore when turning back; 0: none kept
    bool fullscreen_ = false;
    int windowedW_ = 0, windowedH_ = 0;  // the size to restore when leaving fullscreen
    bool focused_ = true;
    bool vsyncActive_ = false;
    bool videoStarted_ = false;
    bool padsStarted_ = false;
    std::uint64_t lastFrameCounter_ = 0;
};

}  // namespace sy
