/*
 * Checks how pointer input becomes UI events: button clicks, button colours, slider values and,
 * from a JSON scene, the calls wired to a button. Most tests share the UiWorld fixture, whose
 * helpers move a pointer in screen pixels and run frames, and a UiProbe that records the calls it
 * receives. Clicks are dispatched after the frame's updates, so a behaviour sees their effect a
 * frame later. The scene file test builds its own engine and UI system, and therefore sets up and
 * clears the shared input itself.
 */
#include <filesystem>
#include <fstream>

#include "UiTestSupport.h"
#include "platform/core/Assets.h"
#include "platform/core/Scene.h"

namespace sy::test {
namespace {

using UiEvents = UiWorld;

// Records, in its update, what it sees of the probe and of the pointer in the same frame.
struct FrameWatcher : Behaviour {
    UiProbe* probe = nullptr;
    std::vector<int> hitsSeen;
    int pressesSeen = 0;
    void onUpdate() override {
        hitsSeen.push_back(probe->hits);
        if (input().pointerWentDown()) ++pressesSeen;
    }
};

// The watcher's list has one entry for each of three frames: start, press and release. Its last
// entry is still 0 although the probe then holds 1, which is what proves the order of update and
// click.
TEST_F(UiEvents, ClickFiresAfterUpdatesAndTheGameStillSeesThePress) {
    UiProbe& p = probe();
    Button& play = button("Play", *canvasObject, {0, 0}, p);
    auto& watcher = engine.createObject("Watcher").add<FrameWatcher>();
    watcher.probe = &p;
    engine.frame(0.016f);  // watcher starts

    pressAt({640, 360});
    EXPECT_EQ(ui.pressedButton(), &play);
    EXPECT_TRUE(play.pressedLook());
    EXPECT_EQ(p.hits, 0);  // a press alone is no click
    releaseAt({640, 360});
    EXPECT_EQ(p.hits, 1);
    EXPECT_FALSE(play.pressedLook());
    // In the release frame the update ran before the click fired.
    EXPECT_EQ(watcher.hitsSeen, (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(watcher.pressesSeen, 1);  // the UI did not swallow the press

    tapAt({700, 380});  // press and release in one frame is a click too
    // Both edges follow a single beginFrame, so one engine frame has to turn them into a click.
    // With the first click and the tap above, that makes three.
    input().beginFrame();
    input().pointerPress({700, 380});
    input().pointerRelease({700, 380});
    engine.frame(0.016f);
    EXPECT_EQ(p.hits, 3);
}

// Both buttons report to the same probe, so a count of 0 rules out a click on either. The count
// runs through the whole test, and the final 1 shows that nothing before the last tap got through.
TEST_F(UiEvents, ClicksNeedPressAndReleaseOnTheSameInteractableButton) {
    UiProbe& p = probe();
    Button& a = button("A", *canvasObject, {0, 0}, p);
    button("B", *canvasObject, {0, -100}, p);

    // Sliding off drops only the pressed look; the button stays the pressed one, so coming back
    // restores it.
    pressAt({640, 360});  // slide off before releasing
    dragTo({900, 600});
    EXPECT_FALSE(a.pressedLook());
    dragTo({640, 360});
    EXPECT_TRUE(a.pressedLook());
    dragTo({640, 260});
    releaseAt({640, 260});  // released on B, pressed on A
    pressAt({900, 600});
    releaseAt({640, 360});  // pressed outside, released on A
    EXPECT_EQ(p.hits, 0);

    a.interactable = false;  // an inactive button ignores clicks
    tapAt({640, 360});
    EXPECT_EQ(p.hits, 0);
    EXPECT_EQ(ui.pressedButton(), nullptr);
    // click() called from code obeys interactable as well, not just the pointer path.
    a.click();
    EXPECT_EQ(p.hits, 0);

    a.interactable = true;  // turned off between press and release
    pressAt({640, 360});
    // The press was accepted while the button was on, so interactable has to be checked again at
    // release.
    a.interactable = false;
    releaseAt({640, 360});
    EXPECT_EQ(p.hits, 0);

    a.interactable = true;
    a.object().setActive(false);  // a hidden button catches nothing
    tapAt({640, 360});
    EXPECT_EQ(p.hits, 0);
    a.object().setActive(true);
    tapAt({640, 360});
    EXPECT_EQ(p.hits, 1);
}

TEST_F(UiEvents, ButtonLooksDimmedWhenNotInteractableAndPressedWhileHeld) {
    UiProbe& p = probe();
    Button& b = button("B", *canvasObject, {0, 0}, p);
    EXPECT_EQ(b.stateColor(), b.normalColor);
    pressAt({640, 360});
    EXPECT_EQ(b.stateColor(), b.pressedColor);
    releaseAt({640, 360});
    b.interactable = false;
    EXPECT_EQ(b.stateColor(), b.disabledColor);
    EXPECT_LT(b.disabledColor.a, 1.0f);
}

TEST_F(UiEvents, SliderFollowsThePointerAndReportsItsValue) {
    UiProbe& p = probe();
    // 340 x 40 centred: the handle's centre travels 300 units, x 490 .. 790.
    SceneObject& o = rect("Slider", *canvasObject, {0.5f, 0.5f}, {0.5f, 0.5f}, {340, 40});
    Slider& s = o.add<Slider>();
    s.minValue = -10;
    s.maxValue = 10;
    s.onValueChanged.add(p, "Value");
    // With dynamicArg the call passes on the slider's current value, which is how the probe comes
    // to record 5, 10 and -10.
    s.onValueChanged.calls.back().dynamicArg = true;

    pressAt({640, 360});  // the middle is 0: no change, no event
    EXPECT_EQ(ui.draggedSlider(), &s);
    EXPECT_TRUE(p.values.empty());
    // The value is -10 + 20 * (x - 490) / 300, so x = 715 gives -10 + 15 = 5.
    dragTo({715, 360});
    EXPECT_FLOAT_EQ(s.value, 5);
    dragTo({2000, 360});  // beyond the end clamps
    // The release also moves the handle: x = 400 is left of the travel and clamps to -10. The
    // pointer is below the 40-unit-high slider by then, which does not matter once the drag has
    // begun.
    releaseAt({400, 300});
    EXPECT_EQ(p.values, (std::vector<float>{5, 10, -10}));
    dragTo({640, 360});  // after the release nothing follows
    EXPECT_FLOAT_EQ(s.value, -10);

    s.wholeNumbers = true;
    tapAt({643, 360});  // 0.2 rounds to 0
    EXPECT_FLOAT_EQ(s.value, 0);

    s.setValue(3);  // from code: at once
    EXPECT_FLOAT_EQ(p.values.back(), 3);
    // The value becomes 4 but no call goes out, so the probe's last entry is still 3.
    s.setValueWithoutNotify(4);
    EXPECT_FLOAT_EQ(p.values.back(), 3);
    s.setValue(99);
    EXPECT_FLOAT_EQ(s.value, 10);

    s.interactable = false;
    const size_t before = p.values.size();
    // On an interactable slider this tap at the left end would set -10; here neither the value nor
    // the event list changes.
    tapAt({490, 360});
    EXPECT_EQ(p.values.size(), before);
    EXPECT_FLOAT_EQ(s.value, 10);
}

TEST_F(UiEvents, ImageFillAmountStaysInRange) {
    SceneObject& o = rect("Bar", *canvasObject, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 20});
    UiImage& img = o.add<UiImage>();
    // NaN needs its own handling: it compares false with both bounds, so an ordinary clamp would
    // let it through.
    for (auto [in, out] : {std::pair{0.5f, 0.5f}, {1.5f, 1.0f}, {-2.0f, 0.0f}, {std::nanf(""), 0.0f}}) {
        img.setFillAmount(in);
        EXPECT_FLOAT_EQ(img.fillAmount, out);
    }
}

TEST(UiSceneFile, ButtonInASceneFileChangesALabelAndHidesAPanel) {
    // The type names in the JSON, such as "Button" and "UiRect", can only be resolved once these
    // types are registered.
    registerUiTypes();
    // The process id keeps test runs going on at the same time out of each other's directory.
    const auto dir = std::filesystem::temp_directory_path() / ("sy-ui-scene-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "scenes");
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before Assets reads it. Only Go lies under the click at the centre: Tip is 200 units higher
    // and Label runs along the top edge.
    std::ofstream(dir / "scenes" / "Menu.json") << R"({"objects": [
      {"name": "Canvas", "components": [{"type": "Canvas", "referenceResolution": [1280, 720]}],
       "children": [
        {"name": "Label", "components": [
          {"type": "UiRect", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "size": [0, 80]},
          {"type": "Text", "text": "Ready", "font": "SansBold", "alignment": "UpperCenter"}]},
        {"name": "Tip", "components": [{"type": "UiRect", "size": [300, 100], "offset": [0, 200]},
                                       {"type": "Image", "fillMethod": "Radial", "fillAmount": 0.5}]},
        {"name": "Go", "components": [
          {"type": "UiRect", "size": [240, 72]},
          {"type": "Image", "color": "#3fa34dff", "cornerRadius": 18},
          {"type": "Button", "onClick": [
            {"target": {"ref": "Canvas/Label"}, "type": "Text", "op": "SetText", "arg": "Clicked"},
            {"target": {"ref": "Canvas/Tip"}, "type": "UiRect", "op": "Hide"}]}]}]}]})";
    Assets assets(dir);
    std::string error;
    auto scene = assets.buildScene("Menu", 0, error);
    ASSERT_TRUE(scene) << error;
    Engine engine;
    UiSystem ui;
    engine.addSystem(ui);
    appServices().setScreenSize(1280, 720);
    input().reset();
    engine.replaceScene(std::move(scene));
    // The scene has been moved into the engine, so its objects are looked up there.
    SceneObject* label = engine.findByName("Canvas")->findChild("Label");
    SceneObject* tip = engine.findByName("Canvas")->findChild("Tip");
    ASSERT_TRUE(label && tip);
    EXPECT_EQ(label->get<UiText>()->font, UiFont::SansBold);
    EXPECT_EQ(tip->get<UiImage>()->fillMethod, FillMethod::Radial);

    input().beginFrame();
    input().pointerPress({640, 360});
    engine.frame(0.016f);
    input().beginFrame();
    input().pointerRelease({640, 360});
    engine.frame(0.016f);
    // One click runs both onClick entries: the first changes the label's text, the second
    // deactivates Tip's whole object.
    EXPECT_EQ(label->get<UiText>()->text, "Clicked");
    EXPECT_FALSE(tip->activeSelf());
    // ui is declared after engine and so destroyed before it; taking it out first keeps the engine
    // from holding a system that is gone.
    engine.removeSystem(ui);
    input().reset();
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace sy::test
