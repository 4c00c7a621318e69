#include "platform/render/Culling.h"

#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/render/RenderQueue.h"

namespace sy {
namespace {

// Upper bounds without a square root or a library call (this runs for every renderer at every
// frame): the sum of absolute values is at least the length, and the largest absolute scale is
// the most a scaled rotation stretches a distance by.
inline float longest(const Vec3& v) { return std::fabs(v.x) + std::fabs(v.y) + std::fabs(v.z); }
inline float larger(float a, float b) { return a > b ? a : b; }
inline float stretch(const Vec3& s) { return larger(std::fabs(s.x), larger(std::fabs(s.y), std::fabs(s.z))); }

// The exact test works through several float products; the bound allows for their rounding by
// this share of the magnitudes involved (some thousand times the float epsilon).
constexpr float kRounding = 1e-4f;

}  // namespace

bool surelyOutside(const SceneObject& object, float reach, const Rect& view) {
    const SceneObject* o = &object;
    const SceneObject* parent = o->parent();
    if (!parent) return false;
    // A point within r of o's origin (o's units) lies within |p| + s r of its parent's origin in
    // the parent's units, whatever o's rotation: p and s are o's local position and scale.
    float r = reach;
    while (const SceneObject* up = parent->parent()) {
        r = stretch(o->localScale()) * r + longest(o->localPosition());
        o = parent;
        parent = up;
    }
    // `parent` is the root and `o` its child: o's origin is placed exactly by the root's matrix,
    // and the root's rotation stretches nothing.
    const Vec3& p = o->localPosition();
    const float s = stretch(parent->localScale());
    const glm::mat4& m = parent->localToWorld();
    const float cx = m[0][0] * p.x + m[1][0] * p.y + m[2][0] * p.z + m[3][0];
    const float cy = m[0][1] * p.x + m[1][1] * p.y + m[2][1] * p.z + m[3][1];
    r *= stretch(o->localScale()) * s;
    r += kRounding * (r + s * longest(p) + std::fabs(m[3][0]) + std::fabs(m[3][1]));
    // NaN anywhere fails every comparison: not outside, so the exact test decides. An infinite
    // centre with a finite reach is outside here and culled by the exact test too.
    return cx + r < view.x || cx - r > view.x + view.w || cy + r < view.y || cy - r > view.y + view.h;
}

}  // namespace sy
