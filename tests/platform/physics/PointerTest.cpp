// Pointer hooks on colliders, through a fake screen-to-world conversion (100 pixels a unit).
#include "PhysicsFixture.h"
#include "platform/input/Input.h"

namespace sy::test {
namespace {

class Pointer : public PhysicsFixture {
public:
    // The input state is global and outlives a test, so it is reset both before and after;
    // otherwise a press left over from one test could reach the next. Pixel (100, 100) becomes
    // world point (1, 1), where the tests put their crate.
    Pointer() {
        input().reset();
        world.screenToWorld = [](Vec2 px) -> std::optional<Vec2> { return px / 100.0f; };
    }
    ~Pointer() override { input().reset(); }
    // One frame with the pointer doing `what` at pixel position `px` first.
    void frame(void (Input::*what)(Vec2, int), Vec2 px) {
        // The order matters: the frame is opened first, then the event is fed in, and only then
        // does the step run that delivers the hooks. A null `what` gives a frame with no pointer
        // event.
        input().beginFrame();
        if (what) (input().*what)(px, 0);
        step();
    }
};

TEST_F(Pointer, DownDragUpGoToTheColliderPressed) {
    SceneObject& crate = staticBox("Crate", {1, 1}, {1, 1});
    auto& probe = crate.add<Probe>();
    SceneObject& other = staticBox("Other", {5, 1}, {1, 1});
    auto& otherProbe = other.add<Probe>();

    frame(&Input::pointerPress, {100, 100});
    EXPECT_EQ(probe.down, 1);
    EXPECT_EQ(probe.drag, 0) << "no drag on the frame it went down";
    // The crate covers x from 0.5 to 1.5, so both moves, to x = 3 and x = 5, are off it. It still
    // gets a drag for each, because the press decides the receiver, not the place under the
    // pointer.
    frame(&Input::pointerMove, {300, 100});
    frame(&Input::pointerMove, {500, 100});  // over the other collider now
    EXPECT_EQ(probe.drag, 2);
    frame(&Input::pointerRelease, {500, 100});
    EXPECT_EQ(probe.up, 1) << "released wherever";
    EXPECT_EQ(otherProbe.down + otherProbe.drag + otherProbe.up, 0);
    frame(nullptr, {});
    EXPECT_EQ(probe.drag, 2);
    EXPECT_EQ(probe.up, 1);
}

TEST_F(Pointer, PressOnEmptySpaceOrWithoutACameraDoesNothing) {
    SceneObject& crate = staticBox("Crate", {1, 1}, {1, 1});
    auto& probe = crate.add<Probe>();
    frame(&Input::pointerPress, {400, 400});
    // The release is over the crate, but the press at (4, 4) hit nothing, so no collider is owed
    // an up.
    frame(&Input::pointerRelease, {100, 100});
    world.screenToWorld = [](Vec2) -> std::optional<Vec2> { return std::nullopt; };
    frame(&Input::pointerPress, {100, 100});
    frame(&Input::pointerRelease, {100, 100});
    EXPECT_EQ(probe.down + probe.drag + probe.up, 0);
}

// The count is static because the component dies with its object; a test holding a reference to
// the probe would read freed memory.
struct CountingProbe : Behaviour {
    static inline int calls = 0;
    void onPointerDrag() override { ++calls; }
    void onPointerUp() override { ++calls; }
};

TEST_F(Pointer, ADestroyedColliderGetsNoFurtherHooks) {
    SceneObject& crate = staticBox("Crate", {1, 1}, {1, 1});
    crate.add<CountingProbe>();
    CountingProbe::calls = 0;
    frame(&Input::pointerPress, {100, 100});
    destroy(crate);
    frame(&Input::pointerMove, {120, 100});
    frame(&Input::pointerRelease, {120, 100});
    EXPECT_EQ(CountingProbe::calls, 0);
    EXPECT_EQ(engine.findByName("Crate"), nullptr);
}

}  // namespace
}  // namespace sy::test

namespace sy::test {
namespace {

// The door has no body of its own, so its collider belongs to the car's body, and one tap reaches
// both the door and the car. The body is kinematic so that gravity does not move it between press
// and release.
TEST_F(Pointer, ABodyHearsTapsOnItsChildColliders) {
    SceneObject& car = object("Car", {1, 1});
    car.add<RigidBody>().setBodyType(BodyType::Kinematic);
    auto& carProbe = car.add<Probe>();
    SceneObject& door = object("Door", {1, 1}, &car);
    door.add<BoxCollider>();
    auto& doorProbe = door.add<Probe>();
    frame(&Input::pointerPress, {100, 100});
    frame(&Input::pointerRelease, {100, 100});
    EXPECT_EQ(doorProbe.down, 1);
    EXPECT_EQ(carProbe.down, 1);
    EXPECT_EQ(carProbe.up, 1);
}

}  // namespace
}  // namespace sy::test
