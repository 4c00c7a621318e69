/*
 * Plays pointer presses on hold buttons and compares the down, up and exit moments they report
 * with an expected string. Each trigger's three lists call a log component by operation name, and
 * the log appends a word per call, so both order and count show in one text. Tests feed the input,
 * run a frame and then read the log or ask the UI system what is held. The last test builds the
 * same wiring from a scene file.
 */
#include <filesystem>
#include <fstream>

#include "UiTestSupport.h"
#include "platform/core/Assets.h"
#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"
#include "platform/ui/EventTrigger.h"

namespace sy::test {
namespace {

// Writes each moment it is told of into one log, so the order of the lists shows.
struct MomentLog : Behaviour {
    // Every word ends in a space, so a press and release on the button reads "down up ".
    std::string seen;
    static void reflect(TypeBuilder<MomentLog>& t) {
        // The lists name their operations as text, so these names must match the ones given to the
        // triggers and in the scene file.
        t.op("Down", &MomentLog::Down).op("Up", &MomentLog::Up).op("Exit", &MomentLog::Exit);
    }
    void Down() { seen += "down "; }
    void Up() { seen += "up "; }
    void Exit() { seen += "exit "; }
};

struct EventTriggers : UiWorld {
    MomentLog* log = nullptr;

    void SetUp() override {
        UiWorld::SetUp();
        // Registered before a trigger is wired, since the lists refer to the component's
        // operations through its type.
        registerType<MomentLog>("TriggerMomentLog");
        log = &engine.createObject("Log").add<MomentLog>();
    }
    // A centred 200 x 64 hold button with its three lists wired to the log.
    EventTrigger& holdButton(const std::string& name, Vec2 offset = {0, 0}) {
        SceneObject& o = rect(name, *canvasObject, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 64}, offset);
        o.add<UiImage>();
        auto& t = o.add<EventTrigger>();
        t.onDown.add(*log, "Down");
        t.onUp.add(*log, "Up");
        t.onExit.add(*log, "Exit");
        return t;
    }
};

// The centre of the 1280 x 720 canvas. A centred button of 200 x 64 covers y from 328 to 392, so
// this point is on it and kOff, at y 600, is not.
constexpr Vec2 kOn{640, 360};
constexpr Vec2 kOff{640, 600};

enum class Step { Press, Move, Release, Tap };

// Plays the steps in order. A tap feeds both events before a single engine frame, which a press
// followed by a release through the helpers does not do.
void play(EventTriggers& w, const std::vector<std::pair<Step, Vec2>>& steps) {
    for (auto [step, at] : steps) {
        switch (step) {
            case Step::Press: w.pressAt(at); break;
            case Step::Move: w.dragTo(at); break;
            case Step::Release: w.releaseAt(at); break;
            case Step::Tap:  // down and up in one frame
                input().beginFrame();
                input().pointerPress(at);
                input().pointerRelease(at);
                w.engine.frame(0.016f);
                break;
        }
    }
}

TEST_F(EventTriggers, DownUpAndExitComeInTheOrderOfThePress) {
    holdButton("Walk");
    struct Case {
        const char* what;
        std::vector<std::pair<Step, Vec2>> steps;
        const char* seen;
    };
    // A press must begin on the button to count, and each hold ends in one up or one exit, never
    // both. A release away from the button gives exit even without a move before it.
    const Case cases[] = {
        {"held and released on it", {{Step::Press, kOn}, {Step::Move, kOn}, {Step::Release, kOn}}, "down up "},
        {"pressed and released in one frame", {{Step::Tap, kOn}}, "down up "},
        {"slid off: exit ends the hold, no up on coming back",
         {{Step::Press, kOn}, {Step::Move, kOff}, {Step::Move, kOn}, {Step::Release, kOn}}, "down exit "},
        {"released elsewhere", {{Step::Press, kOn}, {Step::Release, kOff}}, "down exit "},
        {"pressed elsewhere, slid onto it", {{Step::Press, kOff}, {Step::Move, kOn}, {Step::Release, kOn}}, ""},
        {"two holds", {{Step::Press, kOn}, {Step::Release, kOn}, {Step::Press, kOn}, {Step::Release, kOff}},
         "down up down exit "},
    };
    for (const Case& c : cases) {
        log->seen.clear();
        play(*this, c.steps);
        EXPECT_EQ(log->seen, c.seen) << c.what;
        // Nothing may stay held, or the next case would start in the middle of a press.
        EXPECT_EQ(ui.heldTrigger(), nullptr) << c.what;
    }
}

// Records in its update whether the trigger's down has fired yet.
struct DownWatcher : Behaviour {
    MomentLog* log = nullptr;
    std::vector<std::string> seenInUpdate;
    // Copies the log as it stands during the update, before the lists of the same frame have
    // fired.
    void onUpdate() override { seenInUpdate.push_back(log->seen); }
};

TEST_F(EventTriggers, ListsFireAfterTheUpdatesOfTheFrame) {
    EventTrigger& t = holdButton("Drive");
    auto& watcher = engine.createObject("Watcher").add<DownWatcher>();
    watcher.log = log;
    engine.frame(0.016f);
    pressAt(kOn);
    EXPECT_TRUE(t.held());
    EXPECT_EQ(ui.heldTrigger(), &t);
    releaseAt(kOn);
    EXPECT_FALSE(t.held());
    // One entry for each of three frames: idle, press and release. The press frame still sees an
    // empty log because down fires after the updates, and the release frame sees down but not yet
    // up.
    EXPECT_EQ(watcher.seenInUpdate, (std::vector<std::string>{"", "", "down "}));
    EXPECT_EQ(log->seen, "down up ");
}

TEST_F(EventTriggers, AnElementAboveTakesThePress) {
    EventTrigger& t = holdButton("Walk");
    // A plain image drawn over the lower half: presses there meet the image first and go nowhere.
    rect("Cover", *canvasObject, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 32}, {0, -16}).add<UiImage>();
    // The cover spans y from 328 to 360, so 350 lies on it although the button is underneath.
    play(*this, {{Step::Press, {640, 350}}, {Step::Release, {640, 350}}});
    EXPECT_EQ(log->seen, "");
    // At y 380 the button is uncovered and takes the press; moving to 350 stays inside its
    // rectangle but still counts as leaving.
    play(*this, {{Step::Press, {640, 380}}, {Step::Move, {640, 350}}});  // sliding under the cover leaves it
    EXPECT_EQ(log->seen, "down exit ");
    // Ends the press that was left down, so the next part starts with no pointer held.
    releaseAt({640, 350});

    // A button inside the trigger is the first thing a press on it meets.
    UiProbe& p = probe();
    log->seen.clear();
    button("Inner", t.object(), {0, 0}, p).object().get<UiRect>()->size = {40, 40};
    tapAt(kOn);
    // The inner button gets the click and the trigger around it hears nothing, not even a down.
    EXPECT_EQ(p.hits, 1);
    EXPECT_EQ(log->seen, "");
}

TEST_F(EventTriggers, ATriggerThatGoesOffWhileHeldIsLetGoSilently) {
    EventTrigger& t = holdButton("Walk");
    struct Case {
        const char* what;
        void (*off)(EventTrigger&);
        void (*on)(EventTrigger&);
    };
    // Three ways to stop a trigger from taking input, each with its way back, so one button serves
    // all cases.
    const Case cases[] = {
        {"object switched off", [](EventTrigger& x) { x.object().setActive(false); },
         [](EventTrigger& x) { x.object().setActive(true); }},
        {"trigger disabled", [](EventTrigger& x) { x.setEnabled(false); }, [](EventTrigger& x) { x.setEnabled(true); }},
        {"not interactable", [](EventTrigger& x) { x.interactable = false; },
         [](EventTrigger& x) { x.interactable = true; }},
    };
    for (const Case& c : cases) {
        log->seen.clear();
        pressAt(kOn);
        c.off(t);
        // Runs a frame with the pointer still on the button, in which the hold is dropped without
        // an up or an exit.
        dragTo(kOn);
        EXPECT_FALSE(t.held()) << c.what;
        c.on(t);
        dragTo(kOn);
        releaseAt(kOn);  // the same press, back on a live trigger: still let go
        // Switching the trigger on again does not revive the old press: only the first down is
        // logged, even though the release happens over the button.
        EXPECT_EQ(log->seen, "down ") << c.what;

        log->seen.clear();
        c.off(t);  // while off it takes no press at all
        tapAt(kOn);
        EXPECT_EQ(log->seen, "") << c.what;
        // Restored for the next case, which presses the same button.
        c.on(t);
    }

}

TEST_F(EventTriggers, EachFingerPressesOnItsOwn) {
    EventTrigger& walk = holdButton("Walk");
    UiProbe& p = probe();
    Button& jump = button("Jump", *canvasObject, {0, -200}, p);
    // The button is offset by -200 from the centre, and 360 - 200 gives y 160.
    const Vec2 onJump{640, 160};
    // Runs one frame with whatever the caller feeds, so several fingers can act in the same frame.
    auto step = [&](auto feed) {
        input().beginFrame();
        feed(input());
        engine.frame(0.016f);
    };

    // Finger 0 holds walk while finger 1 taps jump twice.
    step([&](Input& in) { in.pointerPress(kOn, 0); });
    for (int i = 0; i < 2; ++i) {
        step([&](Input& in) { in.pointerPress(onJump, 1); });
        // The button is tracked under finger 1, while finger 0 keeps its own hold on walk.
        EXPECT_EQ(ui.pressedButton(1), &jump);
        EXPECT_TRUE(jump.pressedLook());
        step([&](Input& in) { in.pointerRelease(onJump, 1); });
    }
    EXPECT_EQ(p.hits, 2);
    EXPECT_TRUE(walk.held());
    EXPECT_EQ(ui.heldTrigger(0), &walk);
    EXPECT_FALSE(jump.pressedLook());

    // Both fingers on walk: each press has its own moments, and walk is held while either is.
    step([&](Input& in) { in.pointerPress(kOn, 1); });
    step([&](Input& in) { in.pointerRelease(kOn, 0); });
    // Finger 0 has let go but finger 1 is still on it, so the trigger counts as held until that
    // one leaves too.
    EXPECT_TRUE(walk.held());
    step([&](Input& in) { in.pointerMove(kOff, 1); });
    EXPECT_FALSE(walk.held());
    step([&](Input& in) { in.pointerRelease(kOff, 1); });
    // The two downs come from fingers 0 and 1, the up from finger 0 letting go and the exit from
    // finger 1 sliding off. The release outside afterwards adds nothing.
    EXPECT_EQ(log->seen, "down down up exit ");

    // Two fingers on one button: sliding one off leaves it looking pressed; only the other clicks.
    step([&](Input& in) {
        in.pointerPress(onJump, 0);
        in.pointerPress(onJump, 1);
    });
    step([&](Input& in) { in.pointerMove(kOff, 1); });
    EXPECT_TRUE(jump.pressedLook());
    step([&](Input& in) {
        in.pointerRelease(onJump, 0);
        in.pointerRelease(kOff, 1);
    });
    // Two earlier taps plus the click of finger 0. Finger 1 was released off the button and does
    // not count.
    EXPECT_EQ(p.hits, 3);
    EXPECT_FALSE(jump.pressedLook());
}

TEST(EventTriggerSceneFile, ListsAreBoundFromTheSceneFile) {
    // Type names in the scene file are looked up while the scene is built, so registration has to
    // come first.
    registerUiTypes();
    registerType<MomentLog>("TriggerMomentLog");
    // The process id keeps test runs at the same time out of each other's folder.
    const auto dir = std::filesystem::temp_directory_path() / ("sy-trigger-scene-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "scenes");
    std::ofstream(dir / "scenes" / "Hold.json") << R"({"objects": [
      {"name": "Log", "components": [{"type": "TriggerMomentLog"}]},
      {"name": "Canvas", "components": [{"type": "Canvas", "referenceResolution": [1280, 720]}],
       "children": [
        {"name": "Gas", "components": [
          {"type": "UiRect", "size": [240, 72]},
          {"type": "Image"},
          {"type": "EventTrigger",
           "onDown": [{"target": {"ref": "Log"}, "type": "TriggerMomentLog", "op": "Down"}],
           "onUp": [{"target": {"ref": "Log"}, "type": "TriggerMomentLog", "op": "Up"}],
           "onExit": [{"target": {"ref": "Log"}, "type": "TriggerMomentLog", "op": "Exit"}]}]}]}]})";
    Assets assets(dir);
    std::string error;
    auto scene = assets.buildScene("Hold", 0, error);
    // Removed before the check on the scene, so a failed build leaves no folder behind.
    std::filesystem::remove_all(dir);
    ASSERT_TRUE(scene) << error;
    Engine engine;
    UiSystem ui;
    engine.addSystem(ui);
    // The same size as the canvas's reference resolution, so kOn and kOff apply without scaling.
    appServices().setScreenSize(1280, 720);
    // Clears pointer state that an earlier test may have left in the shared input.
    input().reset();
    engine.replaceScene(std::move(scene));
    auto* log = engine.findFirst<MomentLog>();
    ASSERT_TRUE(log);
    for (Vec2 at : {kOn, kOff}) {  // up over it, exit when released beside it
        input().beginFrame();
        input().pointerPress(kOn);
        engine.frame(0.016f);
        input().beginFrame();
        input().pointerRelease(at);
        engine.frame(0.016f);
    }
    // The first pass releases on the button and gives up, the second releases at kOff and gives
    // exit, so all three lists from the file are proved bound.
    EXPECT_EQ(log->seen, "down up down exit ");
    // The system is a local variable, so it leaves the engine before it is destroyed.
    engine.removeSystem(ui);
    input().reset();
}

}  // namespace
}  // namespace sy::test
