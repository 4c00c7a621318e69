#include "platform/render/SpriteRenderer.h"

#include <cmath>
#include <glm/gtc/type_ptr.hpp>

#include "platform/core/Reflect.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Culling.h"

namespace sy {

void SpriteRenderer::reflect(TypeBuilder<SpriteRenderer>& t) {
    t.field("sprite", &SpriteRenderer::sprite);
    t.field("color", &SpriteRenderer::color);
    t.field("sortingOrder", &SpriteRenderer::sortingOrder);
    t.field("flipX", &SpriteRenderer::flipX);
    t.field("flipY", &SpriteRenderer::flipY);
}

void SpriteRenderer::setSprite(std::shared_ptr<const Sprite> s, std::string id) {
    if (id.empty() && s) id = s->id;
    sprite = AssetRef<Sprite>{std::move(id), std::move(s)};
}

namespace {

Affine2 worldAffine(const SceneObject& o) { return Affine2::fromWorldMatrix(glm::value_ptr(o.localToWorld())); }

// A picture placed exactly on its parent (a part's inner layer, say) draws with the parent's
// matrix: its own would be the parent's times the identity, the same numbers, computed again for
// every frame the parent moved. Not when the parent's numbers are not finite, where the product
// would read differently (infinity times zero).
Affine2 drawAffine(const SceneObject& o) {
    const SceneObject* parent = o.parent();
    if (!parent || o.localPosition() != Vec3(0, 0, 0) || o.localEulerAngles() != Vec3(0, 0, 0) ||
        o.localScale() != Vec3(1, 1, 1))
        return worldAffine(o);
    const glm::mat4& m = parent->localToWorld();
    // The x and y rows of every column feed the projected map.
    for (int c = 0; c < 4; ++c)
        if (!std::isfinite(m[c][0]) || !std::isfinite(m[c][1])) return worldAffine(o);
    return Affine2::fromWorldMatrix(glm::value_ptr(m));
}

inline Rect boundsOf(const Vec2* p, int n) {
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (int i = 1; i < n; ++i) {
        x0 = p[i].x < x0 ? p[i].x : x0, x1 = p[i].x > x1 ? p[i].x : x1;
        y0 = p[i].y < y0 ? p[i].y : y0, y1 = p[i].y > y1 ? p[i].y : y1;
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

bool overlaps(const Rect& a, const Rect& b) {
    return a.x <= b.x + b.w && b.x <= a.x + a.w && a.y <= b.y + b.h && b.y <= a.y + a.h;
}

// Pieces of [0, 1] showing a picture scrolled by `offset`: (s0, s1) along the sprite and the
// texture coordinate t0 at s0 (t grows with s). One piece without offset, two with.
int scrollPieces(float offset, float s[3], float t0[2]) {
    const float f = offset - std::floor(offset);
    if (f <= 0 || f >= 1) {
        s[0] = 0, s[1] = 1, t0[0] = 0;
        return 1;
    }
    s[0] = 0, s[1] = 1 - f, s[2] = 1;
    t0[0] = f, t0[1] = 0;
    return 2;
}

}  // namespace

Rect SpriteRenderer::worldBounds() const {
    const Sprite* sp = sprite.get();
    if (!sp) return {};
    const Affine2 m = worldAffine(object());
    const Vec2 lo = sp->localMin(), hi = sp->localMax();
    const Vec2 c[4] = {m.apply(lo), m.apply({hi.x, lo.y}), m.apply(hi), m.apply({lo.x, hi.y})};
    return boundsOf(c, 4);
}

bool SpriteRenderer::draw(RenderQueue& queue, const CameraView& view) {
    const Sprite* sp = sprite.get();
    if (!sp || !(color.a > 0)) return false;
    const Vec2 lo = sp->localMin(), hi = sp->localMax();
    if (!seen_) {
        // The farthest corner from the pivot, over-estimated without a square root.
        const float ax = std::fabs(lo.x), bx = std::fabs(hi.x), ay = std::fabs(lo.y), by = std::fabs(hi.y);
        if (surelyOutside(object(), (ax > bx ? ax : bx) + (ay > by ? ay : by), view.worldBounds)) return false;
    }
    const Affine2 m = drawAffine(object());
    const Vec2 corners[4] = {m.apply(lo), m.apply({hi.x, lo.y}), m.apply(hi), m.apply({lo.x, hi.y})};
    seen_ = overlaps(boundsOf(corners, 4), view.worldBounds);
    if (!seen_) return false;

    // World to output pixels (top-left origin) in one map.
    const Affine2 out = Affine2{1, 0, 0, -1, 0, float(queue.height())} * view.worldToPixels;
    std::uint8_t c[4];
    toBytes(color, c);
    const Vec2 offset = material().mainTextureOffset;

    if (offset.x == 0 && offset.y == 0) {
        const float u0 = flipX ? 1.0f : 0.0f, u1 = 1.0f - u0;
        const float vb = flipY ? 0.0f : 1.0f, vt = 1.0f - vb;  // v of the bottom and top edges
        RenderQueue::Span s = queue.reserve(sp->texture.get(), 4, 6);
        const Vec2 uv[4] = {{u0, vb}, {u1, vb}, {u1, vt}, {u0, vt}};
        for (int i = 0; i < 4; ++i) s.vertices[i] = {out.apply(corners[i]), c[0], c[1], c[2], c[3], uv[i]};
        const int b = s.base;
        s.indices[0] = b, s.indices[1] = b + 1, s.indices[2] = b + 2;
        s.indices[3] = b, s.indices[4] = b + 2, s.indices[5] = b + 3;
        return true;
    }

    // A scrolled picture wraps around: draw it as up to four pieces, each a plain sub-rectangle
    // of the texture (SDL's geometry does not repeat textures).
    float sx[3], tx[2], sy[3], ty[2];
    const int nx = scrollPieces(offset.x, sx, tx), ny = scrollPieces(offset.y, sy, ty);
    RenderQueue::Span s = queue.reserve(sp->texture.get(), 4 * nx * ny, 6 * nx * ny);
    const Affine2 full = out * m;
    int q = 0;
    for (int i = 0; i < nx; ++i)
        for (int j = 0; j < ny; ++j, ++q) {
            const float x0 = lo.x + (hi.x - lo.x) * sx[i], x1 = lo.x + (hi.x - lo.x) * sx[i + 1];
            const float y0 = lo.y + (hi.y - lo.y) * sy[j], y1 = lo.y + (hi.y - lo.y) * sy[j + 1];
            float ta = tx[i], tb = tx[i] + (sx[i + 1] - sx[i]);  // along x
            float va = ty[j], vb = ty[j] + (sy[j + 1] - sy[j]);  // along y, bottom-up
            if (flipX) ta = 1 - ta, tb = 1 - tb;
            if (flipY) va = 1 - va, vb = 1 - vb;
            const Vec2 uv[4] = {{ta, 1 - va}, {tb, 1 - va}, {tb, 1 - vb}, {ta, 1 - vb}};
            const Vec2 p[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
            Vertex* v = s.vertices + 4 * q;
            for (int k = 0; k < 4; ++k) v[k] = {full.apply(p[k]), c[0], c[1], c[2], c[3], uv[k]};
            int* ix = s.indices + 6 * q;
            const int b = s.base + 4 * q;
            ix[0] = b, ix[1] = b + 1, ix[2] = b + 2, ix[3] = b, ix[4] = b + 2, ix[5] = b + 3;
        }
    return true;
}

}  // namespace sy
