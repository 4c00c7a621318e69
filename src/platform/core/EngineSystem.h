// Engine systems: the platform modules (input, physics, UI, render, audio, adverts) plug into
// the frame loop through these callbacks, at fixed points of the frame.
#pragma once

namespace sy {

class Engine;
class Scene;

class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    // Step 3: sample input, fire pointer hooks.
    virtual void onInput(Engine&) {}
    // Step 4: one fixed physics step of dt seconds; may run 0, 1 or more times a frame.
    virtual void onFixedStep(Engine&, float /*dt*/) {}
    // Step 6: UI clicks and slider changes fire their event lists.
    virtual void onAfterUpdate(Engine&) {}
    // Step 10: draw the frame (headless backends prepare it or do nothing).
    virtual void onRender(Engine&) {}
    // Step 10, after rendering: screen captures and similar end-of-frame work.
    virtual void onEndOfFrame(Engine&) {}
    // Before a scene's objects are destroyed by a scene load.
    virtual void onSceneUnloading(Engine&, Scene&) {}
    // After a new scene's creation hooks ran.
    virtual void onSceneLoaded(Engine&, Scene&) {}
    // While the game is suspended (a full-screen advert is up), instead of steps 2 to 9.
    virtual void onSuspendedFrame(Engine&) {}
};

}  // namespace sy
