// The cross-promotion pop-up on screen: a small panel with the promoted game's title and picture,
// a button that opens its store page and a close button. It is not modal: the menu around it
// still takes presses, but a press on its panel is its own (claimed from the input state, so
// nothing under it sees it). The cross-promotion package (services/promo) keeps the state; this
// draws it and hands it the presses that land on it. Its input step must run before the
// physics' and the UI's.
//
// Set-up by the app, after the input system:
//   PromotionPopup popup(promotion());
//   engine.addSystem(popup);
//   renderSystem.addClient(popup, PromotionPopup::kDrawOrder);
#pragma once

#include "platform/core/EngineSystem.h"
#include "platform/render/RenderQueue.h"

namespace sy {

class Promotion;
class Advertising;
class Scene;

class PromotionPopup : public EngineSystem, public DrawClient {
public:
    // Above the UI's canvases, under the adverts.
    static constexpr int kDrawOrder = 90000;

    // With `ads`, presses are left to a full-screen advert when one is up.
    explicit PromotionPopup(Promotion& promo, const Advertising* ads = nullptr) : promo_(promo), ads_(ads) {}

    void onInput(Engine& engine) override;
    // The pop-up belongs to the screen that showed it: leaving that scene closes it, so it never
    // covers the next mode's start button.
    void onSceneUnloading(Engine& engine, Scene& scene) override;
    void drawScreen(RenderQueue& queue) override;

private:
    Promotion& promo_;
    const Advertising* ads_;
    int width_ = 0, height_ = 0;
};

}  // namespace sy
