/*
 * Joins the advertising system and the two overlays to the engine and the renderer on construction
 * and takes them out in reverse order on destruction. The engine, render system and advertising
 * object are not owned and must outlive this object.
 */
#include "platform/packages/PackageSystems.h"

#include "platform/core/Engine.h"
#include "platform/render/RenderSystem.h"
#include "platform/services/ads/Advertising.h"
#include "platform/services/promo/Promotion.h"

namespace sy {

PackageSystems::PackageSystems(Engine& engine, RenderSystem* render)
    : PackageSystems(engine, render, advertising(), promotion()) {}

PackageSystems::PackageSystems(Engine& engine, RenderSystem* render, Advertising& ads, Promotion& promo)
    : engine_(engine), render_(render), ads_(ads), overlay_(ads), popup_(promo, &ads) {
    engine_.addSystem(ads_);
    engine_.addSystem(overlay_);
    engine_.addSystem(popup_);
    if (render_) {
        render_->addClient(popup_, PromotionPopup::kDrawOrder);
        render_->addClient(overlay_, AdvertOverlay::kDrawOrder);
    }
}

PackageSystems::~PackageSystems() {
    // The overlays are members and are destroyed right after this body, so they must be
    // unregistered here first.
    if (render_) {
        render_->removeClient(overlay_);
        render_->removeClient(popup_);
    }
    engine_.removeSystem(popup_);
    engine_.removeSystem(overlay_);
    engine_.removeSystem(ads_);
}

}  // namespace sy
