// Replay files in the program itself: what a replay feeds the input state frame by frame, what a
// recording writes, and the faults a malformed file is refused with.
#include <gtest/gtest.h>

#include <cmath>

#include "app/Recorder.h"
#include "app/Replay.h"
#include "platform/core/Engine.h"
#include "platform/core/Json.h"
#include "support/RunGame.h"

using namespace sy;

namespace {

// Checks replays in both directions: text parsed by Replay::fromText() is played into the shared
// input() state or written back with toText(), and a Recorder turns live input calls into a file
// that Replay::fromFile() reads. For playback the replay is added to the engine as a system, and
// the n-th call of frame() applies the events marked frame n. input() outlives a single test, so
// the tests that drive it reset it before and after.
struct ReplayInput : ::testing::Test {
    Engine engine;
    void SetUp() override { input().reset(); }
    void TearDown() override { input().reset(); }
    // One frame as the headless driver runs it.
    void frame() {
        // The input frame is opened first because the replay's events land inside engine.frame().
        // One-frame facts such as pointerWentDown() and wheel() can then be read once frame()
        // returns.
        input().beginFrame();
        engine.frame(1.0f / 60);
    }
};

TEST_F(ReplayInput, TwoPointersAreDownAtOnceAndEachKeepsItsOwnPosition) {
    Replay replay = Replay::fromText(R"({"events": [
        {"frame": 2, "pointer": "down", "x": 100, "y": 200},
        {"frame": 2, "pointer": "down", "id": 1, "x": 900, "y": 200},
        {"frame": 3, "pointer": "held", "id": 1, "x": 700, "y": 250},
        {"frame": 4, "pointer": "up", "x": 110, "y": 200},
        {"frame": 5, "pointer": "up", "id": 1, "x": 700, "y": 250}
    ]})", "pinch.json");
    engine.addSystem(replay);
    const Input& in = input();
    frame();
    EXPECT_EQ(in.pointersHeld(), 0);
    frame();
    EXPECT_TRUE(in.pointerWentDown(0));
    EXPECT_TRUE(in.pointerWentDown(1));
    EXPECT_EQ(in.pointersHeld(), 2);
    EXPECT_EQ(in.pointerPosition(), (Vec2{100, 200}));
    EXPECT_EQ(in.pointerPosition(1), (Vec2{900, 200}));
    frame();
    // pointerWentDown() holds only for the frame of the press, though pointer 1 is still down
    // here.
    EXPECT_FALSE(in.pointerWentDown(1));
    EXPECT_EQ(in.pointerPosition(1), (Vec2{700, 250}));
    EXPECT_EQ(in.pointerPosition(0), (Vec2{100, 200})) << "moving pointer 1 leaves pointer 0 where it was";
    frame();
    EXPECT_TRUE(in.pointerWentUp());
    EXPECT_FALSE(in.pointerWentUp(1));
    EXPECT_TRUE(in.pointerHeld(1));
    frame();
    EXPECT_TRUE(in.pointerWentUp(1));
    EXPECT_EQ(in.pointersHeld(), 0);
    // The replay is a local and the engine belongs to the fixture, so it is taken out before it
    // goes out of scope. The checks above are all EXPECTs, so a failed one cannot return early and
    // skip this.
    engine.removeSystem(replay);
}

TEST_F(ReplayInput, WheelRightButtonKeysAndAxesReachTheInput) {
    Replay replay = Replay::fromText(R"({"events": [
        {"frame": 1, "wheel": 2}, {"frame": 1, "wheel": -0.5},
        {"frame": 1, "button": "right", "action": "down", "x": 30, "y": 40},
        {"frame": 2, "button": "right", "action": "up", "x": 35, "y": 40},
        {"frame": 2, "key": "Space", "action": "down"},
        {"frame": 2, "axis": "Horizontal", "value": -1},
        {"frame": 3, "axis": "Horizontal", "value": null},
        {"frame": 3, "pad": "A", "action": "down"}
    ]})", "mouse.json");
    engine.addSystem(replay);
    const Input& in = input();
    frame();
    // Wheel steps of one frame add up: 2 + -0.5 = 1.5.
    EXPECT_FLOAT_EQ(in.wheel(), 1.5f);
    EXPECT_TRUE(in.rightButtonWentDown());
    EXPECT_FALSE(in.pointerHeld()) << "the right button is not pointer 0";
    // A right-button event still moves pointer 0's position, though it does not press it.
    EXPECT_EQ(in.pointerPosition(), (Vec2{30, 40}));
    frame();
    // The wheel is a per-frame amount: without a wheel event it reads 0, not the earlier 1.5.
    EXPECT_EQ(in.wheel(), 0);
    EXPECT_TRUE(in.rightButtonWentUp());
    EXPECT_TRUE(in.keyWentDown(Key::Space));
    EXPECT_EQ(in.axisRaw("Horizontal"), -1);
    frame();
    EXPECT_EQ(in.axisRaw("Horizontal"), 0) << "null hands the axis back to the keys";
    EXPECT_TRUE(in.padButtonWentDown(PadButton::A));
    EXPECT_TRUE(in.keyHeld(Key::Space)) << "A stands in for the jump key";
    engine.removeSystem(replay);
}

TEST(ReplayFile, WrittenFileReadsBackAsTheSameStartAndEvents) {
    // The seed is the largest 64-bit unsigned value, which a detour through double would round,
    // and one string setting holds a quote that must be escaped on writing.
    const std::string original = R"({"scene": "Demo", "window": [1024, 600], "dt": 0.02, "seed": 18446744073709551615,
        "frames": 30, "settings": {"coins": {"type": "int", "value": 7}, "volume": {"type": "float", "value": 0.1},
        "name": {"type": "string", "value": "x\"y"}}, "ads": "none", "stateHash": "00ff00ff00ff00ff",
        "events": [
        {"frame": 1, "pointer": "move", "x": 5, "y": 6},
        {"frame": 2, "pointer": "down", "id": 3, "x": 10.25, "y": 20},
        {"frame": 3, "pointer": "held", "id": 3, "x": 11, "y": 21},
        {"frame": 4, "pointer": "up", "id": 3, "x": 11, "y": 21},
        {"frame": 4, "button": "right", "action": "down", "x": 1, "y": 2},
        {"frame": 5, "screen": [546, 972]},
        {"frame": 5, "wheel": -3},
        {"frame": 6, "key": "F11", "action": "up"},
        {"frame": 7, "axis": "Vertical", "value": 0.5},
        {"frame": 8, "axis": "Vertical", "value": null},
        {"frame": 9, "pad": "DpadLeft", "action": "down"},
        {"frame": 9, "pad": "Start", "action": "up"}
    ]})";
    const Replay a = Replay::fromText(original, "a.json");
    const std::string written = a.toText();
    const Replay b = Replay::fromText(written, "b.json");
    // Two writings are compared, not the original, whose spacing and number forms differ (5
    // becomes 5.0). The literals below catch what this cannot: a field lost in the first reading
    // would be missing from both writings.
    EXPECT_EQ(b.toText(), written);

    const ReplayStart& s = b.start();
    EXPECT_EQ(s.scene, "Demo");
    EXPECT_EQ(s.windowWidth, 1024);
    EXPECT_EQ(s.windowHeight, 600);
    EXPECT_EQ(s.dt, 0.02f);
    EXPECT_EQ(s.seed, 18446744073709551615ull);
    EXPECT_EQ(s.frames, 30);
    EXPECT_EQ(s.ads, "none");
    EXPECT_EQ(s.stateHash, "00ff00ff00ff00ff");
    ASSERT_TRUE(s.settings);
    ASSERT_EQ(s.settings->size(), 3u);
    // Settings come out ordered by name, not as the file lists them: coins, name, volume. That
    // puts volume at index 2 though it was given second.
    EXPECT_EQ(std::get<std::int32_t>((*s.settings)[0].value), 7);
    EXPECT_EQ(std::get<float>((*s.settings)[2].value), 0.1f) << "a float keeps its exact value";
    EXPECT_EQ(std::get<std::string>((*s.settings)[1].value), "x\"y");

    ASSERT_EQ(b.events().size(), a.events().size());
    for (size_t i = 0; i < a.events().size(); ++i) {
        const ReplayEvent &x = a.events()[i], &y = b.events()[i];
        EXPECT_EQ(x.frame, y.frame) << i;
        EXPECT_EQ(x.input.kind, y.input.kind) << i;
        EXPECT_EQ(x.input.pointer, y.input.pointer) << i;
        EXPECT_EQ(x.input.position, y.input.position) << i;
        EXPECT_EQ(x.input.key, y.input.key) << i;
        EXPECT_EQ(x.input.axis, y.input.axis) << i;
        EXPECT_EQ(x.input.padButton, y.input.padButton) << i;
        // NaN is unequal to itself, so a value that is NaN on both sides needs the second test to
        // count as equal.
        EXPECT_TRUE(x.input.value == y.input.value || (std::isnan(x.input.value) && std::isnan(y.input.value))) << i;
    }
    ASSERT_EQ(b.screens().size(), 1u);
    EXPECT_EQ(b.screens()[0].frame, 5);
    EXPECT_EQ(b.screens()[0].width, 546);
    EXPECT_EQ(b.screens()[0].height, 972);
    ASSERT_NE(b.screenAt(5), nullptr);
    // Frame 4 has no change of its own and gives null, so a caller has to test the pointer before
    // reading a size.
    EXPECT_EQ(b.screenAt(4), nullptr);
    EXPECT_EQ(b.lastFrame(), 9);
    // A screen change is written before the input of its frame, as a playback applies it.
    EXPECT_LT(written.find(R"({"frame":5,"screen":[546,972]})"), written.find(R"({"frame":5,"wheel")")) << written;
    // A move is written as "held" while its pointer is pressed and "move" while it hovers.
    EXPECT_NE(written.find(R"({"frame":1,"pointer":"move","x":5.0,"y":6.0})"), std::string::npos) << written;
    // These searches also fix the written form: key order, no spaces, coordinates with ".0", and
    // an id for pointer 3 but none for pointer 0.
    EXPECT_NE(written.find(R"({"frame":3,"pointer":"held","id":3,"x":11.0,"y":21.0})"), std::string::npos) << written;
}

TEST(ReplayFile, FilesWithoutAStartOrIdsStillPlay) {
    const Replay r = Replay::fromFile(test::fixture("replays/menu_map3.json"));
    // What the file leaves out stays empty, so absent can be told from given; a missing pointer
    // id, in contrast, reads as 0.
    EXPECT_FALSE(r.start().scene);
    EXPECT_FALSE(r.start().frames);
    ASSERT_EQ(r.events().size(), 4u);
    EXPECT_EQ(r.events()[0].input.pointer, 0);
    EXPECT_EQ(r.lastFrame(), 7);
}

TEST(ReplayFile, AMalformedFileNamesThePointerAndTheFault) {
    // Each pair holds a text and the start of its message: a JSON pointer to the fault, then the
    // fault. A missing field is named at the path it would have had. The number cases hit
    // different limits: 1e400 is too big for a double, -1e39 fits a double but exceeds a float's
    // roughly 3.4e38, and frame 18446744073709551615 does not fit a signed 64-bit integer. The
    // trailing comma is reported at /events/2, the third element that never comes.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"events": [{"frame": 1, "pointer": "down", "id": 10, "x": 0, "y": 0}]})", "/events/0/id: pointer id runs from 0 to 9"},
        {R"({"events": [{"frame": 1, "pointer": "down", "id": -1, "x": 0, "y": 0}]})", "/events/0/id: pointer id runs from 0 to 9"},
        {R"({"events": [{"frame": 1, "pointer": "down", "id": 0.5, "x": 0, "y": 0}]})", "/events/0/id: expected a whole number"},
        {R"({"events": [{"frame": 1, "pointer": "wiggle", "x": 0, "y": 0}]})", "/events/0/pointer: pointer is"},
        {R"({"events": [{"frame": 1, "button": "left", "action": "down", "x": 0, "y": 0}]})", "/events/0/button: button is \"right\""},
        {R"({"events": [{"frame": 1, "button": "right", "action": "down"}]})", "/events/0/x: missing pointer position"},
        {R"({"events": [{"frame": 1, "wheel": "up"}]})", "/events/0/wheel: expected a number"},
        {R"({"events": [{"frame": 0, "wheel": 1}]})", "/events/0/frame: frames count from 1"},
        {R"({"events": [{"frame": 1, "key": "Q", "action": "tap"}]})", "/events/0/action: action is \"down\" or \"up\""},
        {R"({"events": [{"frame": 1}]})", "/events/0: expected a \"pointer\""},
        {R"({"window": [1280], "events": []})", "/window: expected [width, height]"},
        {R"({"events": [{"frame": 2, "screen": [10, 600]}]})", "/events/0/screen: window sides run from 16"},
        {R"({"events": [{"screen": [800, 600]}]})", "/events/0/frame: missing frame"},
        {R"({"window": [8, 8], "events": []})", "/window: window sides run from 16"},
        {R"({"dt": 0, "events": []})", "/dt: dt is a frame time"},
        {R"({"seed": -3, "events": []})", "/seed: expected a whole number >= 0"},
        {R"({"frames": -1, "events": []})", "/frames: expected a whole number >= 0"},
        {R"({"scene": "", "events": []})", "/scene: expected a scene name"},
        {R"({"settings": {"coins": {"type": "bool", "value": true}}, "events": []})", "/settings/coins/type: type is"},
        {R"({"settings": {"coins": {"type": "int", "value": "7"}}, "events": []})", "/settings/coins/value: expected a whole number"},
        {R"({"ads": "always", "events": []})", "/ads: ads is \"none\" or \"simulated\""},
        {R"({"events": [{"frame": 1, "pointer": "down", "x": 1e400, "y": 0}]})", "/events/0/x: number overflow parsing '1e400'"},
        {R"({"events": [{"frame": 1, "pointer": "down", "x": 0, "y": -1e39}]})", "/events/0/y: number out of range"},
        {R"({"events": [{"frame": 18446744073709551615, "wheel": 1}]})", "/events/0/frame: integer out of range"},
        {R"({"events": [{"frame": 1, "key": "Q\u0000", "action": "down"}]})", "/events/0/key: unknown key \"Q\\x00\""},
        {R"({"events": {"frame": 1}})", "/events: expected an array of events"},
        {R"([{"frame": 1, "wheel": 1}])", "/: expected {\"events\": [...]}"},
        {R"({"seed": 1e400, "events": []})", "/seed: number overflow"},
        {R"({"events": [{"frame": 1, "wheel": 1}, {"frame": 2, "wheel": 1},]})", "/events/2: parse error"},
    };
    for (auto [text, expected] : cases) {
        try {
            (void)Replay::fromText(text, "bad.json");
            // Noted without leaving the loop, so one accepted file does not hide the cases after
            // it. Only LoadError is caught; another exception type fails the test.
            ADD_FAILURE() << "accepted: " << text;
        } catch (const LoadError& e) {
            EXPECT_NE(std::string(e.what()).find(std::string("bad.json: ") + expected), std::string::npos)
                << text << "\n" << e.what();
        }
    }
}

TEST(ReplayRecorder, StoresEventsUnderTheirFrameAndKeepsOnlyTheLastMoveOfAFrame) {
    input().reset();
    test::TempDir dir;
    const std::string file = dir.file("rec.json");
    ReplayStart start;
    start.scene = "Demo";
    start.dt = 0.02f;
    Recorder recorder;
    std::string error;
    ASSERT_TRUE(recorder.begin(file, start, error)) << error;
    Input& in = input();
    // A move replaces the event before it only if that is a move of the same pointer in the same
    // frame. So (2,2) takes the place of (1,1), (4,4) starts afresh after the press, and (6,6) is
    // kept beside (4,4) because pointer 1's move stands between them. Likewise (7,7) does not
    // replace (6,6), as its frame is new.
    recorder.beginFrame(1);
    in.pointerMove({1, 1});
    in.pointerMove({2, 2});
    in.pointerPress({3, 3});
    in.pointerMove({4, 4});
    in.pointerMove({4, 4});  // no change: nothing to store
    in.pointerMove({5, 5}, 1);
    in.pointerMove({6, 6});
    recorder.beginFrame(2);
    in.pointerMove({7, 7});
    in.keyPress(Key::A);
    in.wheelScroll(1);
    // The frame count and state hash are handed over only here, yet they are read back below as
    // part of the file's start.
    ASSERT_TRUE(recorder.finish(2, "abc", error)) << error;
    in.keyPress(Key::B);  // after finishing: not recorded

    const Replay r = Replay::fromFile(file);
    EXPECT_EQ(r.start().scene, "Demo");
    EXPECT_EQ(r.start().frames, 2);
    EXPECT_EQ(r.start().stateHash, "abc");
    using K = InputEvent::Kind;
    // Key and wheel events read back with pointer 0 at (0,0), although the pointer itself was last
    // moved to (7,7).
    const std::vector<std::tuple<long long, K, int, Vec2>> expected = {
        {1, K::PointerMove, 0, {2, 2}}, {1, K::PointerDown, 0, {3, 3}}, {1, K::PointerMove, 0, {4, 4}},
        {1, K::PointerMove, 1, {5, 5}}, {1, K::PointerMove, 0, {6, 6}}, {2, K::PointerMove, 0, {7, 7}},
        {2, K::KeyDown, 0, {0, 0}},     {2, K::Wheel, 0, {0, 0}},
    };
    ASSERT_EQ(r.events().size(), expected.size()) << r.toText();
    for (size_t i = 0; i < expected.size(); ++i) {
        const auto& [frame, kind, id, at] = expected[i];
        EXPECT_EQ(r.events()[i].frame, frame) << i;
        EXPECT_EQ(r.events()[i].input.kind, kind) << i;
        EXPECT_EQ(r.events()[i].input.pointer, id) << i;
        EXPECT_EQ(r.events()[i].input.position, at) << i;
    }
    // Pointer 0 and the keys A and B are still down here and would carry into later tests.
    input().reset();
}

}  // namespace
