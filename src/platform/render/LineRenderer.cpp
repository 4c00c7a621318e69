/*
 * Turns a list of points into a ribbon of triangles in the render queue. Drawing first tests the
 * line's world bounds against the camera's view, then maps the points to output pixels, writes a
 * pair of vertices for each point, one on either side, and joins neighbouring pairs with two
 * triangles. Bounds and drawing take the local or world-space choice from one helper, so both see
 * the points in the same place.
 */
#include "platform/render/LineRenderer.h"

#include <cmath>
#include <glm/gtc/type_ptr.hpp>

#include "platform/core/Reflect.h"
#include "platform/core/SceneObject.h"

namespace sy {

void LineRenderer::reflect(TypeBuilder<LineRenderer>& t) {
    t.field("points", &LineRenderer::points);
    t.field("width", &LineRenderer::width);
    t.field("color", &LineRenderer::color);
    t.field("useWorldSpace", &LineRenderer::useWorldSpace);
    t.field("loop", &LineRenderer::loop);
    t.field("sortingOrder", &LineRenderer::sortingOrder);
}

void LineRenderer::setPositionCount(int n) { points.resize(size_t(std::max(n, 0))); }

void LineRenderer::setPosition(int index, Vec3 p) {
    if (index >= 0 && index < positionCount()) points[size_t(index)] = p;
}

Vec3 LineRenderer::getPosition(int index) const {
    return index >= 0 && index < positionCount() ? points[size_t(index)] : Vec3{0, 0, 0};
}

namespace {

Affine2 toWorld(const LineRenderer& l) {
    return l.useWorldSpace ? Affine2{} : Affine2::fromWorldMatrix(glm::value_ptr(l.object().localToWorld()));
}

Vec2 normalised(Vec2 v) {
    const float len = std::sqrt(v.x * v.x + v.y * v.y);
    // A near-zero vector gives zero instead of a division by almost nothing; draw() relies on that
    // to spot points that fold back.
    return len > 1e-9f ? v / len : Vec2{0, 0};
}

}  // namespace

Rect LineRenderer::worldBounds() const {
    if (points.empty()) return {};
    const Affine2 m = toWorld(*this);
    Vec2 lo = m.apply(Vec2(points[0])), hi = lo;
    for (const Vec3& p : points) {
        const Vec2 w = m.apply(Vec2(p));
        lo = glm::min(lo, w), hi = glm::max(hi, w);
    }
    const float pad = 0.5f * width * m.scale();
    return {lo.x - pad, lo.y - pad, hi.x - lo.x + 2 * pad, hi.y - lo.y + 2 * pad};
}

bool LineRenderer::draw(RenderQueue& queue, const CameraView& view) {
    const int n = positionCount();
    if (n < 2 || !(width > 0) || !(color.a > 0)) return false;
    const Rect b = worldBounds();
    const Rect& v = view.worldBounds;
    // Only a line wholly outside the view is skipped; bounds that just touch its edge still draw.
    if (b.x > v.x + v.w || v.x > b.x + b.w || b.y > v.y + v.h || v.y > b.y + b.h) return false;

    // Work in output pixels: the widths and mitres come out right under any object scale.
    const Affine2 out = Affine2{1, 0, 0, -1, 0, float(queue.height())} * view.worldToPixels * toWorld(*this);
    const float half = 0.5f * width * out.scale();
    const bool closed = loop && n > 2;
    std::vector<Vec2>& p = scratch_;
    p.clear();
    for (const Vec3& q : points) p.push_back(out.apply(Vec2(q)));

    std::uint8_t c[4];
    toBytes(color, c);
    const Vec2 uv = queue.whiteUv();
    // A closed line repeats its first point as an extra row so the last segment gets its quad: 4
    // points give 5 rows, 10 vertices and 24 indices.
    const int rows = closed ? n + 1 : n;
    // With a null texture the queue uses its atlas, which is why each vertex carries the atlas's
    // white uv.
    RenderQueue::Span s = queue.reserve(nullptr, 2 * rows, 6 * (rows - 1));
    for (int i = 0; i < rows; ++i) {
        const int k = i % n;
        const bool first = i == 0 && !closed, last = i == rows - 1 && !closed;
        const Vec2 dirIn = first ? Vec2{0, 0} : normalised(p[size_t(k)] - p[size_t((k + n - 1) % n)]);
        const Vec2 dirOut = last ? Vec2{0, 0} : normalised(p[size_t((k + 1) % n)] - p[size_t(k)]);
        Vec2 tangent = normalised(dirIn + dirOut);
        if (tangent == Vec2{0, 0}) tangent = first ? dirOut : dirIn;  // a point folding back
        Vec2 normal{-tangent.y, tangent.x};
        // Mitre: stretch the offset so both segments keep their width; past a sharp turn the
        // stretch is capped (a bevel-like join) so spikes do not shoot out.
        const Vec2 seg = first ? dirOut : dirIn;
        // This is the cosine between the mitre normal and the segment's own normal. A right-angle
        // turn gives about 0.707 and a stretch of 1.41; the cap of 2 is reached at a turn of 120
        // degrees.
        const float cosine = normal.x * -seg.y + normal.y * seg.x;
        const float stretch = std::min(cosine > 1e-3f ? 1.0f / cosine : 2.0f, 2.0f);
        const Vec2 off = normal * (half * stretch);
        s.vertices[2 * i] = {p[size_t(k)] + off, c[0], c[1], c[2], c[3], uv};
        s.vertices[2 * i + 1] = {p[size_t(k)] - off, c[0], c[1], c[2], c[3], uv};
    }
    for (int i = 0; i + 1 < rows; ++i) {
        int* ix = s.indices + 6 * i;
        const int a = s.base + 2 * i;
        ix[0] = a, ix[1] = a + 1, ix[2] = a + 3, ix[3] = a, ix[4] = a + 3, ix[5] = a + 2;
    }
    return true;
}

}  // namespace sy
