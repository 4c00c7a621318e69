// Ragdoll tests that need the physics world: bodies, colliders, joints and real contacts.
#pragma once

#include "RagdollFixture.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CircleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"

namespace sy::test {

struct PhysicsTest : RagdollTest {
    std::unique_ptr<PhysicsWorld> world;

    void SetUp() override {
        RagdollTest::SetUp();
        world = std::make_unique<PhysicsWorld>(settings());
        world->makeCurrent();
        engine.addSystem(*world);
    }
    void TearDown() override {
        engine.removeSystem(*world);
        RagdollTest::TearDown();
    }
    virtual PhysicsSettings settings() { return {}; }

    // A dynamic box of 1 kg at (x, y), optionally under a parent.
    SceneObject& box(const std::string& name, Vec2 at, SceneObject* parent = nullptr, Vec2 size = {0.5f, 0.5f}) {
        SceneObject& o = engine.createObject(name, parent);
        o.setPosition({at.x, at.y, 0});
        o.add<RigidBody>();
        o.add<BoxCollider>().setSize(size);
        return o;
    }
    // A static box (a collider without a body).
    SceneObject& wall(const std::string& name, Vec2 at, Vec2 size) {
        SceneObject& o = engine.createObject(name);
        o.setPosition({at.x, at.y, 0});
        o.add<BoxCollider>().setSize(size);
        return o;
    }
};

}  // namespace sy::test
