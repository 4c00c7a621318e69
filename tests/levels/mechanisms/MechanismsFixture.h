// Shared set-up for the level mechanisms' tests: the whole headless engine over the game's own
// assets and build list (support/GameFixture.h). A test opens a real level (its enemies wear real
// ragdoll bodies) and places mechanism templates into it, or builds a small scene in code; the
// pointer is driven frame by frame at world points through the level's camera.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "levels/GameManager.h"
#include "levels/actors/EnemyScript.h"
#include "platform/input/Input.h"
#include "platform/physics/HingeJoint.h"
#include "platform/render/Camera.h"
#include "support/GameFixture.h"

namespace sy::test {

struct MechanismsTest : GameTest {
    // --- the pointer, at world points through the main camera ---
    static Vec2 px(Vec2 world) {
        const Vec3 s = Camera::main()->worldToScreen({world.x, world.y, 0});
        return {s.x, s.y};
    }
    void press(Vec2 at) {
        input().beginFrame();
        input().pointerPress(px(at));
        engine.frame(1.0f / 60);
    }
    void hold(Vec2 at) {
        input().beginFrame();
        input().pointerMove(px(at));
        engine.frame(1.0f / 60);
    }
    void release(Vec2 at) {
        input().beginFrame();
        input().pointerMove(px(at));
        input().pointerRelease(px(at));
        engine.frame(1.0f / 60);
    }

    // --- the level ---
    GameManager& manager() {
        GameManager* gm = engine.findFirst<GameManager>();
        if (!gm) throw std::runtime_error("no GameManager");
        return *gm;
    }
    std::vector<EnemyScript*> enemies() { return engine.findAll<EnemyScript>(); }
    // A body part of an enemy by a fragment of its name ("CharHand"), two levels under it.
    static SceneObject* part(EnemyScript& enemy, const std::string& fragment) {
        SceneObject* found = nullptr;
        enemy.object().visit([&](SceneObject& o) {
            if (!found && o.name().find(fragment) != std::string::npos && o.parent() && o.parent()->parent() == &enemy.object())
                found = &o;
        }, false);
        return found;
    }
    static int hingesOn(const SceneObject& o) {
        int on = 0;
        for (auto& b : o.behaviours())
            if (auto* h = dynamic_cast<HingeJoint*>(b.get()); h && h->enabled()) ++on;
        return on;
    }
};

}  // namespace sy::test
