// Application services game code asks for: quitting, opening a web address, the product
// name, the screen's size and orientation, and the data folder.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace sy {

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, AutoRotation };

class AppServices {
public:
    AppServices() = default;
    ~AppServices();
    AppServices(const AppServices&) = delete;
    AppServices& operator=(const AppServices&) = delete;

    // The frame loop ends after the frame in which quit was requested.
    void requestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // Opens an http:// or https:// address in the desktop's browser through xdg-open, passed
    // as one argument (no shell sees it). Any other scheme, an empty host or a control
    // character is refused: logged as an error, and false returned. In headless mode a valid
    // address is only recorded (lastOpenedUrl) and nothing is started.
    bool openUrl(std::string_view url);
    void setHeadless(bool headless) { headless_ = headless; }
    bool headless() const { return headless_; }
    // The last address openUrl accepted; empty before the first.
    const std::string& lastOpenedUrl() const { return lastOpenedUrl_; }

    static std::string productName() { return "Stickyard"; }

    // Screen size in pixels, set by the window (or the headless driver). 1280 x 720 until then.
    void setScreenSize(int width, int height);
    int screenWidth() const { return width_; }
    int screenHeight() const { return height_; }

    // The window layer observes orientation changes to resize itself. The observer is called
    // on every change of value, after the value is stored.
    ScreenOrientation orientation() const { return orientation_; }
    void setOrientation(ScreenOrientation orientation);
    void setOrientationObserver(std::function<void(ScreenOrientation)> observer) {
        orientationObserver_ = std::move(observer);
    }

    // Fullscreen as game code asks for it. The window layer observes the request and follows;
    // it reports changes it makes itself (F11) through noteFullscreen, which calls no observer.
    // Headless, only the state is kept.
    void setFullscreen(bool on);
    void noteFullscreen(bool on) { fullscreen_ = on; }
    bool fullscreen() const { return fullscreen_; }
    void setFullscreenObserver(std::function<void(bool)> observer) { fullscreenObserver_ = std::move(observer); }

    const std::filesystem::path& dataFolder() const { return dataFolder_; }
    void setDataFolder(std::filesystem::path folder) { dataFolder_ = std::move(folder); }
    // Where screen captures go: the pictures folder when one is set (windowed runs on the
    // player's own data folder), otherwise the data folder; empty when neither is known.
    const std::filesystem::path& capturesFolder() const { return picturesFolder_.empty() ? dataFolder_ : picturesFolder_; }
    void setPicturesFolder(std::filesystem::path folder) { picturesFolder_ = std::move(folder); }

private:
    void reapFinished();

    bool quitRequested_ = false;
    bool headless_ = false;
    std::string lastOpenedUrl_;
    std::vector<int> children_;  // browser launchers not yet reaped
    int width_ = 1280;
    int height_ = 720;
    ScreenOrientation orientation_ = ScreenOrientation::LandscapeLeft;
    std::function<void(ScreenOrientation)> orientationObserver_;
    bool fullscreen_ = false;
    std::function<void(bool)> fullscreenObserver_;
    std::filesystem::path dataFolder_;
    std::filesystem::path picturesFolder_;  // may be empty
};

// The process-wide services game code calls.
AppServices& appServices();

// Whether openUrl would accept `url` (scheme, host present, no control characters).
bool isOpenableUrl(std::string_view url);

// `name` with path separators, control characters and ".." removed, so text that ends up in
// a file name (the product name of a screenshot) cannot pick another folder. A name left as
// "." becomes empty.
std::string sanitizeFileName(std::string_view name);

}  // namespace sy
