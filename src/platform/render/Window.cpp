#include "platform/render/Window.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/input/SdlInputSource.h"
#include "platform/services/AppServices.h"

#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>
#include <link.h>
#include <sanitizer/lsan_interface.h>
#endif

namespace sy {

Window::Window() : events_(std::make_unique<SdlInputSource>()) {}

Window::~Window() { close(); }

namespace {

// Sanitizer builds check for leaks at exit, and two libraries that SDL brings in lose blocks of
// their own: D-Bus (connected as video starts) and the GL driver, which goes with the X display
// and leaves what it allocated unreachable. So in those builds video starts with the check off,
// and the libraries loaded once a window is up stay loaded for the rest of the process.
template <class F>
auto withoutLeakCheck(F&& f) {
#if defined(__SANITIZE_ADDRESS__)
    __lsan::ScopedDisabler off;
#endif
    return f();
}

void keepLibrariesLoaded() {
#if defined(__SANITIZE_ADDRESS__)
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            if (info->dlpi_name && *info->dlpi_name) dlopen(info->dlpi_name, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
#endif
}

int driverIndex(const std::string& name) {
    const int n = SDL_GetNumRenderDrivers();
    for (int i = 0; i < n; ++i) {
        SDL_RendererInfo info;
        if (SDL_GetRenderDriverInfo(i, &info) == 0 && name == info.name) return i;
    }
    return -2;
}

}  // namespace

bool Window::open(const WindowOptions& options, std::string& error) {
    close();
    options_ = options;
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        if (withoutLeakCheck([] { return SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS); }) != 0) {
            error = std::string("no display: ") + SDL_GetError();
            return false;
        }
        videoStarted_ = true;
    }
    // Pads are welcome, not needed: a machine without joystick support still plays.
    if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER))
        padsStarted_ = withoutLeakCheck([] { return SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER); }) == 0;
    // SDL turns its draw-call batching off when a render driver is named, unless told to keep it.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    // Touches arrive as finger events; the mouse events SDL would make up from them (and the
    // reverse) would press the pointer twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");

    int w = std::max(options.width, 64), h = std::max(options.height, 64);
    // The size asked for is the size opened; `portrait` only turns a landscape request.
    if (options.portrait && w > h) std::swap(w, h);
    portrait_ = w < h;
    Uint32 flags = SDL_WINDOW_RESIZABLE;
    if (options.highDpi) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!window_) {
        error = std::string("cannot create the window: ") + SDL_GetError();
        close();
        return false;
    }
    fullscreen_ = options.fullscreen;
    windowedW_ = w, windowedH_ = h;

    int index = -1;
    if (!options.renderDriver.empty()) {
        index = driverIndex(options.renderDriver);
        if (index == -2) {
            error = "no render driver named \"" + options.renderDriver + "\"";
            close();
            return false;
        }
    }
    const Uint32 rflags = options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    renderer_ = SDL_CreateRenderer(window_, index, rflags);
    if (!renderer_ && index == -1) {
        // No accelerated driver (a bare X server): fall back to SDL's software renderer.
        log::info("Window: no accelerated renderer (", SDL_GetError(), "); drawing in software");
        renderer_ = SDL_CreateRenderer(window_, driverIndex("software"), 0);
    }
    if (!renderer_) {
        error = std::string("cannot create a renderer: ") + SDL_GetError();
        close();
        return false;
    }
    keepLibrariesLoaded();
    SDL_RendererInfo info;
    SDL_GetRendererInfo(renderer_, &info);
    vsyncActive_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    log::info("Window: ", w, "x", h, ", renderer ", info.name, vsyncActive_ ? ", vsync" : ", no vsync");
    focused_ = true;
    quit_ = false;
    refreshSize();
    lastFrameCounter_ = SDL_GetPerformanceCounter();
    return true;
}

void Window::close() {
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    renderer_ = nullptr;
    window_ = nullptr;
    events_->closePads();
    if (padsStarted_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    padsStarted_ = false;
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    videoStarted_ = false;
}

std::unique_ptr<RenderBackend> Window::makeBackend() { return makeSdlBackend(renderer_, false); }

void Window::refreshSize() {
    if (!window_) return;
    int lw = 0, lh = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(window_, &lw, &lh);
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &pw, &ph);
    else SDL_GetWindowSizeInPixels(window_, &pw, &ph);
    // A minimised window reports no pixels: keep the last real size so cameras and layouts
    // do not collapse while nobody sees them.
    if (pw <= 0 || ph <= 0 || lw <= 0 || lh <= 0) return;
    pixelW_ = pw;
    pixelH_ = ph;
    events_->setSizes(pixelW_, pixelH_, lw, lh);
    appServices().setScreenSize(pixelW_, pixelH_);
}

void Window::pollEvents(Input& input) {
    if (!window_) return;
    const SdlInputSource::WindowEvents ev = events_->pumpAll(input);
    if (ev.quit) quit_ = true;
    if (ev.focusLost) focused_ = false;
    if (ev.focusGained) focused_ = true;
    if (ev.toggleFullscreen) toggleFullscreen();
    if (ev.enteredBackground && onEnterBackground) onEnterBackground();
    // Sizes are read every frame: a fullscreen switch or a DPI change may come without an event.
    refreshSize();
}

WindowSize portraitSize(int displayWidth, int displayHeight) {
    int h = std::max(64, static_cast<int>(0.9 * displayHeight));
    int w = std::max(36, h * 9 / 16);
    if (w > displayWidth && displayWidth > 0) {
        w = std::max(36, static_cast<int>(0.9 * displayWidth));
        h = w * 16 / 9;
    }
    return {w, h};
}

void Window::setPortrait(bool portrait) {
    portrait_ = portrait;
    if (!window_ || fullscreen_) return;
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    if (portrait != (w < h)) {
        int nw = h, nh = w;
        if (portrait) {
            landscapeW_ = w, landscapeH_ = h;
            SDL_Rect usable{0, 0, 0, 0};
            const int display = SDL_GetWindowDisplayIndex(window_);
            if (display >= 0 && SDL_GetDisplayUsableBounds(display, &usable) == 0 && usable.h > 0) {
                const WindowSize fit = portraitSize(usable.w, usable.h);
                nw = fit.width, nh = fit.height;
            }
        } else if (landscapeW_ > 0) {
            nw = landscapeW_, nh = landscapeH_;
        }
        SDL_SetWindowSize(window_, nw, nh);
        SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    }
    refreshSize();
}

void Window::setFullscreen(bool on) {
    if (!window_) return;
    if (on && !fullscreen_) SDL_GetWindowSize(window_, &windowedW_, &windowedH_);
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        log::error("Window: fullscreen switch failed: ", SDL_GetError());
        return;
    }
    fullscreen_ = on;
    if (!on) {
        // Without a window manager to restore it (and for a window opened fullscreen), the
        // window would keep the screen's size: put back the size it had, or was opened with.
        int w = 0, h = 0;
        SDL_GetWindowSize(window_, &w, &h);
        if (windowedW_ > 0 && windowedH_ > 0 && (w != windowedW_ || h != windowedH_)) {
            SDL_SetWindowSize(window_, windowedW_, windowedH_);
            SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
        }
        setPortrait(portrait_);  // the windowed size may have to turn after leaving
    }
    refreshSize();
}

void Window::waitForNextFrame(int fps) {
    const Uint64 freq = SDL_GetPerformanceFrequency();
    const double target = fps > 0 ? 1.0 / fps : 0.0;
    const double spent = double(SDL_GetPerformanceCounter() - lastFrameCounter_) / double(freq);
    // With vsync the present already waited; sleep only if frames still come far too fast
    // (a driver that claims vsync but does not pace, as under Xvfb).
    const bool paced = vsyncActive_ && spent >= 0.5 * target;
    if (!paced && spent < target) {
        // Whole milliseconds, never a busy wait: the frame may come up to a millisecond late.
        const Uint32 ms = Uint32((target - spent) * 1000.0 + 0.5);
        if (ms > 0) SDL_Delay(ms);
    }
    lastFrameCounter_ = SDL_GetPerformanceCounter();
}

}  // namespace sy
