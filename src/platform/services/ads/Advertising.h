// The advertising package: banners, interstitials and rewarded videos from one provider
// (AdProvider.h), as the game asks for them.
//
//   advertising().initialize();                               // once, by the game's facade
//   if (advertising().isRewardedVideoReady())
//       advertising().showRewardedVideo([](bool completed, const std::string& advertiser) {...});
//
// Every operation returns at once. A full-screen advert (interstitial or rewarded video) stays up
// until the player closes it; while it is up the engine is suspended (Engine::setSuspended), so
// hooks, routines, physics and game time stand still and the time scale is never touched: a level
// paused at time scale 0 is still paused after the advert. The advert's own countdown runs on real
// time in onSuspendedFrame.
//
// Callbacks are queued when an advert closes and delivered from the frame loop, in onAfterUpdate of
// the first frame that is not suspended, never from inside a show or close call. So they always run
// on the main thread, at a known point of the frame, after the game under the advert has resumed.
// A scene load asked for in the frame that showed the advert happens while it is up, so a callback
// that reaches a scene behaviour should hold it by a Ref rather than a raw `this`.
//
// The package is an EngineSystem: the app adds advertising() to its engine. Nothing loads and nothing
// is ever ready until initialize() is called and frames run.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/Math.h"
#include "platform/services/ads/AdProvider.h"

namespace sy {

enum class BannerPosition { Top, Bottom };
// Plain: a fixed 320 x 50 strip; smart: the full width, height by screen height; adaptive: the
// full width, height by screen width.
enum class BannerType { Plain, Smart, Adaptive };

using InterstitialClosed = std::function<void()>;
// `completed` is true only when the video was watched to the end; `advertiser` names the provider.
using RewardedVideoFinished = std::function<void(bool completed, const std::string& advertiser)>;

// A rectangle in screen pixels, origin bottom-left, y up (as the pointer reports positions).
struct AdRect {
    float x = 0, y = 0, w = 0, h = 0;
    bool contains(Vec2 p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
};

// Where the simulated adverts sit on a screen of the given size in pixels.
AdRect bannerRect(int screenWidth, int screenHeight, BannerPosition position, BannerType type);
// The close button of a full-screen advert: a square in the top-right corner.
AdRect closeButtonRect(int screenWidth, int screenHeight);

// The full-screen advert on screen.
struct FullScreenAdvert {
    AdFormat format = AdFormat::Interstitial;
    float shownFor = 0;  // real seconds it has been up (counted in suspended frames)
    float length = 0;    // a rewarded video's length in seconds; 0 for interstitials
    bool watched() const { return shownFor >= length; }
    float remaining() const { return shownFor >= length ? 0.0f : length - shownFor; }
};

struct BannerOnScreen {
    BannerPosition position = BannerPosition::Top;
    BannerType type = BannerType::Smart;
};

class Advertising : public EngineSystem {
public:
    // With the simulated provider.
    Advertising();
    explicit Advertising(std::unique_ptr<AdProvider> provider);
    ~Advertising() override;
    Advertising(const Advertising&) = delete;
    Advertising& operator=(const Advertising&) = delete;

    // Replaces the provider. What the old one showed goes away: the banner is hidden and a
    // full-screen advert closes as if closed early. Initialised stays initialised.
    void setProvider(std::unique_ptr<AdProvider> provider);
    std::string providerName() const { return provider_->name(); }

    // --- the package operations ---
    // Prepares the provider; later calls do nothing.
    void initialize();
    bool initialized() const { return initialized_; }
    // Asks for a banner; it appears as soon as one is loaded (at once when one is). Asking again
    // while one is up moves it.
    void showBanner(BannerPosition position, BannerType type);
    // True while a banner is on the screen (not while it is only asked for).
    bool bannerOnScreen() const { return bannerShown_; }
    // Removes the banner, or drops the request for one; the next banner loads afresh.
    void hideBanner();
    // False while any full-screen advert is up.
    bool isInterstitialReady() const;
    // Shows an interstitial if one is ready; otherwise does nothing (and never calls onClose).
    void showInterstitial(InterstitialClosed onClose = {});
    bool isRewardedVideoReady() const;
    // Shows a rewarded video if one is ready; otherwise does nothing (and never calls onFinished).
    void showRewardedVideo(RewardedVideoFinished onFinished);

    // --- what is on screen, for the overlay that draws it and takes its taps ---
    std::optional<BannerOnScreen> banner() const;
    // The full-screen advert, or nullptr.
    const FullScreenAdvert* fullScreen() const { return fullScreen_ ? &*fullScreen_ : nullptr; }
    // The player closed the full-screen advert (its close button, the back key). A rewarded video
    // counts as completed only if it ran to its end. Does nothing when none is up.
    void closeFullScreen();
    // A press at a screen position (pixels, origin bottom-left) on a screen of the given size:
    // closes the full-screen advert when it hits the close button. Returns true when an advert took
    // the press (anywhere on a full-screen advert, or on the banner), so the game must ignore it.
    bool pointerPressed(Vec2 pixels, int screenWidth, int screenHeight);
    // Whether an advert covers this screen position (the UI asks before it hands out a press).
    bool covers(Vec2 pixels, int screenWidth, int screenHeight) const;

    // --- frame loop ---
    void onAfterUpdate(Engine& engine) override;
    void onSuspendedFrame(Engine& engine) override;

    // The package that advertising() returns; pass nullptr to go back to the built-in one.
    static void install(Advertising* package);

private:
    void advanceLoading(float seconds);
    void beginFullScreen(AdFormat format, std::function<void(bool completed)> onClose);
    void setSuspended(Engine* engine, bool suspended);
    void deliver();

    std::unique_ptr<AdProvider> provider_;
    bool initialized_ = false;
    std::optional<BannerOnScreen> bannerWanted_;
    bool bannerShown_ = false;
    std::optional<FullScreenAdvert> fullScreen_;
    std::function<void(bool completed)> onFullScreenClosed_;
    bool suspendedByUs_ = false;
    long long lastSuspendedFrame_ = -1;
    // Callbacks of closed adverts, waiting for the next frame that is not suspended.
    std::vector<std::function<void()>> pending_;
};

// The advertising package game code calls.
Advertising& advertising();

// Chooses the provider from the command line's --ads value when given ("none" or "simulated"),
// else from the stored setting kAdProviderSetting, else the simulated one. An unknown command-line
// value is refused: false, with `error` saying what was wrong, and nothing changes. An unknown
// stored value is logged and the simulated provider used.
bool configureAdvertising(Advertising& package, const std::optional<std::string>& commandLineChoice,
                          std::string* error = nullptr);
inline constexpr const char* kAdProviderSetting = "Ads.Provider";

}  // namespace sy
