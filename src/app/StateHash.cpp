/*
 * Hashes each rigid body in the physics world on its own, from its object's path and six numbers,
 * and adds the results into one 64-bit sum printed as hex. Addition wraps and ignores order, and
 * unlike xor it keeps two equal contributions from cancelling.
 */
#include "app/StateHash.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string_view>

#include "platform/core/Engine.h"
#include "platform/physics/RigidBody.h"

namespace sy {
namespace {

// FNV-1a, then a final mix so that the per-body values spread over all 64 bits before summing.
struct Hasher {
    std::uint64_t h = 1469598103934665603ull;
    void bytes(const void* data, size_t n) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
    }
    // -0 and +0 are one state; every NaN is one state.
    void number(float v) {
        // -0 compares equal to 0, so the assignment drops its sign; NaN alone differs from itself,
        // and its many bit patterns become one.
        if (v == 0) v = 0;
        if (v != v) v = std::numeric_limits<float>::quiet_NaN();
        std::uint32_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        bytes(&bits, sizeof bits);
    }
    std::uint64_t finish() const {
        std::uint64_t z = h;
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        return z ^ (z >> 31);
    }
};

}  // namespace

StateHash stateHash(Engine& engine) {
    std::uint64_t sum = 0;
    int bodies = 0;
    engine.visitLive([&](SceneObject& o) {
        for (auto& b : o.behaviours()) {
            const auto* body = dynamic_cast<const RigidBody*>(b.get());
            if (!body || body->dying() || !body->inWorld()) continue;
            Hasher h;
            const std::string path = o.path();
            h.bytes(path.data(), path.size());
            const Vec2 p = body->position(), v = body->velocity();
            for (float x : {p.x, p.y, body->rotation(), v.x, v.y, body->angularVelocity()}) h.number(x);
            sum += h.finish();
            ++bodies;
        }
    }, false);
    // Sixteen digits and the terminating null. With no bodies the text is sixteen zeros and the
    // count 0.
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(sum));
    return {hex, bodies};
}

}  // namespace sy
