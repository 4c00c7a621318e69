// Doors easing their panels to the markers of their state, and pressure buttons sliding the
// object they are linked to.
#include <glm/geometric.hpp>

#include "MechanismsFixture.h"
#include "levels/mechanisms/Door.h"
#include "levels/mechanisms/buttonScript.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/SpriteRenderer.h"

namespace sy::test {
namespace {

// Runs doors and pressure buttons frame by frame and checks what state they are left in. The door
// tests wire a root, two panels and four markers in code, set the door's state and then compare
// the panels' local positions with the ease factors t1 and t2. The button tests spawn a button
// template, link it to an object and let named boxes fall on it, so a physics contact starts the
// slide. Both fixtures open a real level and run one frame before they place anything.
constexpr float kDt = 1.0f / 60;

struct DoorTest : MechanismsTest {
    SceneObject* root = nullptr;
    SceneObject* left = nullptr;
    SceneObject* right = nullptr;
    Door* door = nullptr;

    void SetUp() override {
        MechanismsTest::SetUp();
        open("Level1");
        frames(1);
    }
    SceneObject& child(const std::string& name, Vec3 at, SceneObject* parent) {
        SceneObject& o = engine.createObject(name, parent);
        o.setLocalPosition(at);
        return o;
    }
    // Panels at `l` and `r`; markers closed at lc / rc and open at lo / ro, all under one parent.
    void build(Vec3 l, Vec3 r, Vec3 lc, Vec3 rc, Vec3 lo, Vec3 ro, DoorState state) {
        root = &engine.createObject("Door");
        // Away from the origin, so that local and world positions differ: local (2, 0, 0) is world
        // (7, 5, 0).
        root->setPosition({5, 5, 0});
        left = &child("Left", l, root);
        right = &child("Right", r, root);
        SceneObject& mlc = child("LeftClosed", lc, root);
        SceneObject& mlo = child("LeftOpen", lo, root);
        SceneObject& mrc = child("RightClosed", rc, root);
        SceneObject& mro = child("RightOpen", ro, root);
        door = &root->add<Door>();
        door->DoorLeft = left;
        door->DoorRight = right;
        // Index 0 is the closed marker and index 1 the open one.
        door->leftpos = {&mlc, &mlo};
        door->rightpos = {&mrc, &mro};
        door->doorState = state;
    }
};

TEST_F(DoorTest, ClosingEasesBothPanelsAndTheLeftPanelsArrivalEndsTheMove) {
    build({0, 0, 0}, {5, 0, 0}, {2, 0, 0}, {8, 0, 0}, {-2, 0, 0}, {12, 0, 0}, DoorState::Close);
    frames(1);  // the door's first frame: it has not updated yet in the frame it was started
    const float f1 = door->t1;
    // The factor grows by a tenth of the frame time: 1/600 after one frame, which moves the left
    // panel 2/600 and the right one 3/600 of a unit.
    EXPECT_NEAR(f1, kDt / 10, 1e-7f);
    EXPECT_NEAR(left->localPosition().x, 2 * f1, 1e-5f);
    EXPECT_NEAR(right->localPosition().x, 5 + 3 * f1, 1e-5f);
    EXPECT_EQ(door->t2, 0);

    int n = 1;
    // After 1.2 s the factor is only about 0.12. The panel is near its marker by then because each
    // frame covers that share of the distance still left, not of the whole. The cap of 600 frames
    // makes a door that does not arrive fail the test instead of hanging it.
    while (door->doorState == DoorState::Close && n < 600) {
        frames(1);
        ++n;
    }
    EXPECT_EQ(door->doorState, DoorState::None);
    EXPECT_NEAR(n * kDt, 1.2, 0.15) << "about 1.2 s for two units at 60 frames per second";
    EXPECT_LT(glm::distance(left->position(), root->transformPoint({2, 0, 0})), Door::kArrival);
    // Both panels use the same factor, so their gaps shrink alike and keep the ratio 3 to 2; the
    // left one can be within kArrival while the right one is still outside it.
    EXPECT_GT(8 - right->localPosition().x, Door::kArrival) << "the right panel stops where it is";
    frames(1);
    EXPECT_EQ(door->t1, 0) << "at rest both factors stay 0";
    const Vec3 rested = right->localPosition();
    frames(5);
    EXPECT_EQ(right->localPosition(), rested);

    door->doorState = DoorState::Open;
    frames(1);
    EXPECT_NEAR(door->t2, kDt / 10, 1e-7f) << "a later state starts a fresh ease";
    EXPECT_LT(left->localPosition().x, 2.0f);
}

TEST_F(DoorTest, ALeftPanelOnItsMarkerRestsInTheFirstFrameWithTheRightMovedByOneFrame) {
    build({-1, 0, 0}, {0, 0, 0}, {-3, 0, 0}, {6, 0, 0}, {-1, 0, 0}, {6, 0, 0}, DoorState::Open);
    frames(1);
    EXPECT_EQ(door->doorState, DoorState::None);
    // The right panel has taken its step by the time the left one's arrival ends the move: 6 units
    // times 1/600 is 0.01.
    EXPECT_NEAR(right->localPosition().x, 6 * kDt / 10, 1e-5f);
}

TEST_F(DoorTest, MarkersUnderAnotherParentSitExactlyOnTheirLocalPositionsOnceTheFactorPassesOne) {
    build({0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}, {5, 0, 0}, DoorState::Close);
    SceneObject& elsewhere = engine.createObject("Elsewhere");
    elsewhere.setPosition({-20, 0, 0});
    // The marker's local x stays 2 but its world position becomes (-18, 0, 0), while the panel
    // heads for world (7, 5, 0). Panels ease in local space and arrival is tested in world space,
    // so the two cannot agree.
    door->leftpos[0]->setParent(&elsewhere, Keep::LocalPosition);
    door->rightpos[0]->setParent(&elsewhere, Keep::LocalPosition);
    run(11);
    EXPECT_EQ(door->doorState, DoorState::Close) << "the world test can never pass";
    // Eleven seconds at a tenth per second bring the factor to about 1.1, yet the panels must sit
    // exactly on their targets and not beyond them.
    EXPECT_GT(door->t1, 1);
    EXPECT_EQ(left->localPosition(), Vec3(2, 0, 0));
    EXPECT_EQ(right->localPosition(), Vec3(3, 0, 0));
}

TEST_F(DoorTest, ADoorWiredShortIsReportedOnceAndStandsStill) {
    struct Case {
        const char* what;
        void (*cut)(Door&);
    };
    const Case cases[] = {
        {"one left marker", [](Door& d) { d.leftpos.pop_back(); }},
        {"no right markers", [](Door& d) { d.rightpos.clear(); }},
        {"no left panel", [](Door& d) { d.DoorLeft.reset(); }},
        {"no right panel", [](Door& d) { d.DoorRight.reset(); }},
    };
    for (const Case& c : cases) {
        // Errors pile up over the cases, so the count of one holds only if the list starts empty.
        errors.clear();
        build({0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}, {5, 0, 0}, DoorState::Open);
        c.cut(*door);
        frames(30);
        EXPECT_EQ(errorsWith("Door: needs both panels"), 1) << c.what;
        EXPECT_EQ(left->localPosition(), Vec3(0, 0, 0)) << c.what;
        EXPECT_EQ(right->localPosition(), Vec3(1, 0, 0)) << c.what;
        engine.destroy(*root);
        frames(1);
    }
}

struct ButtonTest : MechanismsTest {
    buttonScript* button = nullptr;
    SceneObject* linked = nullptr;

    void SetUp() override {
        MechanismsTest::SetUp();
        open("Level1");
        frames(1);
        SceneObject& b = spawn("levels/mechanisms/Button", {10, 0.3f, 0});
        button = b.get<buttonScript>();
        linked = &engine.createObject("SpikeBlock");
        linked->setPosition({16, 2, 0});
        button->Door = linked;
        button->movePos = {16, 8, 0};
    }
    void drop(const std::string& name) {
        SceneObject& o = engine.createObject(name);
        o.setPosition({10, 1.5f, 0});
        o.add<RigidBody>();
        o.add<BoxCollider>().setSize({0.5f, 0.5f});
    }
};

TEST_F(ButtonTest, PressedByCharactersBallsAndBalloonsOnly) {
    const std::pair<const char*, bool> cases[] = {
        {"CharFoot", true}, {"Ball", true}, {"Baloon", true}, {"Bomb", false}, {"Crate", false}};
    for (auto [name, presses] : cases) {
        // A press lasts, so each case needs a fresh button. The first TearDown pairs with the
        // framework's own SetUp, and the last SetUp is left for the framework's TearDown.
        TearDown();
        SetUp();
        drop(name);
        run(1);
        EXPECT_EQ(button->MoveSpike, presses) << name;
        const bool pressedLook = button->object().get<SpriteRenderer>()->sprite.get() == button->image2.get();
        EXPECT_EQ(pressedLook, presses) << name;
        EXPECT_EQ(linked->position().y != 2, presses) << name;
    }
}

TEST_F(ButtonTest, SlidesTheLinkedObjectInOneSecondAndHoldsItOnTheLine) {
    frames(1);
    EXPECT_EQ(button->startpos, Vec3(16, 2, 0));
    drop("CharHand");
    while (!button->MoveSpike) frames(1);
    frames(1);
    const float t = button->t;
    EXPECT_NEAR(linked->position().y, 2 + 6 * t, 1e-4f) << "linear in the time since the press";
    run(0.5);
    linked->setPosition({0, 0, 0});  // pushed away
    // The position is worked out anew from t in each frame, not added to the last one, so one
    // frame undoes the push.
    frames(1);
    EXPECT_NEAR(linked->position().x, 16, 1e-5f) << "back on the line from startpos to movePos";
    EXPECT_NEAR(linked->position().y, 2 + 6 * std::min(button->t, 1.0f), 1e-4f);
    run(1);
    EXPECT_EQ(linked->position(), Vec3(16, 8, 0));
    drop("Ball");
    // Had the second press restarted the slide, the object would still be short of y = 8, as the
    // ball spends part of this second falling.
    run(1);
    EXPECT_EQ(linked->position(), Vec3(16, 8, 0)) << "a second press changes nothing";
}

TEST_F(ButtonTest, AButtonWithNoLinkedObjectIsReportedOnce) {
    button->Door.reset();
    drop("CharHand");
    run(1.5);
    // The press registers even with nothing linked; the frames after it must not repeat the error.
    EXPECT_TRUE(button->MoveSpike);
    EXPECT_EQ(errorsWith("buttonScript: no linked object"), 1);
}

}  // namespace
}  // namespace sy::test
