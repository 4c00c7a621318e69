/*
 * Simulates bursts of particles on the CPU and draws the visible ones as quads in one reservation.
 * Emitting appends particles with random properties; each step ages and moves them, removes the
 * expired ones and, for a looping system, may emit the next burst; drawing derives size and
 * opacity from age without changing the particles. Because positions are stored in world space,
 * the object's position matters only at the moment of emission.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Reflect.h"
#include "platform/core/SceneObject.h"
#include "platform/services/Random.h"

namespace sy {
namespace {

constexpr int kMaxParticles = 5000;  // per system: a runaway loop cannot eat the frame

// A soft round dot: full inside 70% of the radius, fading to the edge.
const Texture& dotTexture() {
    // Built on first use and then shared by every system that has no sprite.
    static const TexturePtr tex = [] {
        constexpr int n = 32;
        Image img(n, n);
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                const float dx = (float(x) + 0.5f) / n * 2 - 1, dy = (float(y) + 0.5f) / n * 2 - 1;
                const float r = std::sqrt(dx * dx + dy * dy);
                // Alpha falls linearly over the outer 30% of the radius: 1 at r = 0.7, 0.5 at r =
                // 0.85, and 0 at the edge and in the corners beyond it.
                const float a = std::clamp((1 - r) / 0.3f, 0.0f, 1.0f);
                std::uint8_t* p = img.at(x, y);
                p[0] = p[1] = p[2] = 255;
                p[3] = std::uint8_t(std::lround(a * 255));
            }
        return Texture::create(std::move(img));
    }();
    return *tex;
}

Color lerp(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace

void ParticleSystem::reflect(TypeBuilder<ParticleSystem>& t) {
    t.field("count", &ParticleSystem::count);
    t.field("speed", &ParticleSystem::speed);
    t.field("lifetime", &ParticleSystem::lifetime);
    t.field("size", &ParticleSystem::size);
    t.field("colorA", &ParticleSystem::colorA);
    t.field("colorB", &ParticleSystem::colorB);
    t.field("gravity", &ParticleSystem::gravity);
    t.field("direction", &ParticleSystem::direction);
    t.field("spread", &ParticleSystem::spread);
    t.field("playOnEnable", &ParticleSystem::playOnEnable);
    t.field("loop", &ParticleSystem::loop);
    t.field("interval", &ParticleSystem::interval);
    t.field("sprite", &ParticleSystem::sprite);
    t.field("landOnFloor", &ParticleSystem::landOnFloor);
    t.field("floorY", &ParticleSystem::floorY);
    t.field("ownRandom", &ParticleSystem::ownRandom);
    t.field("sortingOrder", &ParticleSystem::sortingOrder);
    t.op("Play", &ParticleSystem::Play);
    t.op("Stop", &ParticleSystem::Stop);
}

void ParticleSystem::onEnable() {
    Renderer::onEnable();
    if (playOnEnable) Play();
}

void ParticleSystem::onUpdate() { step(time().deltaTime); }

void ParticleSystem::Play() {
    playing_ = true;
    sinceBurst_ = 0;
    Emit(count);
    // A single burst is finished as soon as it is emitted; from then on isPlaying() stays true
    // only while particles remain.
    if (!loop) playing_ = false;
}

void ParticleSystem::Stop() { playing_ = false; }

void ParticleSystem::Emit(int n) {
    // A burst that would pass the cap is cut short: with 4990 particles alive, a request for 20
    // emits 10.
    n = std::min(n, kMaxParticles - int(particles_.size()));
    if (n <= 0) return;
    const Vec3 origin = object().position();
    static Random looks;  // seeded once, the same in every run
    Random& rng = ownRandom ? looks : random();
    // Each particle makes five random calls in a fixed order: angle, speed, life, size, colour.
    // Changing their order or number alters the look of bursts and, with the game's generator, the
    // numbers drawn after them.
    for (int i = 0; i < n; ++i) {
        Particle p;
        p.position = {origin.x, origin.y};
        // The spread is centred on the direction: direction 90 with spread 60 gives angles from 60
        // to 120 degrees.
        const float angle = (direction + rng.range(-0.5f, 0.5f) * std::clamp(spread, 0.0f, 360.0f)) * kDegToRad;
        // Taking min and max lets the two ends of a range be given in either order.
        const float v = rng.range(std::min(speed.x, speed.y), std::max(speed.x, speed.y));
        p.velocity = {std::cos(angle) * v, std::sin(angle) * v};
        p.age = 0;
        // The lower limit keeps life above zero, since drawing divides age by it.
        p.life = std::max(rng.range(std::min(lifetime.x, lifetime.y), std::max(lifetime.x, lifetime.y)), 1e-3f);
        p.size = std::max(rng.range(std::min(size.x, size.y), std::max(size.x, size.y)), 0.0f);
        p.color = lerp(colorA, colorB, rng.value());
        particles_.push_back(p);
    }
}

void ParticleSystem::step(float dt) {
    if (!(dt > 0)) return;
    for (Particle& p : particles_) {
        p.age += dt;
        // Velocity changes before position, so a particle moves with the speed it has at the end
        // of the step.
        p.velocity.y -= gravity * dt;
        p.position += p.velocity * dt;
        if (landOnFloor && p.position.y < floorY) {
            p.position.y = floorY;
            p.velocity = {0, 0};
        }
    }
    // Expired particles go before anything is drawn, so age / life stays below 1 and the fade
    // never turns negative.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
    if (playing_ && loop) {
        sinceBurst_ += dt;
        if (interval > 0 && sinceBurst_ >= interval) {
            // Keeping the remainder holds the rhythm steady. A long step still gives only one
            // burst: with interval 0.5 and 1.2 seconds gathered, one burst is emitted and 0.2
            // carries over.
            sinceBurst_ = std::fmod(sinceBurst_, interval);
            Emit(count);
        }
    }
}

Rect ParticleSystem::worldBounds() const {
    if (particles_.empty()) return {};
    Vec2 lo = particles_[0].position, hi = lo;
    float big = 0;
    for (const Particle& p : particles_) {
        lo = glm::min(lo, p.position), hi = glm::max(hi, p.position);
        // Padding by the largest full size is generous, as a particle reaches at most half its
        // size from its centre.
        big = std::max(big, p.size);
    }
    return {lo.x - big, lo.y - big, hi.x - lo.x + 2 * big, hi.y - lo.y + 2 * big};
}

bool ParticleSystem::draw(RenderQueue& queue, const CameraView& view) {
    if (particles_.empty()) return false;
    const Rect& vb = view.worldBounds;
    auto visible = [&](const Particle& p, float half) {
        return p.position.x + half >= vb.x && p.position.x - half <= vb.x + vb.w && p.position.y + half >= vb.y &&
               p.position.y - half <= vb.y + vb.h;
    };
    // The factor runs from 1 at birth to 0.5 at the end of life, so a particle of size 0.16
    // shrinks from a half size of 0.08 to 0.04.
    auto halfSize = [](const Particle& p) { return 0.5f * p.size * (1 - 0.5f * p.age / p.life); };
    int n = 0;
    // Counting first lets the reservation be exact. The loop below must use the same test, or
    // reserved vertices would be left unwritten or overrun.
    for (const Particle& p : particles_) n += visible(p, halfSize(p)) ? 1 : 0;
    if (n == 0) return false;

    const Texture& tex = sprite ? *sprite->texture : dotTexture();
    const Affine2 out = Affine2{1, 0, 0, -1, 0, float(queue.height())} * view.worldToPixels;
    RenderQueue::Span s = queue.reserve(&tex, 4 * n, 6 * n);
    int q = 0;
    for (const Particle& p : particles_) {
        const float half = halfSize(p);
        if (!visible(p, half)) continue;
        Color c = p.color;
        c.a *= 1 - p.age / p.life;
        std::uint8_t b[4];
        toBytes(c, b);
        // The lower-left corner in world space becomes the lower one on the output, where y runs
        // down, so it takes v = 1, the bottom of the picture.
        const Vec2 lo = out.apply(p.position - Vec2{half, half}), hi = out.apply(p.position + Vec2{half, half});
        Vertex* v = s.vertices + 4 * q;
        v[0] = {lo, b[0], b[1], b[2], b[3], {0, 1}};
        v[1] = {{hi.x, lo.y}, b[0], b[1], b[2], b[3], {1, 1}};
        v[2] = {hi, b[0], b[1], b[2], b[3], {1, 0}};
        v[3] = {{lo.x, hi.y}, b[0], b[1], b[2], b[3], {0, 0}};
        int* ix = s.indices + 6 * q;
        const int k = s.base + 4 * q;
        ix[0] = k, ix[1] = k + 1, ix[2] = k + 2, ix[3] = k, ix[4] = k + 2, ix[5] = k + 3;
        ++q;
    }
    return true;
}

}  // namespace sy
