// A sandbox test world: an engine with the game's types registered, a physics world (gravity
// off unless a test wants it, so pushes read straight off the velocities), a main camera
// looking at the origin (1280 x 720 screen, orthographic size 5: 72 pixels per unit, the
// screen's centre on (0, 0)) and helpers to drive the primary pointer frame by frame.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/Game.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Camera.h"
#include "platform/services/Random.h"

namespace sy::test {

struct SandboxWorld : ::testing::Test {
    static constexpr float kPixelsPerUnit = 72;

    Engine engine;
    std::unique_ptr<PhysicsWorld> world;
    Camera* camera = nullptr;

    virtual Vec2 gravity() const { return {0, 0}; }

    void SetUp() override {
        registerAllTypes();
        engine.makeCurrent();
        random().seed(1234);
        input().reset();
        PhysicsSettings s;
        s.gravity = gravity();
        world = std::make_unique<PhysicsWorld>(s);
        world->makeCurrent();
        world->screenToWorld = [this](Vec2 px) -> std::optional<Vec2> {
            const Vec3 w = camera->screenToWorld({px.x, px.y, 0});
            return Vec2{w.x, w.y};
        };
        engine.addSystem(*world);
        SceneObject& cam = engine.createObject("Main Camera");
        cam.setTag("MainCamera");
        cam.setPosition({0, 0, -10});
        camera = &cam.add<Camera>();
        camera->orthographicSize = 5;
    }
    void TearDown() override {
        engine.unloadAll();
        engine.removeSystem(*world);
        input().reset();
    }

    // Screen pixel of a world point.
    static Vec2 px(Vec2 world) { return {640 + world.x * kPixelsPerUnit, 360 + world.y * kPixelsPerUnit}; }

    SceneObject& dormant(const std::string& name, SceneObject* parent = nullptr) {
        SceneObject& o = engine.createObject(name, parent);
        o.setActive(false);
        return o;
    }
    SceneObject& box(const std::string& name, Vec2 at, SceneObject* parent = nullptr, Vec2 size = {1, 1}) {
        SceneObject& o = engine.createObject(name, parent);
        o.setPosition({at.x, at.y, 0});
        o.add<RigidBody>();
        o.add<BoxCollider>().setSize(size);
        return o;
    }

    // One frame with the pointer going down, held at, or going up at a world point.
    void press(Vec2 at, float dt = 1.0f / 60) {
        input().beginFrame();
        input().pointerPress(px(at));
        engine.frame(dt);
    }
    void hold(Vec2 at, float dt = 1.0f / 60) {
        input().beginFrame();
        input().pointerMove(px(at));
        engine.frame(dt);
    }
    void release(Vec2 at, float dt = 1.0f / 60) {
        input().beginFrame();
        input().pointerMove(px(at));
        input().pointerRelease(px(at));
        engine.frame(dt);
    }
    void frames(int n, float dt = 1.0f / 60) {
        for (int i = 0; i < n; ++i) {
            input().beginFrame();
            engine.frame(dt);
        }
    }
};

}  // namespace sy::test
