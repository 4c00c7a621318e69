#include "app/Systems.h"

#include <limits>

#include "platform/audio/AudioSystem.h"
#include "platform/audio/AudioTypes.h"
#include "platform/core/Assets.h"
#include "platform/core/DataTable.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/packages/PackageSystems.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"
#include "platform/render/animation/AnimationTypes.h"
#include "platform/services/ads/Advertising.h"
#include "platform/services/promo/Promotion.h"
#include "platform/ui/UiSystem.h"

namespace sy {

void registerAssetKinds(Assets& assets) {
    registerTableAssets(assets);
    registerSpriteAssets(assets);
    registerAudioAssets(assets);
    registerAnimationAssets(assets);
}

Systems::Systems(Engine& engine, Assets& assets, const Options& options, std::unique_ptr<RenderBackend> backend,
                 bool withAudioDevice)
    : engine_(engine) {
    registerAssetKinds(assets);

    render_ = std::make_unique<RenderSystem>(std::move(backend));
    physics_ = std::make_unique<PhysicsWorld>();
    physics_->screenToWorld = [](Vec2 px) -> std::optional<Vec2> {
        const Camera* cam = Camera::main();
        if (!cam) return std::nullopt;
        const Vec3 w = cam->screenToWorld({px.x, px.y, 0});
        return Vec2(w.x, w.y);
    };
    // A tap picks what the player sees: among overlapping colliders, the one whose object (or,
    // for a bare collider, whose nearest child) draws highest.
    physics_->drawOrder = [](const SceneObject& o) {
        if (const Renderer* r = o.get<Renderer>()) return r->sortingOrder;
        if (const Renderer* r = o.getInChildren<Renderer>()) return r->sortingOrder;
        return std::numeric_limits<int>::min();
    };
    ui_ = std::make_unique<UiSystem>(render_.get());
    std::string adError;
    if (!configureAdvertising(advertising(), options.ads, &adError)) log::error(adError);
    audio_ = std::make_unique<AudioSystem>(withAudioDevice ? AudioBackend::Sdl : AudioBackend::Silent);

    // The advert and promotion overlays read presses first: a press they take for themselves
    // must not also reach a body or a button under them.
    packages_ = std::make_unique<PackageSystems>(engine, render_.get());
    engine.addSystem(*physics_);
    engine.addSystem(*ui_);
    engine.addSystem(*audio_);
    engine.addSystem(*render_);
    // An asset folder without a promotion (a player's modified content, a test fixture) simply
    // promotes nothing; a promotion file that is there but broken is reported by the package.
    if (std::filesystem::exists(assets.pathOf("data/promotion.json"))) promotion().load(assets);
}

Systems::~Systems() {
    engine_.removeSystem(*render_);
    engine_.removeSystem(*audio_);
    packages_.reset();
    engine_.removeSystem(*ui_);
    engine_.removeSystem(*physics_);
}

}  // namespace sy
