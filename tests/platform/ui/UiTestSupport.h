// A small UI world for the UI tests: an engine with the UI system, a 1280 x 720 screen, one
// screen canvas, and helpers to add rectangles and to press the pointer across frames.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/services/AppServices.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiText.h"
#include "platform/ui/UiTypes.h"

namespace sy::test {

// A behaviour whose bound operations record what they were called with.
struct UiProbe : Behaviour {
    int hits = 0;
    std::vector<float> values;
    static void reflect(TypeBuilder<UiProbe>& t);
    void Hit() { ++hits; }
    void Value(float v) { values.push_back(v); }
};
void registerUiProbe();

struct UiWorld : ::testing::Test {
    Engine engine;
    UiSystem ui;
    SceneObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;

    void SetUp() override {
        registerUiTypes();
        registerUiProbe();
        appServices().setScreenSize(1280, 720);
        input().reset();
        engine.addSystem(ui);
        canvasObject = &engine.createObject("Canvas");
        canvas = &canvasObject->add<Canvas>();
    }
    void TearDown() override {
        engine.removeSystem(ui);
        appServices().setScreenSize(1280, 720);
        input().reset();
    }

    // A child with a UiRect of the given anchors, size and offset.
    SceneObject& rect(const std::string& name, SceneObject& parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 size,
                      Vec2 offset = {0, 0}, Vec2 pivot = {0.5f, 0.5f}) {
        SceneObject& o = engine.createObject(name, &parent);
        auto& r = o.add<UiRect>();
        r.anchorMin = anchorMin;
        r.anchorMax = anchorMax;
        r.size = size;
        r.offset = offset;
        r.pivot = pivot;
        return o;
    }
    // A centred 200 x 64 button with a rounded image, wired to a probe's Hit.
    Button& button(const std::string& name, SceneObject& parent, Vec2 offset, UiProbe& probe) {
        SceneObject& o = rect(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 64}, offset);
        o.add<UiImage>().cornerRadius = 16;
        auto& b = o.add<Button>();
        b.onClick.add(probe, "Hit");
        return b;
    }
    UiProbe& probe() { return engine.createObject("Probe").add<UiProbe>(); }

    // One frame with the pointer going down at p (and, with releaseToo, up in the same frame).
    void pressAt(Vec2 p) {
        input().beginFrame();
        input().pointerPress(p);
        engine.frame(0.016f);
    }
    void dragTo(Vec2 p) {
        input().beginFrame();
        input().pointerMove(p);
        engine.frame(0.016f);
    }
    void releaseAt(Vec2 p) {
        input().beginFrame();
        input().pointerRelease(p);
        engine.frame(0.016f);
    }
    void tapAt(Vec2 p) {
        pressAt(p);
        releaseAt(p);
    }
    static void expectCorners(const UiRect& r, Vec2 min, Vec2 max) {
        Vec2 c[4];
        r.screenCorners(c);
        EXPECT_NEAR(c[0].x, min.x, 1e-3) << r.object().name();
        EXPECT_NEAR(c[0].y, min.y, 1e-3) << r.object().name();
        EXPECT_NEAR(c[2].x, max.x, 1e-3) << r.object().name();
        EXPECT_NEAR(c[2].y, max.y, 1e-3) << r.object().name();
    }
};

}  // namespace sy::test
