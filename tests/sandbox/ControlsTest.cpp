// The control panel, the shops, walking, driving, the car's damage and the special powers, with
// objects made in code.
#include <SDL.h>

#include <cmath>
#include <limits>

#include "SandboxWorld.h"
#include "platform/input/SdlInputSource.h"
#include "platform/physics/CircleCollider.h"
#include "platform/physics/Contact.h"
#include "platform/physics/WheelJoint.h"
#include "platform/render/VirtualCamera.h"
#include "platform/services/Settings.h"
#include "platform/services/ads/Advertising.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "ragdoll/Damage.h"
#include "sandbox/CarDamge.h"
#include "sandbox/Manger.h"
#include "sandbox/MovementStick.h"
#include "sandbox/PadBodyPicker.h"
#include "sandbox/PlayerSelect.h"
#include "sandbox/ShopCharactor.h"
#include "sandbox/ShopSystem.h"
#include "sandbox/SpecialPower.h"
#include "sandbox/TankControl.h"
#include "sandbox/UIForFreeToPlay.h"
#include "sandbox/carController.h"
#include "sandbox/tanmove.h"
#include "support/VirtualPad.h"

using namespace sy;

namespace {

struct Controls : test::SandboxWorld {
    void SetUp() override {
        SandboxWorld::SetUp();
        // Each stored key goes back to 0, so coins or a first-visit mark left by one test cannot
        // change the next. Only keys that exist already are written.
        for (const auto& e : settings().entries()) settings().setInt(e.key, 0);
    }
    // A control panel with its special-power button (a button and a fill image).
    UIForFreeToPlay& panel(Manger*& manger) {
        // Both objects are dormant until the references are set, so neither starts half wired. The
        // manager comes back through the reference parameter, for tests that set its camera or
        // count what it spawned.
        SceneObject& mo = dormant("Manger");
        manger = &mo.add<Manger>();
        SceneObject& canvas = dormant("Canvas");
        auto& ui = canvas.add<UIForFreeToPlay>();
        SceneObject& button = engine.createObject("Power", &canvas);
        button.add<UiImage>();
        button.add<Button>();
        ui.SpicalPower.reset(&button);
        // The manager goes first, so that it is already there when the panel starts.
        mo.setActive(true);
        canvas.setActive(true);
        frames(1);
        return ui;
    }
};

// The first visit turns 50 coins into 1050 and sets the mark; the second must leave 1050 as it is.
// Each visit builds a new canvas and tip, so only the settings can carry the memory from one to
// the other.
TEST_F(Controls, TheFirstVisitShowsTheTipAndPaysOnce) {
    settings().setInt("Coins", 50);
    for (int visit = 0; visit < 2; ++visit) {
        SceneObject& canvas = dormant("Canvas");
        auto& ui = canvas.add<UIForFreeToPlay>();
        SceneObject& tip = dormant("Tip");
        ui.Tip.reset(&tip);
        canvas.setActive(true);
        frames(1);
        EXPECT_EQ(tip.activeSelf(), visit == 0);
        EXPECT_EQ(settings().getInt("Coins"), 1050);
        EXPECT_EQ(settings().getInt("First Time"), 1);
        destroy(canvas);
        destroy(tip);
        // Gives the engine a frame to drop the old canvas before the next visit puts up its own.
        frames(1);
    }
}

TEST_F(Controls, ZoomStepsByTenAndNeverBelowTen) {
    Manger* m = nullptr;
    UIForFreeToPlay& ui = panel(m);
    auto& cam = engine.createObject("CM vcam").add<VirtualCamera>();
    m->Cam.reset(&cam);
    cam.orthographicSize = 25;
    ui.ZommIn();
    EXPECT_EQ(cam.orthographicSize, 15);
    // Another step would give 5, below the limit, so it is refused whole and the size stays at 15
    // instead of being cut to 10.
    ui.ZommIn();
    EXPECT_EQ(cam.orthographicSize, 15);
    ui.ZoomOut();
    EXPECT_EQ(cam.orthographicSize, 25);
    cam.orthographicSize = 20;
    // From 20 one step lands exactly on 10, which is allowed; the second press is then refused.
    ui.ZommIn();
    ui.ZommIn();
    EXPECT_EQ(cam.orthographicSize, 10);
}

// Seconds after firing at which the button is usable again, by reload time. Times that are no
// number or not positive are reloaded at once instead of never.
TEST_F(Controls, ThePowerButtonRefillsOverItsReloadTime) {
    struct Case {
        float reload;
        // Zero means the button is never blocked. The value is not the reload time itself: 10 is
        // ready after 4 seconds, 3 after 2.
        int readyAfter;  // whole seconds
    };
    // Not-a-number compares false with everything, so a simple check for zero or less would let it
    // through; it needs a case of its own, as infinity does.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (const Case& c : {Case{10, 4}, Case{1, 1}, Case{3, 2}, Case{0, 0}, Case{-2, 0}, Case{nan, 0},
                          Case{std::numeric_limits<float>::infinity(), 0}}) {
        SCOPED_TRACE(c.reload);
        Manger* m = nullptr;
        UIForFreeToPlay& ui = panel(m);
        SceneObject& body = engine.createObject("Body");
        auto& power = engine.createObject("Gun", &body).add<SpecialPower>();
        power.PowerReloadTime = c.reload;
        ui.NowPlayer.reset(&body);
        Button* button = ui.SpicalPower->get<Button>();
        UiImage* fill = ui.SpicalPower->get<UiImage>();
        ui.SpicalPowerButton();
        // Looked at before any frame has run: the press itself must block the button, or leave it
        // usable for the times that count as no wait.
        EXPECT_EQ(button->interactable, c.readyAfter == 0);
        // Frames of 1/64 s add up to whole seconds exactly; checks fall one frame after each.
        frames(1, 1.0f / 64);
        for (int s = 1; s <= 5; ++s) {
            frames(64, 1.0f / 64);
            // Tests both sides of the moment: for a reload time of 10 the button is still blocked
            // at second 3 and free at second 4 with a full image. For a time of 1 the earlier side
            // is second 0, which the check after the press covers.
            if (s == c.readyAfter - 1) {
                EXPECT_FALSE(button->interactable) << s;
            }
            if (s == c.readyAfter) {
                EXPECT_TRUE(button->interactable) << s;
                EXPECT_EQ(fill->fillAmount, 1);
            }
        }
        // The next case builds a new manager and panel, so the scene is emptied first.
        engine.unloadAll();
    }
}

TEST_F(Controls, ThePowerButtonDoesNothingForABodyWithoutAPower) {
    Manger* m = nullptr;
    UIForFreeToPlay& ui = panel(m);
    Button* button = ui.SpicalPower->get<Button>();
    ui.SpicalPowerButton();  // no NowPlayer at all
    SceneObject& body = engine.createObject("Body");
    ui.NowPlayer.reset(&body);
    ui.SpicalPowerButton();  // a body without a power
    // A press that found nothing to fire must not start the reload: the button stays usable and
    // the image stays full.
    EXPECT_TRUE(button->interactable);
    EXPECT_EQ(ui.SpicalPower->get<UiImage>()->fillAmount, 1);
    // A refill would run as a second routine, so the count of one shows that neither press began
    // it.
    EXPECT_EQ(ui.runningRoutines(), 1);  // the advert routine only
}

TEST_F(Controls, AGroundButtonSpellsAFinitePositiveScale) {
    // The name is the whole input and has to be a number from start to end: 1e1 reads as 10, while
    // 2x fails on its last letter. 1e40 is a valid number but lies above the largest float, about
    // 3.4e38, so it counts as infinite.
    struct Case {
        const char* name;
        bool ok;
        float scale;
    };
    for (const Case& c : {Case{"2", true, 2}, Case{"0.5", true, 0.5f}, Case{"1e1", true, 10}, Case{"0", false, 0},
                          Case{"-1", false, 0}, Case{"nan", false, 0}, Case{"inf", false, 0}, Case{"2x", false, 0},
                          Case{"", false, 0}, Case{"1e40", false, 0}}) {
        float s = 0;
        EXPECT_EQ(groundScale(c.name, s), c.ok) << c.name;
        // The output is compared only for accepted names; for the others the return value alone
        // matters.
        if (c.ok) {
            EXPECT_FLOAT_EQ(s, c.scale) << c.name;
        }
    }
    Manger* m = nullptr;
    UIForFreeToPlay& ui = panel(m);
    SceneObject& picker = engine.createObject("Grounds");
    ui.GroundSelection.reset(&picker);
    // Big spells no number, so the press must spawn nothing and leave the picker open for another
    // choice.
    SceneObject& bad = engine.createObject("Big", &picker);
    bad.add<UiImage>();
    ui.SpawnGround(&bad);
    EXPECT_TRUE(picker.activeSelf());
    EXPECT_EQ(m->spawnedCount(), 0u);
    // The object's name 3 is taken as the scale; this time one ground is spawned and the picker
    // closes.
    SceneObject& good = engine.createObject("3", &picker);
    good.add<UiImage>();
    ui.SpawnGround(&good);
    EXPECT_FALSE(picker.activeSelf());
    EXPECT_EQ(m->spawnedCount(), 1u);
}

TEST_F(Controls, TheBarrelSliderTurnsNowPlayersTankWithinTenDegrees) {
    Manger* m = nullptr;
    UIForFreeToPlay& ui = panel(m);
    SceneObject& tank = engine.createObject("Tank");
    SceneObject& barrel = engine.createObject("Barrel", &tank);
    tank.add<TankControl>().Barrel.reset(&barrel);
    SceneObject& panelObj = engine.createObject("BarrelMove");
    auto& slider = engine.createObject("Slider", &panelObj).add<Slider>();
    // The slider reaches 20 either way, twice the tank's limit, so it can ask for angles that must
    // be turned down.
    slider.minValue = -20;
    slider.maxValue = 20;
    ui.BarrelMove.reset(&panelObj);
    ui.NowPlayer.reset(&tank);
    // -10 and 4 are within the limit, 12 and 10.5 are not. The barrel ends at 4, which shows that
    // 10.5 was ignored and not cut to 10.
    for (float v : {-10.0f, 12.0f, 4.0f, 10.5f}) {
        // Set without notifying, so the barrel turns only through the explicit call that follows.
        slider.setValueWithoutNotify(v);
        ui.BarrelMoveChange();
    }
    EXPECT_EQ(barrel.localEulerAngles(), Vec3(0, 0, 4));
    // The limit itself is still allowed.
    tank.get<TankControl>()->BarrelMove(10);
    EXPECT_EQ(barrel.localEulerAngles().z, 10);
    tank.get<TankControl>()->BarrelMove(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(barrel.localEulerAngles().z, 10);
}

TEST_F(Controls, APadFiresThePowerWithXAndTurnsTheBarrelWithTheShoulders) {
    Manger* m = nullptr;
    UIForFreeToPlay& ui = panel(m);
    SceneObject& tank = engine.createObject("Tank");
    SceneObject& barrel = engine.createObject("Barrel", &tank);
    tank.add<TankControl>().Barrel.reset(&barrel);
    auto& power = tank.add<SpecialPower>();
    SceneObject& shield = engine.createObject("Shield", &tank);
    // The shield starts hidden, so seeing it active later proves that the power fired.
    shield.setActive(false);
    power.IsOn = true;
    power.Power.reset(&shield);
    SceneObject& panelObj = engine.createObject("BarrelMove");
    auto& slider = engine.createObject("Slider", &panelObj).add<Slider>();
    slider.minValue = -20;
    slider.maxValue = 20;
    ui.BarrelMove.reset(&panelObj);
    ui.NowPlayer.reset(&tank);

    input().padButtonPress(PadButton::RightShoulder);
    // Ten degrees in half a second make a rate of 20 degrees a second.
    frames(30);  // half a second: 10 degrees
    EXPECT_NEAR(barrel.localEulerAngles().z, 10, 0.5f);
    // Another half second at that rate would reach 20.
    frames(30);
    EXPECT_EQ(barrel.localEulerAngles().z, 10) << "held on, it stops at the limit";
    input().padButtonRelease(PadButton::RightShoulder);
    input().padButtonPress(PadButton::LeftShoulder);
    // Fifteen frames are a quarter of a second, 5 degrees back from 10.
    frames(15);
    EXPECT_NEAR(barrel.localEulerAngles().z, 5, 0.5f);
    EXPECT_NEAR(slider.value, 5, 0.5f) << "the slider shows the pad's turn";
    input().padButtonRelease(PadButton::LeftShoulder);
    // With the slider's panel hidden the shoulder buttons must have no effect, so the angle stays
    // near 5 through another quarter second.
    panelObj.setActive(false);
    input().padButtonPress(PadButton::LeftShoulder);
    frames(15);
    EXPECT_NEAR(barrel.localEulerAngles().z, 5, 0.5f) << "no barrel slider up: not a tank's turn";
    input().padButtonRelease(PadButton::LeftShoulder);

    // Press and release each take a frame of their own, so every call gives the panel one fresh
    // press to see.
    auto tapX = [&] {
        input().beginFrame();
        input().padButtonPress(PadButton::X);
        engine.frame(1.0f / 60);
        input().beginFrame();
        input().padButtonRelease(PadButton::X);
        engine.frame(1.0f / 60);
    };
    tapX();
    EXPECT_TRUE(shield.activeSelf());
    EXPECT_FALSE(ui.SpicalPower->get<Button>()->interactable) << "fired through the button's rule: reloading";
    // Hidden by hand, so that a second shot would show up as the shield coming back on.
    shield.setActive(false);
    tapX();
    EXPECT_FALSE(shield.activeSelf()) << "not again while the button reloads";
}

TEST_F(Controls, ARewardedVideoPaysEvenAfterThePanelIsGone) {
    settings().setInt("Coins", 100);
    // The call needs no panel, and this test never makes one. It adds 200, so 100 becomes 300.
    UIForFreeToPlay::grantRewardedCoins();
    EXPECT_EQ(settings().getInt("Coins"), 300);
    // Only 50 below the largest int, so adding 200 would overflow; the balance must stop at the
    // maximum instead of wrapping to a negative number.
    settings().setInt("Coins", std::numeric_limits<int>::max() - 50);
    UIForFreeToPlay::grantRewardedCoins();
    EXPECT_EQ(settings().getInt("Coins"), std::numeric_limits<int>::max());
}

TEST_F(Controls, CameraMoveModeTakesControlAndHidesTheButtonsThenGivesTheViewBack) {
    Manger* m = nullptr;
    UIForFreeToPlay& ui = panel(m);
    auto& cam = engine.createObject("CM vcam").add<VirtualCamera>();
    m->Cam.reset(&cam);
    SceneObject& target = engine.createObject("Target");
    // The rig has a target at the start, so that its loss on leaving the mode can be seen.
    cam.Follow.reset(&target);
    SceneObject& exitBtn = dormant("Exit");
    SceneObject& zoom = engine.createObject("Zoom");
    ui.ExitCameraBtn.reset(&exitBtn);
    ui.AllButtons = {Ref<SceneObject>(&zoom)};
    int fired = 0;
    // Counts the notices that control has changed; entering the mode has to send one, which bodies
    // under control can listen to.
    m->ChangePlayer.add([&] { ++fired; });
    ui.MoveCamera();
    EXPECT_FALSE(cam.object().activeSelf());
    EXPECT_TRUE(exitBtn.activeSelf());
    EXPECT_FALSE(zoom.activeSelf());
    EXPECT_EQ(fired, 1);
    // Moves the main camera while the rig is switched off, as a player would in this mode.
    camera->object().setPosition({4, 3, -10});
    ui.ExitMoveCamer();
    EXPECT_TRUE(cam.object().activeSelf());
    // The target is dropped and the rig takes over the camera's place; if it still followed, the
    // view would jump back to the target when the rig came on again.
    EXPECT_FALSE(cam.Follow);
    EXPECT_EQ(cam.object().position(), Vec3(4, 3, -10));
    EXPECT_FALSE(exitBtn.activeSelf());
    EXPECT_TRUE(zoom.activeSelf());
}

TEST_F(Controls, SpeedButtonsSetTheTimeScale) {
    Manger* m = nullptr;
    UIForFreeToPlay& ui = panel(m);
    // Pausing comes first, so the next button also shows that a stopped clock can be started
    // again.
    ui.Pause();
    EXPECT_EQ(engine.clock().timeScale, 0);
    ui.QuarterSpeed();
    // A quarter and a half have exact binary values, so comparing for equality is sound here.
    EXPECT_EQ(engine.clock().timeScale, 0.25f);
    ui.HalfSpeed();
    EXPECT_EQ(engine.clock().timeScale, 0.5f);
    ui.NormalSpeed();
    EXPECT_EQ(engine.clock().timeScale, 1);
}

// --- shops ---

struct Shops : Controls {
    Manger* manger = nullptr;
    SceneObject* shopObj = nullptr;
    SceneObject* reward = nullptr;
    UiText* label = nullptr;

    // Builds a manager and one shop of the given type with its reward panel and coin label. The
    // tables have 21 entries, for codes 0 to 20, and only the first few, as many as slots says,
    // refer to a template; the rest stay empty. Tests store their coins before calling it, so the
    // shop starts on that balance.
    template <class Shop>
    Shop& shop(int slots) {
        SceneObject& mo = dormant("Manger");
        manger = &mo.add<Manger>();
        auto bp = std::make_unique<SceneObject>("Bought");
        // Made outside the engine and marked dormant, so it acts as a template for copies and does
        // not run itself.
        SceneObjectAccess::setDormant(*bp, true);
        // The fixture owns the template; the tables only refer to it, so it has to live as long as
        // they are used.
        blueprint_ = std::move(bp);
        std::vector<Ref<SceneObject>> table(21);
        for (int k = 0; k < slots; ++k) table[static_cast<size_t>(k)].reset(blueprint_.get());
        // Both tables get the same content, which lets this one helper serve the item shop and the
        // character shop.
        manger->BuyItems = table;
        manger->EpicCharactor = table;
        shopObj = &dormant("Shop");
        auto& s = shopObj->add<Shop>();
        reward = &engine.createObject("Reward", shopObj);
        label = &engine.createObject("Coins", shopObj).add<UiText>();
        s.RewadPanel.reset(reward);
        s.CoinText.reset(label);
        mo.setActive(true);
        shopObj->setActive(true);
        frames(1);
        return s;
    }
    std::unique_ptr<SceneObject> blueprint_;
};

TEST_F(Shops, ABuyTakesThePriceSpawnsOnceAndClosesThePanel) {
    settings().setInt("Coins", 1000);
    auto& s = shop<ShopSystem>(21);
    EXPECT_FALSE(reward->activeSelf());
    s.Buy(1);  // 700
    EXPECT_EQ(settings().getInt("Coins"), 300);
    EXPECT_EQ(label->text, "300$");
    EXPECT_EQ(manger->spawnedCount(), 1u);
    EXPECT_FALSE(shopObj->activeSelf());
    // A successful buy closed the shop, so it is opened again. Now 300 coins face a price of 700:
    // the reward panel appears, and neither the coins nor the number of spawned objects change.
    shopObj->setActive(true);
    s.Buy(1);
    EXPECT_TRUE(reward->activeSelf());
    EXPECT_EQ(settings().getInt("Coins"), 300);
    EXPECT_EQ(manger->spawnedCount(), 1u);
}

TEST_F(Shops, TheCharacterTableRefusesTooDearAndGivesCodeSixteenFree) {
    settings().setInt("Coins", 500);
    auto& s = shop<ShopCharactor>(21);
    s.Buy(0);  // 1000
    EXPECT_TRUE(reward->activeSelf());
    EXPECT_EQ(manger->spawnedCount(), 0u);
    // The price equals the balance, which is enough and leaves exactly 0.
    s.Buy(1);  // 500
    EXPECT_EQ(settings().getInt("Coins"), 0);
    shopObj->setActive(true);
    // With no coins left, only a free entry can still be bought, so the second spawn shows that
    // code 16 costs nothing.
    s.Buy(16);
    EXPECT_EQ(manger->spawnedCount(), 2u);
    EXPECT_EQ(settings().getInt("Coins"), 0);
    shopObj->setActive(true);
    // These lie just outside the table on either side; they must be turned away without spawning
    // anything or closing the shop.
    for (int code : {21, -1}) s.Buy(code);
    EXPECT_EQ(manger->spawnedCount(), 2u);
    EXPECT_TRUE(shopObj->activeSelf());
}

TEST_F(Shops, AnEmptySlotCostsNothingAndCoinChangeSaturates) {
    settings().setInt("Coins", 5000);
    auto& s = shop<ShopSystem>(3);  // codes 3 to 20 have no template
    // The empty slot has to be noticed before any coins are taken, or the player would pay and get
    // nothing.
    s.Buy(15);
    EXPECT_EQ(settings().getInt("Coins"), 5000);
    EXPECT_TRUE(shopObj->activeSelf());
    EXPECT_EQ(manger->spawnedCount(), 0u);
    // CoinChange takes its argument off the balance. Ten above the smallest int, taking 100 would
    // overflow, so both the stored value and the Coin field must stop at the minimum.
    settings().setInt("Coins", std::numeric_limits<int>::min() + 10);
    s.CoinChange(100);
    EXPECT_EQ(settings().getInt("Coins"), std::numeric_limits<int>::min());
    EXPECT_EQ(s.Coin, std::numeric_limits<int>::min());
}

// --- walking ---

struct Walking : test::SandboxWorld {
    // The tests drive the stick and read the two legs' velocities. The figure is only two loose
    // boxes without joints, so each leg's speed comes from the pushes it received and not from the
    // other leg.
    MovementStick* stick = nullptr;
    RigidBody* left = nullptr;
    RigidBody* right = nullptr;
    void SetUp() override {
        SandboxWorld::SetUp();
        SceneObject& root = dormant("Ragdoll");
        stick = &root.add<MovementStick>();
        // Apart in y so that they never meet.
        SceneObject& l = box("Leg1", {-3, -2}, &root);
        SceneObject& r = box("Leg", {3, 2}, &root);
        // On 1 kg the change of speed equals the impulse, which keeps the expected numbers easy to
        // work out.
        l.get<RigidBody>()->setMass(1);
        r.get<RigidBody>()->setMass(1);
        stick->leftLeg.reset(&l);
        stick->rightLeg.reset(&r);
        left = l.get<RigidBody>();
        right = r.get<RigidBody>();
        root.setActive(true);
        // One frame lets the stick start before a test presses anything.
        frames(1, 0.02f);
    }
};

TEST_F(Walking, AHeldButtonPushesTheLeadingLegNowAndTheOtherHalfASecondLater) {
    stick->Right();
    // Frames of 0.02 s, one physics step each: every frame pushes the left leg by
    // 2 x 1000 x 0.02 = 40 N for a step, 0.8 m/s on 1 kg, at the next frame's step.
    frames(25, 0.02f);
    // A push takes effect in the step of the frame after it, so 25 frames hold 24 finished pushes:
    // 24 times 0.8 is 19.2 m/s.
    EXPECT_NEAR(left->velocity().x, 24 * 0.8f, 0.01f);
    // Half a second has not fully passed for the first delayed push, so this leg is still at rest.
    EXPECT_NEAR(right->velocity().x, 0, 1e-4);
    frames(4, 0.02f);
    EXPECT_GT(right->velocity().x, 0.1f);  // the first routine's second push, legWait later
    stick->ButtonExit();
    // The last push before the release still needs one step to land; after it the leading leg's
    // speed is final.
    frames(1, 0.02f);
    const float leftAfter = left->velocity().x;
    // These 0.6 seconds outlast the half-second wait, so every push that was pending at the
    // release has time to arrive.
    frames(30, 0.02f);
    EXPECT_NEAR(left->velocity().x, leftAfter, 0.01f);
    EXPECT_NEAR(right->velocity().x, leftAfter, 0.05f);  // every delayed push still landed
}

TEST_F(Walking, AHeldButtonWhilePausedPilesNothingUp) {
    // Held across 120 frames in which game time stands still. A delayed push started then could
    // not finish its wait, so one per frame would pile up and throw the figure when time runs
    // again; the count of 0 shows that none was started.
    stick->Left();
    engine.clock().timeScale = 0;
    frames(120, 0.02f);
    EXPECT_EQ(stick->runningRoutines(), 0);
    engine.clock().timeScale = 1;
    stick->ButtonExit();
    frames(1, 0.02f);
    EXPECT_NEAR(right->velocity().x, 0, 1e-4);
    EXPECT_NEAR(left->velocity().x, 0, 1e-4);
}

TEST_F(Walking, EveryJumpPushesBothLegsUp) {
    left->setMass(5);
    right->setMass(5);
    // Three calls within one frame must add up instead of replacing each other: each gives 2000 x
    // 0.02 / 5 = 8 m/s, together 24.
    for (int i = 0; i < 3; ++i) stick->Jump();
    frames(1, 0.02f);
    // Three pushes of 2000 N for one 0.02 s step on 5 kg each.
    EXPECT_NEAR(left->velocity().y, 3 * 2000 * 0.02f / 5, 0.01f);
    EXPECT_NEAR(right->velocity().y, 3 * 2000 * 0.02f / 5, 0.01f);
}

// The live path from a pad: SDL's virtual pad, the input source, the axes, the figure.
// Y on the pad hands control from body to body as taps do: the one nearest the middle of the view
// first, then left to right and round again; each pick takes control from the one before.
TEST_F(Walking, PadYTakesControlOfTheBodiesInTurn) {
    Manger& manger = dormant("Manger").add<Manger>();
    manger.object().setActive(true);
    // With the view's middle at x = 1 the distances are 4, 6 and 1, so the body at 0 is the
    // nearest by a clear margin.
    camera->object().setPosition({1, 0, -10});
    std::vector<MovementStick*> sticks;
    // The order of creation is not the order from left to right, so a picker that just went
    // through the bodies as made would fail.
    for (float x : {5.0f, -5.0f, 0.0f}) {
        SceneObject& root = dormant("Figure");
        root.setPosition({x, 10, 0});
        sticks.push_back(&root.add<MovementStick>());
        // The selector sits on a child and the controller on the root, so a pick has to find its
        // way up from the hips to the figure.
        box("Hips", {x, 10}, &root).add<PlayerSelect>();
        root.setActive(true);
    }
    PadBodyPicker& picker = engine.createObject("Pad").add<PadBodyPicker>();
    frames(1);
    for (MovementStick* s : sticks) ASSERT_FALSE(s->enabled()) << "every body starts without control";
    const int order[] = {2, 0, 1, 2};  // x 0 (nearest the view's middle 1), 5, round to -5, 0
    for (int expected : order) {
        // The release gets its own frame, so that the next press counts as a new one.
        input().beginFrame();
        input().padButtonPress(PadButton::Y);
        engine.frame(1.0f / 60);
        input().beginFrame();
        input().padButtonRelease(PadButton::Y);
        engine.frame(1.0f / 60);
        // All three bodies are checked after each pick, which also proves that the one before has
        // lost control.
        for (int k = 0; k < 3; ++k) EXPECT_EQ(sticks[size_t(k)]->enabled(), k == expected) << "after a pick of " << expected;
        EXPECT_EQ(manger.MainPlayer.get(), &sticks[size_t(expected)]->object());
    }
    // Inactive bodies cannot be picked, and with none left the call must say so by returning
    // false.
    for (MovementStick* s : sticks) s->object().setActive(false);
    EXPECT_FALSE(picker.pickNext()) << "nothing to take";
}

TEST_F(Walking, AVirtualPadsStickWalksTheFigureAndItsAJumps) {
    test::VirtualPad pad;
    ASSERT_TRUE(pad.plugged()) << SDL_GetError();
    SdlInputSource source;
    // Does the work of the main loop by hand, in an order that matters: the joystick update turns
    // the virtual pad's state into events, the source passes these to the input, the axes are
    // brought up to date, and then the engine reads them.
    auto padFrames = [&](int n) {
        for (int i = 0; i < n; ++i) {
            input().beginFrame();
            SDL_JoystickUpdate();
            SDL_Event e;
            SdlInputSource::WindowEvents out;
            while (SDL_PollEvent(&e)) source.handle(e, input(), out);
            input().updateAxes(0.02f);
            engine.frame(0.02f);
        }
    };
    // A first pass with the pad at rest lets the source take in the event of its being plugged in,
    // before any stick movement.
    padFrames(1);
    // The largest value of a 16-bit axis: the stick fully to the right.
    pad.axis(SDL_CONTROLLER_AXIS_LEFTX, 32767);
    padFrames(10);
    EXPECT_GT(left->velocity().x, 1) << "walking right pushes the leading leg right";
    pad.axis(SDL_CONTROLLER_AXIS_LEFTX, 0);
    padFrames(1);
    // Taken after the stick is back in the middle, and compared in y, so the jump is not mixed up
    // with the walk.
    const float upBefore = right->velocity().y;
    pad.button(SDL_CONTROLLER_BUTTON_A, true);
    padFrames(2);
    EXPECT_GT(right->velocity().y, upBefore + 1) << "A jumps";

    // Pull the pad, close what the source has opened and clear the input, so that no held button
    // or axis reaches a later test.
    pad.unplug();
    source.closePads();
    input().reset();
}

// --- the car ---

struct Driving : test::SandboxWorld {
    // The car is a body with two wheels on joints of its own. Tests call the controller as the
    // buttons do, run a frame and read the motors from the joints.
    carController* car = nullptr;
    WheelJoint* back = nullptr;
    WheelJoint* front = nullptr;
    void SetUp() override {
        SandboxWorld::SetUp();
        SceneObject& root = dormant("Car");
        root.add<RigidBody>();
        root.add<BoxCollider>().setSize({3, 1});
        SceneObject& bw = engine.createObject("BackWheel", &root);
        SceneObject& fw = engine.createObject("FrontWheel", &root);
        for (SceneObject* w : {&bw, &fw}) {
            w->add<RigidBody>();
            w->add<CircleCollider>();
        }
        // The order of these two joints carries meaning: the first is taken as the back wheel and
        // the second as the front one.
        back = &root.add<WheelJoint>();
        back->setConnectedBody(bw.get<RigidBody>());
        front = &root.add<WheelJoint>();
        front->setConnectedBody(fw.get<RigidBody>());
        car = &root.add<carController>();
        car->backwheel.reset(back);
        car->frontwheel.reset(back);  // as a scene file gives them: both name the root
        car->speedF = 700;
        // The backward speed is negative, while both torques are plain amounts.
        car->speedB = -400;
        car->torqueF = 600;
        car->torqueB = 500;
        root.setActive(true);
        frames(1);
    }
};

TEST_F(Driving, ButtonsRunTheDrivenMotorsAndStopLetsThemRoll) {
    EXPECT_EQ(car->frontwheel.get(), front);  // the second joint of the root is the front wheel
    car->Right();
    frames(1);
    EXPECT_TRUE(front->useMotor());
    EXPECT_TRUE(back->useMotor());
    // The motor turns against the sign of the speed: 700 forward becomes -700, and -400 backward
    // becomes 400.
    EXPECT_EQ(front->motorSpeed(), -700);
    EXPECT_EQ(back->maxMotorTorque(), 600);
    car->Left();
    frames(1);
    EXPECT_EQ(back->motorSpeed(), 400);
    EXPECT_EQ(back->maxMotorTorque(), 500);
    car->ButtonExit();
    frames(1);
    // Stopping switches the motors off. A motor kept on at speed 0 would hold the wheels and brake
    // the car instead of letting it roll.
    EXPECT_FALSE(front->useMotor());
    EXPECT_FALSE(back->useMotor());
    // Without front traction only the back wheel is driven, and the front one must stay off even
    // while the button is held.
    car->TractionFront = false;
    car->Right();
    frames(1);
    EXPECT_FALSE(front->useMotor());
    EXPECT_TRUE(back->useMotor());
}

// Health after each hit of DamgeValue 40 and the children left (loose pieces from index 2;
// child 1 goes with the blast, child 0 stays); the third hit blows the car up.
TEST_F(Driving, TaggedHitsShedPiecesAtTheMarksAndTheThirdCarHitBlowsUp) {
    SceneObject& panelObj = dormant("Canvas");
    auto& ui = panelObj.add<UIForFreeToPlay>();
    SceneObject& carPanel = engine.createObject("CarPanel", &panelObj);
    ui.CarControll.reset(&carPanel);
    SceneObject& mo = dormant("Manger");
    auto& m = mo.add<Manger>();
    SceneObject& root = engine.createObject("Car2");
    SceneObject& body = dormant("Body", &root);
    for (int k = 0; k < 7; ++k) engine.createObject("Piece" + std::to_string(k), &body);
    body.add<sy::Damage>().DamgeValue = 55;  // the template's own
    auto& dmg = body.add<CarDamge>();
    panelObj.setActive(true);
    mo.setActive(true);
    // The body is woken last, so the panel and the manager are there when its damage behaviour
    // starts.
    body.setActive(true);
    int fired = 0;
    frames(1);
    // Added after the first frame, so that only changes caused by the hits are counted.
    m.ChangePlayer.add([&] { ++fired; });
    // The test never gave the body this tag; the damage behaviour set it, which lets this car
    // count as a hitting car for others.
    EXPECT_EQ(body.compareTag("Enemy"), true);
    std::vector<sy::Damage*> damages;
    body.getAllInChildren(damages);
    // The body had a Damage component before it started, and there must still be just one, with
    // its own value of 55.
    ASSERT_EQ(damages.size(), 1u);
    EXPECT_EQ(damages[0]->DamgeValue, 55);  // reused, not shadowed

    SceneObject& other = engine.createObject("OtherCar");
    other.setTag("Enemy");
    other.add<sy::Damage>().DamgeValue = 40;
    Contact hit;
    hit.object = &other;
    struct Step {
        int health;
        size_t children;
        bool blown;
    };
    // Health starts at 100 and each hit takes 40. Of the 7 children one is lost at 60, three more
    // at 20, and at -20 only child 0 is left. The root, not just the body, is switched off by the
    // last hit.
    for (const Step& s : {Step{60, 6, false}, Step{20, 3, false}, Step{-20, 1, true}}) {
        dmg.onContactBegin(hit);
        EXPECT_EQ(dmg.Health, s.health);
        EXPECT_EQ(body.childCount(), s.children) << s.health;
        EXPECT_EQ(!root.activeSelf(), s.blown);
    }
    // Three hits but one notice: control changes only when the car blows up.
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(carPanel.activeSelf());
    Contact untagged;
    SceneObject& rock = engine.createObject("Rock");
    untagged.object = &rock;
    const int before = dmg.Health;
    // The rock has no Enemy tag, so touching it costs no health.
    dmg.onContactBegin(untagged);
    EXPECT_EQ(dmg.Health, before);
}

// --- powers and the tangent path ---

TEST_F(Controls, APowerSwitchesOnClonesAtTheOriginAndNeverWakesATemplate) {
    SceneObject& body = engine.createObject("Body");
    SceneObject& shield = dormant("Shield", &body);
    // Put away from the origin, so the clone's position shows whether it was placed afresh or kept
    // the shield's.
    shield.setPosition({3, 4, 0});
    auto& p = body.add<SpecialPower>();
    // With both flags set, one shot does both things: it switches the shield on and makes a copy
    // of it.
    p.IsOn = p.IsInstantiate = true;
    p.Power.reset(&shield);
    p.Fire();
    EXPECT_TRUE(shield.activeSelf());
    SceneObject* clone = engine.findByName("Shield(Clone)");
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->position(), Vec3(0, 0, 0));
    // The clone has no parent, so it does not move along with the body that fired it.
    EXPECT_EQ(clone->parent(), nullptr);

    auto blueprint = std::make_unique<SceneObject>("Blueprint");
    SceneObjectAccess::setDormant(*blueprint, true);
    // Now the power is a dormant template outside the scene. It can be copied, but switching it on
    // would start the template itself, so only the copy may appear.
    p.Power.reset(blueprint.get());
    p.Fire();
    EXPECT_FALSE(blueprint->activeInHierarchy());
    EXPECT_NE(engine.findByName("Blueprint(Clone)"), nullptr);
}

TEST_F(Controls, TheTangentPathSwingsZByTheSineAndKeepsItsLastPlaceAtAPole) {
    SceneObject& o = dormant("Mover");
    o.setLocalPosition({1, 2, 3});
    auto& t = o.add<tanmove>();
    t.Distance = {0, 0, 1};
    t.MovementFrequency = {0, 0, 2};
    o.setActive(true);
    // A frame of zero length lets the behaviour start and note its home position without moving
    // time on.
    frames(1, 0.0f);
    Vec3 p;
    ASSERT_TRUE(t.positionAt(3.14159265f / 4, p));
    // The z offset is sin(2 x pi / 4) = 1, added to the home value 3. At three quarters of pi the
    // sine is -1 and z becomes 2. The distances for x and y are 0, so those stay at home.
    EXPECT_NEAR(p.z, 4, 1e-4);
    EXPECT_EQ(p.x, 1);
    EXPECT_EQ(p.y, 2);
    ASSERT_TRUE(t.positionAt(3.14159265f * 3 / 4, p));
    EXPECT_NEAR(p.z, 2, 1e-4);
    t.Distance = {1, 0, 0};
    t.MovementFrequency = {1, 0, 0};
    // The x offset uses the tangent, which grows without bound near half of pi. The false result
    // tells the caller to keep the last place instead of throwing the object far away.
    EXPECT_FALSE(t.positionAt(1.5707963267948966, p));  // tan at its pole
}

}  // namespace

namespace {

// The advert package calls back after the video closes, frames later; the player may have left
// the sandbox meanwhile. Closed early or not, the 200 coins arrive, and a panel that is gone is
// not touched.
TEST_F(Controls, ARewardedVideoClosedEarlyPaysAndOutlivesItsPanel) {
    for (bool panelGone : {false, true}) {
        SCOPED_TRACE(panelGone);
        Advertising ads(makeSimulatedAdProvider({0, 0, 0, 5}));
        Advertising::install(&ads);
        engine.addSystem(ads);
        ads.initialize();
        frames(2);
        ASSERT_TRUE(ads.isRewardedVideoReady());
        settings().setInt("Coins", 10);
        // Marks the first visit as done, so the panel does not add its 1000 coins: 10 plus the 200
        // for the video must give 210.
        settings().setInt("First Time", 1);
        Manger* m = nullptr;
        UIForFreeToPlay& ui = panel(m);
        ui.RewardedVideo();
        ASSERT_NE(ads.fullScreen(), nullptr);
        if (panelGone) {
            // The panel goes while its video is still open, so the callback arrives with no panel
            // left to update.
            destroy(ui.object());
            frames(1);
        }
        ads.closeFullScreen();  // long before its 5 seconds
        frames(2);
        EXPECT_EQ(settings().getInt("Coins"), 210);
        // The advert object is local to this pass of the loop, so both the engine and the global
        // pointer must let go of it before it is destroyed.
        engine.removeSystem(ads);
        Advertising::install(nullptr);
        engine.unloadAll();
    }
}

}  // namespace
