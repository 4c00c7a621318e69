// The engine systems of one run, created together and plugged into the frame loop in the order
// the frame needs: recorded input first, then the advert overlays and the promotion pop-up (which
// may take a press for themselves), physics (pointer hooks on colliders), the UI, audio, and
// rendering last.
#pragma once

#include <memory>

#include "app/CommandLine.h"

namespace sy {

class Engine;
class Assets;
class RenderBackend;
class RenderSystem;
class PhysicsWorld;
class UiSystem;
class AudioSystem;
class PackageSystems;

// Lets `assets` load every kind of asset file: tables, sprites, sounds and animations.
void registerAssetKinds(Assets& assets);

class Systems {
public:
    // On a bad advert setting fills `error`; the game still runs, with simulated adverts.
    Systems(Engine& engine, Assets& assets, const Options& options, std::unique_ptr<RenderBackend> backend,
            bool withAudioDevice);
    ~Systems();
    Systems(const Systems&) = delete;
    Systems& operator=(const Systems&) = delete;

    RenderSystem& render() { return *render_; }
    PhysicsWorld& physics() { return *physics_; }
    AudioSystem& audio() { return *audio_; }

private:
    Engine& engine_;
    std::unique_ptr<RenderSystem> render_;
    std::unique_ptr<PhysicsWorld> physics_;
    std::unique_ptr<UiSystem> ui_;
    std::unique_ptr<PackageSystems> packages_;  // adverts and the promotion pop-up
    std::unique_ptr<AudioSystem> audio_;
};

}  // namespace sy
