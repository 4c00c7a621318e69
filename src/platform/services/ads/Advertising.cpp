/*
 * Places adverts on the screen, freezes the engine while a full-screen one is up and hands its
 * result back to the game later. Showing takes an advert from the provider and suspends the
 * engine; a press on the close button queues the callback, tells the provider to reload and
 * resumes. The queue is emptied in onAfterUpdate(), on a frame that did not pass through
 * onSuspendedFrame(). Banners follow a separate path: a wish is recorded first and met as soon as
 * the provider has one loaded.
 */
#include "platform/services/ads/Advertising.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/services/Settings.h"

namespace sy {
namespace {

// Not owned: the destructor of the installed package clears it, so advertising() does not return a
// destroyed object.
Advertising* gInstalled = nullptr;

// Density-independent pixels: a phone is about 360 of them across its short side, so banner
// sizes read the way they do on a phone whatever the window's size.
float dpScale(int w, int h) { return std::max(1.0f, float(std::min(w, h)) / 360.0f); }

}  // namespace

AdRect bannerRect(int w, int h, BannerPosition position, BannerType type) {
    w = std::max(w, 1), h = std::max(h, 1);
    const float dp = dpScale(w, h);
    float width = float(w), height;
    switch (type) {
        case BannerType::Plain:
            // On a 1080 x 1920 window dp is 3, so the banner is 960 x 150 and the centring below
            // leaves 60 pixels on each side.
            width = std::min(float(w), 320 * dp);
            height = 50 * dp;
            break;
        case BannerType::Smart: {
            // The height steps up with the window's height in dp: 1920 x 1080 is 360 dp high and
            // gets 32 dp (96 pixels), while 1080 x 1920 is 640 dp high and gets 50 dp (150
            // pixels).
            const float screenDp = float(h) / dp;
            height = (screenDp <= 400 ? 32 : screenDp <= 720 ? 50 : 90) * dp;
            break;
        }
        case BannerType::Adaptive:
        default:
            // Keeps the 320:50 shape within 50 to 90 dp, then caps it at 15% of the height. At
            // 1920 x 1080 the shape asks for 100 dp, the clamp gives 90 dp or 270 pixels, and the
            // cap brings that down to 162.
            height = std::clamp(float(w) / dp * 50 / 320, 50.0f, 90.0f) * dp;
            height = std::min(height, 0.15f * float(h));
            break;
    }
    height = std::min(height, float(h));
    const float x = (float(w) - width) / 2;
    // y grows upwards from the bottom edge, so a banner that is not at the top sits at 0.
    const float y = position == BannerPosition::Top ? float(h) - height : 0.0f;
    return {x, y, width, height};
}

AdRect closeButtonRect(int w, int h) {
    w = std::max(w, 1), h = std::max(h, 1);
    // A tenth of the shorter side but at least 44 pixels, so it can still be hit in a small
    // window. At 1080 x 1920 the square is 108 wide with a margin of 27, which puts its corner at
    // (945, 1785).
    const float size = std::max(44.0f, 0.1f * float(std::min(w, h)));
    const float margin = 0.25f * size;
    return {float(w) - margin - size, float(h) - margin - size, size, size};
}

Advertising::Advertising() : Advertising(makeSimulatedAdProvider()) {}

Advertising::Advertising(std::unique_ptr<AdProvider> provider) : provider_(std::move(provider)) {
    // From here on provider_ is never null, which lets the other methods call it unchecked;
    // setProvider() keeps to the same rule.
    if (!provider_) provider_ = makeNoAdProvider();
}

Advertising::~Advertising() {
    if (gInstalled == this) gInstalled = nullptr;
    // A package that goes while its advert is up must not leave the game frozen.
    if (suspendedByUs_) setSuspended(Engine::current(), false);
}

void Advertising::setProvider(std::unique_ptr<AdProvider> provider) {
    if (fullScreen_) {
        fullScreen_->shownFor = 0;  // whatever ran, it did not run to the end
        closeFullScreen();
    }
    // The wish goes too, so no banner appears from the new provider until showBanner() is called
    // again.
    bannerWanted_.reset();
    bannerShown_ = false;
    provider_ = provider ? std::move(provider) : makeNoAdProvider();
    if (initialized_) provider_->initialize();
}

void Advertising::initialize() {
    if (initialized_) return;
    initialized_ = true;
    provider_->initialize();
    log::info("Ads: initialised with the ", provider_->name(), " provider");
}

void Advertising::showBanner(BannerPosition position, BannerType type) {
    // Recorded even when nothing is loaded, since advanceLoading() tries again later. With a
    // banner already up, this only changes its place and type and takes no second advert.
    bannerWanted_ = BannerOnScreen{position, type};
    if (!bannerShown_ && provider_->take(AdFormat::Banner)) bannerShown_ = true;
}

void Advertising::hideBanner() {
    bannerWanted_.reset();
    if (bannerShown_) {
        bannerShown_ = false;
        provider_->finished(AdFormat::Banner);
    }
}

std::optional<BannerOnScreen> Advertising::banner() const {
    if (!bannerShown_) return std::nullopt;
    return bannerWanted_;
}

bool Advertising::isInterstitialReady() const { return !fullScreen_ && provider_->ready(AdFormat::Interstitial); }

bool Advertising::isRewardedVideoReady() const { return !fullScreen_ && provider_->ready(AdFormat::Rewarded); }

void Advertising::showInterstitial(InterstitialClosed onClose) {
    if (!isInterstitialReady() || !provider_->take(AdFormat::Interstitial)) return;
    beginFullScreen(AdFormat::Interstitial, [onClose = std::move(onClose)](bool) {
        if (onClose) onClose();
    });
}

void Advertising::showRewardedVideo(RewardedVideoFinished onFinished) {
    if (!isRewardedVideoReady() || !provider_->take(AdFormat::Rewarded)) return;
    // The name is copied now because the callback runs later, when setProvider() may already have
    // replaced the provider.
    beginFullScreen(AdFormat::Rewarded, [onFinished = std::move(onFinished), advertiser = provider_->name()](bool done) {
        if (onFinished) onFinished(done, advertiser);
    });
}

void Advertising::beginFullScreen(AdFormat format, std::function<void(bool)> onClose) {
    FullScreenAdvert ad;
    ad.format = format;
    ad.length = format == AdFormat::Rewarded ? std::max(0.0f, provider_->rewardedLength()) : 0.0f;
    fullScreen_ = ad;
    onFullScreenClosed_ = std::move(onClose);
    // At once, so no later step of a frame that asked for the advert after its own step 6 slips
    // a game frame in before the suspension.
    setSuspended(Engine::current(), true);
    log::info("Ads: showing ", format == AdFormat::Rewarded ? "a rewarded video" : "an interstitial");
}

void Advertising::closeFullScreen() {
    if (!fullScreen_) return;
    const bool completed = fullScreen_->format == AdFormat::Rewarded ? fullScreen_->watched() : true;
    const AdFormat format = fullScreen_->format;
    fullScreen_.reset();
    // Queued rather than called, so game code does not run in the middle of press handling or a
    // provider change. The outcome is fixed here, before the state it came from is gone.
    if (auto cb = std::move(onFullScreenClosed_)) pending_.push_back([cb, completed] { cb(completed); });
    onFullScreenClosed_ = nullptr;
    provider_->finished(format);
    setSuspended(Engine::current(), false);
}

bool Advertising::pointerPressed(Vec2 p, int w, int h) {
    if (fullScreen_) {
        if (closeButtonRect(w, h).contains(p)) closeFullScreen();
        // Presses outside the button are swallowed as well, so none reaches the game under the
        // advert.
        return true;
    }
    return covers(p, w, h);
}

bool Advertising::covers(Vec2 p, int w, int h) const {
    if (fullScreen_) return true;
    if (auto b = banner()) return bannerRect(w, h, b->position, b->type).contains(p);
    return false;
}

void Advertising::setSuspended(Engine* engine, bool suspended) {
    if (suspended) {
        if (!engine) return;  // no frame loop to stop; the advert still waits for its close
        engine->setSuspended(true);
        // Set only when an engine was actually told to stop, so closing an advert shown without
        // one does not resume an engine this package never suspended.
        suspendedByUs_ = true;
    } else if (suspendedByUs_) {
        if (engine) engine->setSuspended(false);
        suspendedByUs_ = false;
    }
}

void Advertising::advanceLoading(float seconds) {
    provider_->update(seconds);
    if (bannerWanted_ && !bannerShown_ && provider_->take(AdFormat::Banner)) bannerShown_ = true;
}

void Advertising::onSuspendedFrame(Engine& engine) {
    lastSuspendedFrame_ = engine.clock().frameCount;
    const float dt = engine.clock().unscaledDeltaTime;
    if (fullScreen_) fullScreen_->shownFor += dt;
    advanceLoading(dt);
}

void Advertising::onAfterUpdate(Engine& engine) {
    // Suspended frames run this step too: their time was counted in onSuspendedFrame, and
    // callbacks wait for a frame in which the game itself runs.
    if (engine.clock().frameCount == lastSuspendedFrame_) return;
    if (fullScreen_ && !engine.suspended()) setSuspended(&engine, true);  // shown with no engine current
    advanceLoading(engine.clock().unscaledDeltaTime);
    deliver();
}

void Advertising::deliver() {
    // A callback may show the next advert, which queues into a fresh list.
    auto due = std::move(pending_);
    // A moved-from container is only promised to be valid, not empty; without this, calls could be
    // delivered twice.
    pending_.clear();
    for (auto& call : due) call();
}

void Advertising::install(Advertising* package) { gInstalled = package; }

Advertising& advertising() {
    if (gInstalled) return *gInstalled;
    static Advertising builtIn;
    return builtIn;
}

// A command line choice wins over the stored setting and is strict: an unknown name returns false
// and leaves the package's provider as it was. An unknown stored name is only logged and the
// simulated provider takes over, so a bad setting does not stop the start.
bool configureAdvertising(Advertising& package, const std::optional<std::string>& commandLineChoice,
                          std::string* error) {
    if (commandLineChoice) {
        auto provider = makeAdProvider(*commandLineChoice);
        if (!provider) {
            if (error) *error = "--ads: unknown provider '" + *commandLineChoice + "' (expected none or simulated)";
            return false;
        }
        package.setProvider(std::move(provider));
        return true;
    }
    const std::string stored = settings().getString(kAdProviderSetting);
    auto provider = stored.empty() ? nullptr : makeAdProvider(stored);
    if (!stored.empty() && !provider)
        log::error("Ads: stored setting ", kAdProviderSetting, " = '", stored,
                   "' is not a provider (expected none or simulated); using simulated");
    package.setProvider(provider ? std::move(provider) : makeSimulatedAdProvider());
    return true;
}

}  // namespace sy
