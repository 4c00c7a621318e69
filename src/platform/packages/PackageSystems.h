// The advertising and cross-promotion packages as the app runs them: the advertising package's
// frame-loop system and the two overlays that draw the adverts and the promotion pop-up, put
// into the engine and the render system for as long as this object lives.
//
//   configureAdvertising(advertising(), options.ads, &error);   // --ads, else the setting
//   promotion().load(assets);                                    // before the first scene
//   PackageSystems packages(engine, &renderSystem);              // after the input sources
#pragma once

#include "platform/packages/AdvertOverlay.h"
#include "platform/packages/PromotionPopup.h"

namespace sy {

class Engine;
class RenderSystem;
class Advertising;
class Promotion;

class PackageSystems {
public:
    // Without a render system nothing is drawn, but adverts still suspend the game, count down
    // and can be closed by code.
    PackageSystems(Engine& engine, RenderSystem* render);
    PackageSystems(Engine& engine, RenderSystem* render, Advertising& ads, Promotion& promo);
    ~PackageSystems();
    PackageSystems(const PackageSystems&) = delete;
    PackageSystems& operator=(const PackageSystems&) = delete;

    AdvertOverlay& adverts() { return overlay_; }
    PromotionPopup& popup() { return popup_; }

private:
    Engine& engine_;
    RenderSystem* render_;
    Advertising& ads_;
    AdvertOverlay overlay_;
    PromotionPopup popup_;
};

}  // namespace sy
