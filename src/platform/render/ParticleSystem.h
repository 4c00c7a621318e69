// Particle bursts (blood, sparks, blasts, pops): when played, `count` particles start at the
// object's position, fly out at a random speed in [speed.x, speed.y] inside a cone of `spread`
// degrees around `direction` (degrees, 0 = +x, 90 = up; 360 spread = all round), fall with
// `gravity` (world units/s^2, downward), shrink to half their size and fade out over a lifetime in
// [lifetime.x, lifetime.y] seconds of game time, each with a colour picked between colorA and
// colorB. Plays on enable when playOnEnable is set; a looping system bursts again every
// `interval` seconds. Particles live in world space (moving the object later does not drag them).
#pragma once

#include <vector>

#include "platform/core/Assets.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"

namespace sy {

template <class>
class TypeBuilder;

class ParticleSystem : public Renderer {
public:
    int count = 20;
    Vec2 speed{2, 5};             // min, max world units per second
    Vec2 lifetime{0.4f, 0.8f};    // min, max seconds
    Vec2 size{0.08f, 0.16f};      // min, max diameter in world units
    Color colorA{0.76f, 0.07f, 0.12f, 1};
    Color colorB{0.48f, 0.05f, 0.07f, 1};
    float gravity = 9.81f;
    float direction = 90;
    float spread = 360;
    bool playOnEnable = true;
    bool loop = false;
    float interval = 0.5f;
    AssetRef<Sprite> sprite;      // empty: soft round dots
    // With landOnFloor, particles that fall to the world height floorY stop there and lie
    // until their time is up (blood that lands instead of falling through the ground).
    bool landOnFloor = false;
    float floorY = 0;
    // Draws its particles from an engine of its own instead of the game's seeded one, so that an
    // effect added for looks does not shift the numbers the game's rules draw next (recorded
    // replays stay true).
    bool ownRandom = false;

    static void reflect(TypeBuilder<ParticleSystem>& t);
    void onEnable() override;
    void onUpdate() override;

    // Starts a burst (with loop, keeps bursting until stopped).
    void Play();
    // Stops emitting; the particles in flight live out their time.
    void Stop();
    // Emits n particles now.
    void Emit(int n);
    bool isPlaying() const { return playing_ || !particles_.empty(); }
    int particleCount() const { return int(particles_.size()); }
    // Advances the particles by dt seconds (onUpdate calls it with the frame time).
    void step(float dt);

    Rect worldBounds() const override;
    bool draw(RenderQueue& queue, const CameraView& view) override;

private:
    struct Particle {
        Vec2 position, velocity;
        float age, life, size;
        Color color;
    };
    std::vector<Particle> particles_;
    bool playing_ = false;
    float sinceBurst_ = 0;
};

}  // namespace sy
