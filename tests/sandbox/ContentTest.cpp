// The sandbox's content as the game loads it: the shop templates, the figures and vehicles the
// selectors and panels rely on, tap selection on real bodies, the character picker, and the
// view gestures, in an engine with every system (physics, render, UI, audio).
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "SandboxWorld.h"
#include "support/GameFixture.h"
#include "app/CommandLine.h"
#include "app/Systems.h"
#include "platform/core/Assets.h"
#include "platform/core/Reflect.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/VirtualCamera.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "sandbox/CarSelect.h"
#include "sandbox/CharactorSelection.h"
#include "sandbox/Manger.h"
#include "sandbox/MovementStick.h"
#include "sandbox/PlayerSelect.h"
#include "sandbox/SpecialPower.h"
#include "sandbox/TankControl.h"
#include "sandbox/ViewGestures.h"
#include "sandbox/carController.h"
#include "shell/ItemChange.h"

using namespace sy;

namespace {

struct Content : test::GameTest {
    Camera* camera = nullptr;

    // A bare stage: a main camera on the origin and a floor, for the game's templates.
    void SetUp() override {
        GameTest::SetUp();
        // A fatal failure in the base set-up only ends that function, so without this check the
        // stage would be built on an engine that may not be ready.
        if (HasFatalFailure()) return;
        SceneObject& cam = engine.createObject("Main Camera");
        cam.setTag("MainCamera");
        cam.setPosition({0, 0, -10});
        camera = &cam.add<Camera>();
        // This is half the height of the view, so the stage shows y from -5 to 5.
        camera->orthographicSize = 5;
        engine.createObject("Ground").add<BoxCollider>().setSize({60, 1});
        // The floor is 1 high and centred half a unit down, which puts its top at y = 0, the
        // height that spawned bodies are placed against.
        engine.findByName("Ground")->setPosition({0, -0.5f, 0});
    }
    SceneObject& templ(const std::string& id) {
        std::string error;
        SceneObject* t = assets.templateRoot(id, error);
        if (!t) ADD_FAILURE() << id << ": " << error;
        return *t;
    }
    // The quaternion has its real part first, so this is the identity and copies keep z at 0
    // without a turn.
    SceneObject& spawn(const std::string& id, Vec2 at) { return instantiate(templ(id), Vec3{at.x, at.y, 0}, Quat{1, 0, 0, 0}); }
};

// What a template is made of: the behaviour types with their object paths, and its sprites.
struct Makeup {
    // A multiset keeps duplicates: two behaviours of one type on the same object count as two,
    // where a set would merge them.
    std::multiset<std::string> behaviours;
    // Here repeats do not count; a sprite used by one renderer or by ten is one entry.
    std::set<std::string> sprites;
    bool operator==(const Makeup&) const = default;
};

Makeup makeup(SceneObject& root) {
    Makeup m;
    root.visit([&](SceneObject& o) {
        for (auto& b : o.behaviours()) {
            // Paths from the root, so a renamed copy of the same tree counts as the same.
            const std::string path = &o == &root ? "" : o.path().substr(root.path().size());
            // A behaviour without type data is entered as a question mark instead of being left
            // out, so it still counts in the comparison.
            m.behaviours.insert(path + ":" + (b->type() ? b->type()->name : "?"));
            if (auto* r = dynamic_cast<SpriteRenderer*>(b.get()); r && r->sprite) m.sprites.insert(r->sprite.id);
        }
    });
    return m;
}

// Two templates may agree in behaviours or in sprites, but not in both. The 42 templates make 861
// pairs, and starting j after i compares each pair once and none with itself.
TEST_F(Content, NoTwoShopTemplatesShareBothTheirBehavioursAndTheirSprites) {
    std::vector<std::pair<std::string, Makeup>> all;
    for (const char* shop : {"item", "hero"})
        for (int code = 0; code < 21; ++code) {
            char id[64];
            // The code is padded to two digits, so the ids run from item_00 to item_20 and
            // likewise for the heroes.
            std::snprintf(id, sizeof id, "sandbox/shop/%s_%02d", shop, code);
            all.emplace_back(id, makeup(templ(id)));
        }
    for (size_t i = 0; i < all.size(); ++i)
        for (size_t j = i + 1; j < all.size(); ++j) {
            const bool sameBehaviours = all[i].second.behaviours == all[j].second.behaviours;
            const bool sameSprites = all[i].second.sprites == all[j].second.sprites;
            EXPECT_FALSE(sameBehaviours && sameSprites) << all[i].first << " and " << all[j].first;
        }
}

TEST_F(Content, EveryTankCarriesAPowerAndEveryControllableBodyHasACameraTarget) {
    std::vector<std::string> ids = {"sandbox/stickman", "sandbox/car", "sandbox/tank"};
    for (const char* shop : {"item", "hero"})
        for (int code = 0; code < 21; ++code) {
            char id[64];
            std::snprintf(id, sizeof id, "sandbox/shop/%s_%02d", shop, code);
            ids.push_back(id);
        }
    int tanks = 0;
    for (const std::string& id : ids) {
        // Trace the id, because the same checks run on 45 templates and a bare failure would not
        // say which one broke.
        SCOPED_TRACE(id);
        SceneObject& t = templ(id);
        if (t.get<TankControl>()) {
            ++tanks;
            EXPECT_NE(t.getInChildren<SpecialPower>(true), nullptr);
            EXPECT_NE(t.get<TankControl>()->Barrel.get(), nullptr);
        }
        if (t.get<MovementStick>() || t.get<carController>()) {
            // Only the number of children is checked: two of them guarantee that a child with
            // index 1 exists.
            EXPECT_GE(t.childCount(), 2u);
        }
        if (t.get<carController>()) {
            EXPECT_NE(t.get<CarSelect>(), nullptr);
        }
    }
    // Without a lower bound the test would pass with no tank in the list, since the checks above
    // run only for templates that have a TankControl.
    EXPECT_GE(tanks, 3);
}

// A tap on the torso selects the figure, a tap on a foot does not; a tap on the car selects the
// car. One point query answers every selector of the frame.
TEST_F(Content, ATapOnTheTargetColliderSelectsAndOneOnALimbDoesNot) {
    SceneObject& mo = engine.createObject("Manger");
    auto& m = mo.add<Manger>();
    auto& rig = engine.createObject("CM vcam").add<VirtualCamera>();
    m.Cam.reset(&rig);
    rig.object().setActive(false);  // keep the view still for the test
    SceneObject& figure = spawn("sandbox/stickman", {-3, 0.05f});
    SceneObject& car = spawn("sandbox/car", {3, 1.2f});
    // Let the selectors start and the bodies come to rest before positions are read. Both
    // controllers must be off by then, or the taps below would prove nothing.
    frames(30);
    auto* walk = figure.get<MovementStick>();
    auto* drive = car.get<carController>();
    EXPECT_FALSE(walk->enabled());
    EXPECT_FALSE(drive->enabled());

    SceneObject* foot = figure.findChild("Foot");
    // Limb positions are read after the settling frames, since physics moves them from where the
    // template put them.
    tap({foot->position().x, foot->position().y - 0.2f});
    EXPECT_FALSE(walk->enabled());

    SceneObject* chest = figure.findChild("Chest");
    const Vec3 c = chest->position();
    // Asserted before the tap, so that another collider lying over the chest is reported as such
    // and not as a failed selection.
    ASSERT_EQ(&physics::overlapPoint({c.x, c.y})->object(), chest) << "the chest draws on top of the torso";
    tap({c.x, c.y});
    EXPECT_TRUE(walk->enabled());
    EXPECT_EQ(m.MainPlayer.get(), &figure);
    // The camera follows the chest that was tapped, while MainPlayer holds the root of the figure.
    EXPECT_EQ(rig.Follow.get(), chest);
    EXPECT_TRUE(chest->findChild("Arrow")->activeSelf());

    tap({car.findChild("Body")->position().x, car.findChild("Body")->position().y});
    EXPECT_TRUE(drive->enabled());
    // Picking the car also has to take control and the arrow away from the figure, so that one
    // body at a time answers to the controls.
    EXPECT_FALSE(walk->enabled());
    EXPECT_FALSE(chest->findChild("Arrow")->activeSelf());
    EXPECT_EQ(m.MainPlayer.get(), &car);
}

TEST_F(Content, ThePickerShowsOneButtonPerSkinUpToFiveAndNoMoreThanItHas) {
    struct Case {
        // In each case shown is the smallest of the other three: 8 skins, 4 buttons and 5 previews
        // give 4, and no skins give 0.
        size_t skins, buttons, previews, shown;
    };
    for (const Case& c : {Case{8, 5, 5, 5}, Case{3, 5, 5, 3}, Case{8, 4, 5, 4}, Case{8, 5, 2, 2}, Case{0, 5, 5, 0}}) {
        SCOPED_TRACE(testing::Message() << c.skins << " skins, " << c.buttons << " buttons, " << c.previews << " previews");
        SceneObject& carrier = engine.createObject("Carrier");
        auto& item = carrier.add<ItemChange>();
        item.EnemySkins.resize(c.skins);
        for (size_t k = 0; k < c.skins; ++k) item.EnemySkins[k].Text = "Skin" + std::to_string(k);
        SceneObject& picker = engine.createObject("People");
        // The picker stays inactive while its lists are filled, so it wakes with the carrier in
        // place and all its buttons and labels known.
        picker.setActive(false);
        auto& sel = picker.add<CharactorSelection>();
        for (size_t k = 0; k < c.buttons; ++k) sel.CharactorBtn.emplace_back(&engine.createObject("B" + std::to_string(k), &picker));
        for (size_t k = 0; k < c.previews; ++k) {
            CharactorSprites p;
            p.text.reset(&engine.createObject("T" + std::to_string(k), &picker).add<UiText>());
            sel.charactorSprites.push_back(p);
        }
        picker.setActive(true);
        frames(1);
        size_t shown = 0;
        for (auto& b : sel.CharactorBtn) shown += b->activeSelf() ? 1 : 0;
        EXPECT_EQ(shown, c.shown);
        for (size_t k = 0; k < c.shown && k < c.previews; ++k) EXPECT_EQ(sel.charactorSprites[k].text->text, "Skin" + std::to_string(k));
        // The carrier is reached through a shared instance, so it must be gone before the next
        // case adds its own; the frame afterwards lets the removal finish.
        engine.destroy(carrier);
        engine.destroy(picker);
        frames(1);
    }
}

TEST_F(Content, TheWheelZoomsPinchingZoomsAndPansAndTheRightButtonPans) {
    auto& rig = engine.createObject("CM vcam").add<VirtualCamera>();
    rig.orthographicSize = 20;
    // With no damping the view takes its new place within the frame, so positions can be compared
    // straight away.
    rig.damping = 0;
    SceneObject& target = engine.createObject("Target");
    rig.Follow.reset(&target);
    auto& g = engine.createObject("Gestures").add<ViewGestures>();
    g.rig.reset(&rig);
    frames(1);
    // Each simulated frame keeps this order: open the input frame, add the events, then run the
    // engine, which reads them.
    input().beginFrame();
    input().wheelScroll(2);
    engine.frame(1.0f / 60);
    // Each wheel step multiplies the size by 0.9, so two steps take 20 to 18 and then to 16.2.
    EXPECT_NEAR(rig.orthographicSize, 20 * 0.9f * 0.9f, 1e-3);
    EXPECT_TRUE(rig.Follow);  // zooming alone keeps the target

    // Two fingers 200 pixels apart move to 400 apart: the view halves in size.
    const float size = rig.orthographicSize;
    // The two presses get a frame of their own, which gives the pinch a starting distance to
    // compare the next one with.
    input().beginFrame();
    input().pointerPress({540, 360}, 0);
    input().pointerPress({740, 360}, 1);
    engine.frame(1.0f / 60);
    input().beginFrame();
    input().pointerMove({440, 360}, 0);
    // The midpoint of the fingers stays at x = 640, so the gesture is a pure zoom, yet with two
    // fingers down the rig must still let go of its target.
    input().pointerMove({840, 360}, 1);
    engine.frame(1.0f / 60);
    EXPECT_NEAR(rig.orthographicSize, size / 2, 1e-3);
    EXPECT_FALSE(rig.Follow);
    input().beginFrame();
    input().pointerRelease({440, 360}, 0);
    input().pointerRelease({840, 360}, 1);
    engine.frame(1.0f / 60);

    // A right-button drag of 100 pixels to the right moves the view left by as many world units.
    const float unitsPerPixel = 2 * rig.orthographicSize / 720;
    const float x0 = camera->object().position().x;
    input().beginFrame();
    input().pointerMove({600, 300});
    input().rightButtonPress({600, 300});
    engine.frame(1.0f / 60);
    input().beginFrame();
    input().pointerMove({700, 300});
    engine.frame(1.0f / 60);
    EXPECT_NEAR(camera->object().position().x, x0 - 100 * unitsPerPixel, 1e-2);

    // Within the limits whatever the wheel says.
    input().beginFrame();
    input().rightButtonRelease({700, 300});
    // Two hundred steps out would go far beyond the limit, so the size has to land on maxSize
    // exactly.
    input().wheelScroll(-200);
    engine.frame(1.0f / 60);
    EXPECT_EQ(rig.orthographicSize, g.maxSize);
}

}  // namespace
