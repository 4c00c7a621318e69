// A small physics world for tests: an engine with the physics system, helpers that make bodies
// in one line, a probe behaviour that records every physics hook, and a log catcher.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CircleCollider.h"
#include "platform/physics/Contact.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PolygonCollider.h"
#include "platform/physics/RigidBody.h"

namespace sy::test {

// Records the physics hooks it receives; optional callbacks run inside them.
struct Probe : Behaviour {
    struct Hit {
        Collider* other;
        SceneObject* otherObject;
        Collider* own;
        std::vector<Vec2> points;
        Vec2 normal;
        int step;
    };
    std::vector<Hit> contacts;
    std::vector<Collider*> triggers;
    int down = 0, drag = 0, up = 0;
    std::function<void(const Contact&)> whenContact;
    std::function<void(Collider&)> whenTrigger;

    void onContactBegin(const Contact& c) override {
        contacts.push_back({c.collider, c.object, c.ownCollider, c.points, c.normal, stepNow()});
        if (whenContact) whenContact(c);
    }
    void onTriggerEnter(Collider& other) override {
        triggers.push_back(&other);
        if (whenTrigger) whenTrigger(other);
    }
    void onPointerDown() override { ++down; }
    void onPointerDrag() override { ++drag; }
    void onPointerUp() override { ++up; }
    static int stepNow() { return static_cast<int>(engine().clock().frameCount); }
};

// Error lines written while it lives.
struct ErrorLog {
    ErrorLog() {
        log::setSink([this](LogLevel level, std::string_view line) {
            if (level == LogLevel::Error) lines.emplace_back(line);
        });
    }
    ~ErrorLog() { log::setSink(nullptr); }
    bool mentions(const std::string& text) const {
        for (auto& l : lines)
            if (l.find(text) != std::string::npos) return true;
        return false;
    }
    std::vector<std::string> lines;
};

class PhysicsFixture : public ::testing::Test {
public:
    explicit PhysicsFixture(const PhysicsSettings& settings = {}) : world(settings) {
        registerPhysicsTypes();
        engine.addSystem(world);
    }
    ~PhysicsFixture() override { engine.removeSystem(world); }

    // One frame of exactly one fixed step.
    void step(int n = 1) {
        for (int i = 0; i < n; ++i) engine.frame(engine.clock().fixedDeltaTime);
    }
    void seconds(float s) { step(static_cast<int>(s / engine.clock().fixedDeltaTime + 0.5f)); }

    SceneObject& object(const std::string& name, Vec2 at, SceneObject* parent = nullptr) {
        SceneObject& o = engine.createObject(name, parent);
        o.setPosition({at.x, at.y, 0});
        return o;
    }
    // A box with a body of the given type (Static gives a body too; see staticBox for none).
    SceneObject& box(const std::string& name, Vec2 at, Vec2 size, BodyType type = BodyType::Dynamic) {
        SceneObject& o = object(name, at);
        auto& rb = o.add<RigidBody>();
        rb.setBodyType(type);
        o.add<BoxCollider>().setSize(size);
        return o;
    }
    // A box collider with no rigid body: static on a body of its own.
    SceneObject& staticBox(const std::string& name, Vec2 at, Vec2 size) {
        SceneObject& o = object(name, at);
        o.add<BoxCollider>().setSize(size);
        return o;
    }
    SceneObject& ball(const std::string& name, Vec2 at, float radius, BodyType type = BodyType::Dynamic) {
        SceneObject& o = object(name, at);
        o.add<RigidBody>().setBodyType(type);
        o.add<CircleCollider>().setRadius(radius);
        return o;
    }
    SceneObject& ground() { return staticBox("Ground", {0, -0.5f}, {40, 1}); }

    static Vec2 pos(const SceneObject& o) { return {o.position().x, o.position().y}; }

    Engine engine;
    PhysicsWorld world;
};

}  // namespace sy::test
