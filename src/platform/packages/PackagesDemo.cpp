/*
 * Runs the demo from keys, the pointer and scene data; each key calls the same public method that
 * reflect binds as an operation. onStart readies the advertising and promotion services, and
 * onUpdate polls the keys before the swipe. A swipe carries its last world position from frame to
 * frame and casts a ray along each new stretch. balls_ both numbers the balls and picks where the
 * next one falls.
 */
#include "platform/packages/PackagesDemo.h"

#include <string>

#include "platform/core/Assets.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Reflect.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/packages/Link.h"
#include "platform/physics/CircleCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/services/ads/Advertising.h"
#include "platform/services/promo/Promotion.h"

namespace sy {

void PackagesDemo::reflect(TypeBuilder<PackagesDemo>& t) {
    t.field("building", &PackagesDemo::building);
    t.field("dropHeight", &PackagesDemo::dropHeight);
    t.op("DropBall", &PackagesDemo::DropBall);
    t.op("ToggleBanner", &PackagesDemo::ToggleBanner);
    t.op("ShowInterstitial", &PackagesDemo::ShowInterstitial);
    t.op("ShowRewardedVideo", &PackagesDemo::ShowRewardedVideo);
    t.op("ShowPromotion", &PackagesDemo::ShowPromotion);
}

void PackagesDemo::onStart() {
    advertising().initialize();
    promotion().fetch(nullptr);
}

void PackagesDemo::onUpdate() {
    const Input& in = input();
    if (in.keyWentDown(Key::Space)) DropBall();
    if (in.keyWentDown(Key::B)) ToggleBanner();
    if (in.keyWentDown(Key::I)) ShowInterstitial();
    if (in.keyWentDown(Key::R)) ShowRewardedVideo();
    if (in.keyWentDown(Key::P)) ShowPromotion();
    swipe();
}

// As the levels' swipe cutter does: a ray from the last pointer position to this one, and a cut
// at whatever it hits first.
void PackagesDemo::swipe() {
    const Input& in = input();
    const Camera* camera = Camera::main();
    if (!camera) return;
    const Vec2 now = Vec2(camera->screenToWorld(Vec3(in.pointerPosition(), 0)));
    if (in.pointerWentDown()) {
        // The press only stores a starting point; without this, the first ray would run from where
        // the previous swipe ended.
        swiping_ = true;
        lastPointer_ = now;
        return;
    }
    // Testing the held state as well ends the swipe even if the release itself was not seen, for
    // example while there was no camera.
    if (in.pointerWentUp() || !in.pointerHeld()) {
        swiping_ = false;
        return;
    }
    if (!swiping_) return;
    if (auto hit = physics::raycast(lastPointer_, now)) {
        SceneObject& hitObject = hit->collider->object();
        // Cutting only switches off the hinge, so a cut link can still be hit; the isCut test
        // keeps it from being counted twice.
        if (hitObject.get<Link>() && !hitObject.get<Link>()->isCut() && cutChainAt(&hitObject)) ++cuts_;
    }
    // The next ray starts where this one ended, so the rays of a swipe join into one unbroken
    // path.
    lastPointer_ = now;
}

void PackagesDemo::DropBall() {
    SceneObject* target = building.get();
    // Uses balls_ before it is raised below: the first three balls fall at x offsets of -0.3, 0
    // and 0.3, then the pattern repeats. Without a building each ball starts at x = 0, and
    // dropHeight is a height in the world.
    const Vec3 at = target ? target->position() + Vec3(0.3f * float(balls_ % 3 - 1), dropHeight, 0) : Vec3(0, dropHeight, 0);
    SceneObject& ball = createObject("Ball " + std::to_string(++balls_));
    ball.setPosition(at);
    ball.setLocalScale({0.6f, 0.6f, 1});
    // Without assets the ball has no picture, but it still gets its body and collider and falls
    // the same way.
    if (Assets* assets = engine().assets()) {
        auto& r = ball.add<SpriteRenderer>();
        r.sprite = assets->ref<Sprite>("base/circle");
        r.color = {0.94f, 0.54f, 0.09f, 1};
        r.sortingOrder = 5;
    }
    auto& body = ball.add<RigidBody>();
    body.setMass(3);
    body.setVelocity({0, -6});
    ball.add<CircleCollider>();
}

void PackagesDemo::ToggleBanner() {
    Advertising& ads = advertising();
    if (ads.bannerOnScreen())
        ads.hideBanner();
    else
        ads.showBanner(BannerPosition::Bottom, BannerType::Adaptive);
}

// The callback captures nothing, so it does not need this behaviour to still exist when the advert
// closes.
void PackagesDemo::ShowInterstitial() { advertising().showInterstitial([] { log::info("Demo: interstitial closed"); }); }

void PackagesDemo::ShowRewardedVideo() {
    advertising().showRewardedVideo([](bool completed, const std::string& advertiser) {
        log::info("Demo: rewarded video from ", advertiser, (completed ? " watched to the end" : " closed early"));
    });
}

void PackagesDemo::ShowPromotion() { promotion().show(); }

}  // namespace sy
