// The simulated adverts on screen: the banner strip, the full-screen interstitial and rewarded
// video with their close button and countdown. The advertising package (services/ads) keeps the
// state; this draws it through the render queue and hands it the presses that land on it.
//
// Set-up by the app, after the input system (so the presses of this frame are known):
//   AdvertOverlay overlay(advertising());
//   engine.addSystem(overlay);                                   // presses, the back key
//   renderSystem.addClient(overlay, AdvertOverlay::kDrawOrder);  // on top of every canvas
#pragma once

#include "platform/core/EngineSystem.h"
#include "platform/render/RenderQueue.h"

namespace sy {

class Advertising;

class AdvertOverlay : public EngineSystem, public DrawClient {
public:
    // Above the UI's canvases and the promotion pop-up.
    static constexpr int kDrawOrder = 100000;

    explicit AdvertOverlay(Advertising& ads) : ads_(ads) {}

    // A press on an advert goes to the advertising package; Escape (the back key) closes a
    // full-screen advert.
    void onInput(Engine& engine) override;
    void drawScreen(RenderQueue& queue) override;

    // Where the banner strip `strip` (pixels) puts its "Ad" badge (at its left end) and its line
    // of text: centred on the strip where that keeps clear of the badge, else centred in the
    // room right of it and, where even that is too narrow (a phone held upright), shrunk to fit.
    struct BannerLayout {
        Rect badge;
        float badgeTextSize;
        Vec2 textCentre;
        float textSize;
        Vec2 textBlock;  // the text's measured width and height at textSize
    };
    static BannerLayout bannerLayout(const RenderQueue& q, const Rect& strip);
    static constexpr const char* kBannerText = "Stickyard simulated banner";

private:
    void drawBanner(RenderQueue& q) const;
    void drawFullScreen(RenderQueue& q) const;

    Advertising& ads_;
    // The size the overlay last drew at, so presses are tested against what the player saw.
    int width_ = 0, height_ = 0;
};

}  // namespace sy
