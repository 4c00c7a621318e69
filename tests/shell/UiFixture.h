// The shell fixture plus the presentation systems a menu needs: a headless renderer, the UI
// system and scripted input (presses and keys per frame, as a replay gives them).
#pragma once

#include <functional>
#include <map>

#include "shell/ShellFixture.h"
#include "platform/core/EngineSystem.h"
#include "platform/input/Input.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/RenderTypes.h"
#include "platform/services/AppServices.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiTypes.h"

namespace sy::test {

// Feeds the input state at the start of each frame's input step, before the UI reads it.
struct ScriptedInput : EngineSystem {
    std::map<long long, std::vector<std::function<void(Input&)>>> byFrame;
    void onInput(Engine& e) override {
        input().beginFrame();
        auto it = byFrame.find(e.clock().frameCount);
        if (it != byFrame.end())
            for (auto& f : it->second) f(input());
        input().updateAxes(e.clock().unscaledDeltaTime);
    }
};

struct UiFixture : ShellFixture {
    ScriptedInput scripted;
    std::unique_ptr<RenderSystem> render;
    std::unique_ptr<UiSystem> ui;
    // Tests that do not look at pixels skip drawing (the UI still lays out for hit tests).
    bool withRenderer = true;

    void SetUp() override {
        ShellFixture::SetUp();
        registerRenderTypes();
        registerUiTypes();
        input().reset();
        appServices().setScreenSize(1280, 720);
        appServices().setOrientation(ScreenOrientation::LandscapeLeft);
        if (withRenderer) render = std::make_unique<RenderSystem>(std::make_unique<HeadlessBackend>(1280, 720));
        ui = std::make_unique<UiSystem>(render.get());
        engine->addSystem(scripted);
        engine->addSystem(*ui);
        if (render) engine->addSystem(*render);
    }
    void TearDown() override {
        engine.reset();
        ui.reset();
        render.reset();
        input().reset();
        ShellFixture::TearDown();
    }

    // The active scene's object at a path; a test that names a missing one fails (and gets the
    // scene's first root to carry on with).
    SceneObject& at(const std::string& path) {
        SceneObject* o = scene().find(path);
        if (!o) ADD_FAILURE() << "no " << path;
        return o ? *o : scene().root(0)->root();
    }

    // A tap (press in one frame, release in the next) at the centre of a laid-out UI object,
    // starting at the next frame; runs the frames and one more for the click's effects.
    void tap(const SceneObject& target) {
        frames(1);  // lay out
        const UiRect* rect = target.get<UiRect>();
        ASSERT_NE(rect, nullptr) << target.path();
        Vec2 c[4];
        rect->screenCorners(c);
        const Vec2 centre = (c[0] + c[2]) * 0.5f;
        tapAt(centre);
    }
    void tapAt(Vec2 pixels) {
        const long long next = engine->clock().frameCount + 1;
        scripted.byFrame[next].push_back([pixels](Input& in) { in.pointerPress(pixels); });
        scripted.byFrame[next + 1].push_back([pixels](Input& in) { in.pointerRelease(pixels); });
        frames(3);
    }
    void pressKey(Key k) {
        const long long next = engine->clock().frameCount + 1;
        scripted.byFrame[next].push_back([k](Input& in) { in.keyPress(k); });
        scripted.byFrame[next + 1].push_back([k](Input& in) { in.keyRelease(k); });
    }
};

}  // namespace sy::test
