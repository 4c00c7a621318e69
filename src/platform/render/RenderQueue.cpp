/*
 * Collects drawing commands into batches and sends them to a backend in order. Each drawing call
 * maps its points to output pixels through the current transform and writes them into a batch
 * chosen by pass, layer, clip and texture; flushing sorts the batches by pass, layer and creation
 * order, then submits them. A frame starts with beginFrame, then a world or screen pass must be
 * opened before drawing, since opening one sets the transform and the base clip. Batches and their
 * buffers are pooled, so later frames reuse the memory.
 */
#include "platform/render/RenderQueue.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <span>
#include <unordered_map>

#include "platform/render/GlyphAtlas.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/Sprite.h"

namespace sy {

// --- small types ---

Rect Rect::intersect(const Rect& a, const Rect& b) {
    // Rectangles that do not meet give zero width or height, never negative: spans 0..10 and
    // 20..30 give x = 20 and width 0.
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// The images of x and y lose their third component and the z column is skipped, which flattens the
// transform onto the xy plane.
Affine2 Affine2::fromWorldMatrix(const float* m) {
    // Column-major: m[0..3] is the image of x, m[4..7] of y, m[12..15] the translation.
    return {m[0], m[1], m[4], m[5], m[12], m[13]};
}

// The mean length of the two transformed axes: stretching x by 2 and y by 4 gives 3. Rotation and
// mirroring do not change it.
float Affine2::scale() const {
    return 0.5f * (std::sqrt(a * a + b * b) + std::sqrt(c * c + d * d));
}

std::vector<std::pair<FontStyle, const char*>> enumNames(FontStyle) {
    return {{FontStyle::Regular, "Regular"}, {FontStyle::Bold, "Bold"}};
}

std::vector<std::pair<TextAlign, const char*>> enumNames(TextAlign) {
    return {{TextAlign::Left, "Left"}, {TextAlign::Center, "Center"}, {TextAlign::Right, "Right"}};
}

namespace {
Vertex vertex(Vec2 p, const std::uint8_t c[4], Vec2 uv) { return {p, c[0], c[1], c[2], c[3], uv}; }
}  // namespace

// --- batches ---

namespace {

// A growable array of plain data that does not zero what it adds (vertices are written at once).
template <class T>
struct PodBuffer {
    std::unique_ptr<T[]> data;
    size_t size = 0, capacity = 0;
    // Returns room for n more elements, uninitialised, so the caller must write them all. The
    // pointer holds only until the next grow, which may move the data. Elements are moved with
    // memcpy, so T must be trivially copyable.
    T* grow(size_t n) {
        if (size + n > capacity) {
            // Doubling keeps repeated small additions cheap: growing 250 elements by 10 at
            // capacity 256 moves to 512.
            const size_t cap = std::max({capacity * 2, size + n, size_t(256)});
            auto bigger = std::make_unique_for_overwrite<T[]>(cap);
            if (size) std::memcpy(bigger.get(), data.get(), size * sizeof(T));
            data = std::move(bigger);
            capacity = cap;
        }
        T* p = data.get() + size;
        size += n;
        return p;
    }
    void clear() { size = 0; }
    std::span<const T> view() const { return {data.get(), size}; }
};

}  // namespace

struct RenderQueue::Batch {
    int pass = 0;
    int layer = 0;
    int clip = -1;             // index into Impl::clipRects, or -1
    const Texture* texture = nullptr;
    std::shared_ptr<const Texture> keep;  // holds the texture until the next frame begins
    // Position in order of creation within the frame; it breaks ties between batches of the same
    // pass and layer.
    std::uint32_t sequence = 0;
    bool fill = false;         // a background fill instead of geometry
    PixelRect fillRect;
    Color fillColor;
    PodBuffer<Vertex> vertices;
    PodBuffer<int> indices;
};

namespace {

struct BatchKey {
    int pass, layer, clip;
    const Texture* texture;
    friend bool operator==(const BatchKey&, const BatchKey&) = default;
    size_t hash() const {
        std::uint64_t h = reinterpret_cast<std::uintptr_t>(texture) * 0x9E3779B97F4A7C15ull;
        h ^= (std::uint64_t(std::uint32_t(layer)) << 32 | std::uint32_t(pass)) * 0xC2B2AE3D27D4EB4Full;
        h ^= std::uint64_t(clip + 1) * 0x165667B19E3779F9ull;
        // The table uses only the low bits of the hash, and aligned pointers leave theirs constant
        // even after multiplying, so the high bits are folded down.
        return size_t(h ^ (h >> 29));
    }
};

// Open addressing from key to batch for the world passes: a sprite's batch is found in a
// probe or two, the table is cleared each frame in one pass over its few hundred slots.
template <class B>
class BatchTable {
public:
    // Returns the slot for a key, claiming one if it is new. A null result marks a new key, and
    // the caller must store a batch there before the next call, because a slot without a batch
    // counts as empty. The reference may dangle after another find, which can rehash.
    B*& find(const BatchKey& k) {
        // Keeping the table at most half full ensures that probing meets an empty slot. With 64
        // slots, a lookup made while 32 are taken doubles it to 128. Sizes stay powers of two, as
        // the mask below requires.
        if (2 * (count_ + 1) > slots_.size()) rehash(std::max<size_t>(64, slots_.size() * 2));
        size_t i = k.hash() & (slots_.size() - 1);
        while (slots_[i].batch && !(slots_[i].key == k)) i = (i + 1) & (slots_.size() - 1);
        if (!slots_[i].batch) slots_[i].key = k, ++count_;
        return slots_[i].batch;
    }
    void clear() {
        // Stale keys may remain, since a key counts only while its slot has a batch.
        for (auto& s : slots_) s.batch = nullptr;
        count_ = 0;
    }

private:
    struct Slot {
        BatchKey key{};
        B* batch = nullptr;
    };
    void rehash(size_t n) {
        std::vector<Slot> old = std::move(slots_);
        slots_.assign(n, Slot{});
        // The count restarts because find() below counts each entry again as it is put back.
        count_ = 0;
        for (auto& s : old)
            if (s.batch) find(s.key) = s.batch;
    }
    std::vector<Slot> slots_;
    size_t count_ = 0;
};

}  // namespace

struct RenderQueue::Impl {
    // Batches are held by pointer so their addresses survive growth of the pool; the table, the
    // layer map and the draw order all keep raw pointers to them.
    std::vector<std::unique_ptr<Batch>> pool;  // reused across frames
    size_t used = 0;
    BatchTable<Batch> byKey;                    // world passes
    std::unordered_map<int, Batch*> lastInLayer;  // screen pass
    Batch* last = nullptr;
    BatchKey lastKey{-1, 0, -1, nullptr};
    std::vector<PixelRect> clipRects;
    // Runs parallel to clipRects: the same index gives the clip as it was before conversion to
    // whole pixels.
    std::vector<Rect> clipSources;
    std::vector<Batch*> order;
    TextLayoutResult layout;  // scratch

    // Takes the next pooled batch and resets it. Clearing the buffers keeps their capacity, so a
    // steady scene soon stops allocating.
    Batch& fresh(const BatchKey& k) {
        if (used == pool.size()) pool.push_back(std::make_unique<Batch>());
        Batch& b = *pool[used];
        b.pass = k.pass, b.layer = k.layer, b.clip = k.clip, b.texture = k.texture;
        // shared_from_this needs the texture to be owned by a shared_ptr already; a texture on the
        // stack would throw here.
        b.keep = k.texture ? k.texture->shared_from_this() : nullptr;
        b.sequence = std::uint32_t(used);
        // The recycled batch may have been a background fill in an earlier frame.
        b.fill = false;
        b.vertices.clear();
        b.indices.clear();
        ++used;
        return b;
    }
};

RenderQueue::RenderQueue() : impl_(std::make_unique<Impl>()) {}
RenderQueue::~RenderQueue() = default;

void RenderQueue::beginFrame(int width, int height) {
    // The atlas may be rebuilt here, before any command of the new frame has stored uvs that point
    // into it.
    GlyphAtlas::instance().beginFrame();
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
    for (size_t i = 0; i < impl_->used; ++i) impl_->pool[i]->keep.reset();
    impl_->used = 0;
    impl_->byKey.clear();
    impl_->lastInLayer.clear();
    impl_->last = nullptr;
    impl_->lastKey = {-1, 0, -1, nullptr};
    impl_->clipRects.clear();
    impl_->clipSources.clear();
    pass_ = -1;
    worldPass_ = false;
    clips_.clear();
    stats_ = {};
    // Areas still owed for the last frame are dropped, since the batches they would be measured
    // from are being recycled.
    areasOwed_ = false;
}

void RenderQueue::beginWorldPass(const Affine2& worldToPixels, const Rect& viewportPixels) {
    // The pass number leads the sort order, so everything in a later pass draws over the earlier
    // ones.
    ++pass_;
    worldPass_ = true;
    layer_ = 0;
    transform_ = passTransform_ = worldToPixels;
    clips_.clear();
    clips_.push_back(viewportPixels);
    impl_->last = nullptr;
}

void RenderQueue::beginScreenPass() {
    ++pass_;
    worldPass_ = false;
    layer_ = 0;
    // The identity transform makes drawing units equal to pixels, with the origin at the bottom
    // left. No clip applies until one is pushed.
    transform_ = passTransform_ = Affine2{};
    clips_.clear();
    impl_->last = nullptr;
}

void RenderQueue::pushClip(const Rect& pixels) {
    // A nested clip can only narrow the one around it, and inside an empty clip it stays empty.
    clips_.push_back(clips_.empty() ? pixels : Rect::intersect(clips_.back(), pixels));
}

void RenderQueue::popClip() {
    // A world pass's bottom entry is the camera's viewport; it is not the caller's to pop.
    if (clips_.size() > (worldPass_ ? 1u : 0u)) clips_.pop_back();
}

std::optional<Rect> RenderQueue::currentClip() const {
    if (clips_.empty()) return std::nullopt;
    return clips_.back();
}

// Finds or starts the batch that may take the next geometry. In a world pass any batch with the
// same key grows; in a screen pass only the layer's newest one may. Drawing textures A, B, A in
// one layer thus gives two batches in the world, with both A draws under B, and three on screen in
// call order.
RenderQueue::Batch& RenderQueue::batchFor(const Texture* texture) {
    Impl& m = *impl_;
    if (!texture) texture = &atlas();
    int clip = -1;
    if (!clips_.empty()) {
        const Rect& c = clips_.back();
        // Only the latest clip is compared, so going from clip A to B and back to A stores a third
        // entry, and geometry under it gets a new batch.
        if (m.clipSources.empty() || !(m.clipSources.back() == c)) {
            // Pixel rectangle in output space: top-left origin, whole pixels covering the clip.
            const int x0 = int(std::floor(c.x)), x1 = int(std::ceil(c.x + c.w));
            // Flips y, as the backend counts from the top: at height 600, a clip with y = 100 and
            // h = 50 covers rows 450 to 500.
            const int top = int(std::floor(float(height_) - (c.y + c.h))), bottom = int(std::ceil(float(height_) - c.y));
            m.clipSources.push_back(c);
            m.clipRects.push_back({x0, top, std::max(0, x1 - x0), std::max(0, bottom - top)});
        }
        clip = int(m.clipRects.size()) - 1;
    }
    const BatchKey key{pass_, layer_, clip, texture};
    // Shortcut for runs of commands with the same state, which skips both lookups below.
    if (m.last && m.lastKey == key) return *m.last;
    Batch* b = nullptr;
    if (worldPass_) {
        Batch*& slot = m.byKey.find(key);
        if (!slot) slot = &m.fresh(key);
        b = slot;
    } else {
        // Painter's order: only the newest batch of this layer may grow.
        Batch*& newest = m.lastInLayer[layer_];
        // The layer map is kept between passes, so the pass has to match too; otherwise a later
        // pass would add to an earlier one's batch.
        if (!newest || !(BatchKey{newest->pass, newest->layer, newest->clip, newest->texture} == key) ||
            newest->pass != pass_)
            newest = &m.fresh(key);
        b = newest;
    }
    m.last = b;
    m.lastKey = key;
    return *b;
}

// Hands out room for geometry that the caller must fill completely, adding the returned base to
// each index. The pointers hold only until the next reservation, which may move the buffers.
RenderQueue::Span RenderQueue::reserve(const Texture* texture, int vertexCount, int indexCount) {
    // Areas owed from a flush are measured from the batches themselves, so this has to happen
    // before new geometry is added to them.
    if (areasOwed_) countAreas();
    Batch& b = batchFor(texture);
    // Taken before growing, so it is the position of the caller's first vertex within the batch.
    const int base = int(b.vertices.size);
    Vertex* v = b.vertices.grow(size_t(std::max(vertexCount, 0)));
    int* i = b.indices.grow(size_t(std::max(indexCount, 0)));
    ++stats_.commands;
    return {v, i, base};
}

const Texture& RenderQueue::atlas() const { return GlyphAtlas::instance().texture(); }
Vec2 RenderQueue::whiteUv() const { return GlyphAtlas::instance().whiteUv(); }

// --- geometry ---

void RenderQueue::quad(const Rect& r, Color color) {
    // All four corners sample the atlas's white block, so the tint alone sets the colour and the
    // quad can batch with text.
    const Vec2 uv = whiteUv();
    const Vec2 corners[4] = {{r.x, r.y}, {r.x + r.w, r.y}, {r.x + r.w, r.y + r.h}, {r.x, r.y + r.h}};
    const Vec2 uvs[4] = {uv, uv, uv, uv};
    texturedQuad(corners, atlas(), uvs, color);
}

void RenderQueue::texturedQuad(const Rect& r, const Texture& texture, const Rect& uv, Color tint) {
    const Vec2 corners[4] = {{r.x, r.y}, {r.x + r.w, r.y}, {r.x + r.w, r.y + r.h}, {r.x, r.y + r.h}};
    // uv rect: (x, y) is its top-left in texture space (v down), h its height downwards.
    const Vec2 uvs[4] = {{uv.x, uv.y + uv.h}, {uv.x + uv.w, uv.y + uv.h}, {uv.x + uv.w, uv.y}, {uv.x, uv.y}};
    texturedQuad(corners, texture, uvs, tint);
}

void RenderQueue::texturedQuad(const Vec2 corners[4], const Texture& texture, const Vec2 uvs[4], Color tint) {
    // The current transform applies first, then the flip to a top-left origin: at height 600, y =
    // 100 becomes 500.
    const Affine2 out = Affine2{1, 0, 0, -1, 0, float(height_)} * transform_;
    std::uint8_t c[4];
    toBytes(tint, c);
    Span s = reserve(&texture, 4, 6);
    for (int i = 0; i < 4; ++i) s.vertices[i] = vertex(out.apply(corners[i]), c, uvs[i]);
    const int b = s.base;
    s.indices[0] = b, s.indices[1] = b + 1, s.indices[2] = b + 2;
    s.indices[3] = b, s.indices[4] = b + 2, s.indices[5] = b + 3;
}

void RenderQueue::sprite(const Rect& r, const Sprite& sp, Color tint) {
    if (sp.texture) texturedQuad(r, *sp.texture, {0, 0, 1, 1}, tint);
}

void RenderQueue::line(Vec2 a, Vec2 b, float width, Color color) {
    const Vec2 d = b - a;
    const float len = std::sqrt(d.x * d.x + d.y * d.y);
    if (!(len > 0) || !(width > 0)) return;
    // The line's normal scaled to half the width: from (0, 0) to (3, 4) with width 2 it is (-0.8,
    // 0.6), which has length 1. The zero-length case has already returned, so the division is
    // sound.
    const Vec2 n = Vec2{-d.y, d.x} * (0.5f * width / len);
    const Vec2 uv = whiteUv();
    const Vec2 corners[4] = {a - n, b - n, b + n, a + n};
    const Vec2 uvs[4] = {uv, uv, uv, uv};
    texturedQuad(corners, atlas(), uvs, color);
}

void RenderQueue::triangles(const Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices) {
    if (vertices.empty() || indices.size() < 3) return;
    const Affine2 out = Affine2{1, 0, 0, -1, 0, float(height_)} * transform_;
    const bool solid = texture == nullptr;
    const Vec2 white = whiteUv();
    // Drops an incomplete last triangle: 8 indices become 6.
    const size_t n = indices.size() - indices.size() % 3;
    Span s = reserve(texture, int(vertices.size()), int(n));
    for (size_t i = 0; i < vertices.size(); ++i) {
        s.vertices[i] = vertices[i];
        s.vertices[i].position = out.apply(vertices[i].position);
        if (solid) s.vertices[i].uv = white;
    }
    const int maxIndex = int(vertices.size()) - 1;
    // Clamping keeps a bad index within this call's own vertices, so it cannot pick up other
    // geometry in the shared batch.
    for (size_t i = 0; i < n; ++i) s.indices[i] = s.base + std::clamp(indices[i], 0, maxIndex);
}

void RenderQueue::text(std::string_view utf8, Vec2 position, const TextStyle& style) {
    Impl& m = *impl_;
    // Glyphs are rasterised for their size on the output, so the transform must be set before text
    // is laid out.
    const float pixelScale = transform_.scale();
    GlyphAtlas& atlas = GlyphAtlas::instance();
    atlas.layout(utf8, style, pixelScale, m.layout);
    if (m.layout.quads.empty()) return;
    // The pivot is a fraction of the block: for a 100x20 block, pivot (0.5, 0.5) puts the
    // bottom-left corner 50 left of and 10 below the position.
    const Vec2 origin = position - Vec2{style.pivot.x * m.layout.size.x, style.pivot.y * m.layout.size.y};
    const Affine2 out = Affine2{1, 0, 0, -1, 0, float(height_)} * transform_;
    std::uint8_t c[4];
    toBytes(style.color, c);
    const int n = int(m.layout.quads.size());
    Span s = reserve(&atlas.texture(), 4 * n, 6 * n);
    for (int q = 0; q < n; ++q) {
        const GlyphQuad& g = m.layout.quads[size_t(q)];
        const float x0 = origin.x + g.box.x, y0 = origin.y + g.box.y;
        const float x1 = x0 + g.box.w, y1 = y0 + g.box.h;
        Vertex* v = s.vertices + 4 * q;
        // uv0 is the glyph's top-left in the atlas, so the bottom corners take v from uv1 and the
        // top ones from uv0.
        v[0] = vertex(out.apply({x0, y0}), c, {g.uv0.x, g.uv1.y});
        v[1] = vertex(out.apply({x1, y0}), c, {g.uv1.x, g.uv1.y});
        v[2] = vertex(out.apply({x1, y1}), c, {g.uv1.x, g.uv0.y});
        v[3] = vertex(out.apply({x0, y1}), c, {g.uv0.x, g.uv0.y});
        int* ix = s.indices + 6 * q;
        const int b = s.base + 4 * q;
        ix[0] = b, ix[1] = b + 1, ix[2] = b + 2, ix[3] = b, ix[4] = b + 2, ix[5] = b + 3;
    }
}

Vec2 RenderQueue::measureText(std::string_view utf8, const TextStyle& style) const {
    // Uses the same scale as text(), so the two agree as long as the transform is unchanged
    // between them.
    return GlyphAtlas::instance().measure(utf8, style, transform_.scale());
}

void RenderQueue::fill(const Rect& pixels, Color color) {
    if (areasOwed_) countAreas();
    Impl& m = *impl_;
    // The lowest possible layer puts the fill beneath the pass's geometry even when it is queued
    // later. The rectangle is in output pixels with a bottom-left origin, and neither the
    // transform nor the clip stack affects it.
    Batch& b = m.fresh({pass_, std::numeric_limits<int>::min(), -1, nullptr});
    b.fill = true;
    const int x0 = int(std::floor(pixels.x)), x1 = int(std::ceil(pixels.x + pixels.w));
    const int top = int(std::floor(float(height_) - (pixels.y + pixels.h))), bottom = int(std::ceil(float(height_) - pixels.y));
    b.fillRect = {x0, top, x1 - x0, bottom - top};
    b.fillColor = color;
    m.last = nullptr;
}

// --- flush ---

namespace {

// Adds up triangle areas after pulling each vertex inside the output. Overlapping triangles count
// every time, clip rectangles are not considered, and winding does not matter: (0, 0), (10, 0),
// (0, 10) gives 50 either way round.
double coveredPixels(std::span<const Vertex> v, std::span<const int> idx, float w, float h) {
    auto held = [&](int i) {
        const Vec2 p = v[size_t(i)].position;
        return Vec2(std::clamp(p.x, 0.0f, w), std::clamp(p.y, 0.0f, h));
    };
    double sum = 0;
    for (size_t t = 0; t + 2 < idx.size(); t += 3) {
        const Vec2 a = held(idx[t]), b = held(idx[t + 1]), c = held(idx[t + 2]);
        sum += std::fabs(double(b.x - a.x) * (c.y - a.y) - double(c.x - a.x) * (b.y - a.y)) / 2;
    }
    return sum;
}

}  // namespace

void RenderQueue::flush(RenderBackend& backend) {
    // A second flush in one frame settles the areas of the first before the draw order they are
    // read from is rebuilt.
    if (areasOwed_) countAreas();
    Impl& m = *impl_;
    m.order.clear();
    for (size_t i = 0; i < m.used; ++i) m.order.push_back(m.pool[i].get());
    // Sequence numbers are unique within a frame, so the result is fully determined although
    // std::sort is not stable.
    std::sort(m.order.begin(), m.order.end(), [](const Batch* x, const Batch* y) {
        if (x->pass != y->pass) return x->pass < y->pass;
        if (x->layer != y->layer) return x->layer < y->layer;
        return x->sequence < y->sequence;
    });
    for (const Batch* b : m.order) {
        if (b->fill) {
            backend.fillRect(b->fillRect, b->fillColor);
            stats_.pixelsDrawn += double(std::max(0, b->fillRect.w)) * double(std::max(0, b->fillRect.h));
            continue;
        }
        if (b->indices.size == 0) continue;
        const PixelRect* clip = b->clip >= 0 ? &m.clipRects[size_t(b->clip)] : nullptr;
        // An empty clip hides the whole batch. It is skipped here, not passed as null, because to
        // the backend null means no clip.
        if (clip && (clip->w <= 0 || clip->h <= 0)) continue;
        backend.drawGeometry(b->texture, b->vertices.view(), b->indices.view(), clip);
        ++stats_.submissions;
        stats_.vertices += int(b->vertices.size);
        stats_.triangles += int(b->indices.size / 3);
    }
    // Measuring every triangle is put off until the next reservation, fill or flush calls for it,
    // and a new frame discards it.
    areasOwed_ = true;
}

void RenderQueue::countAreas() const {
    areasOwed_ = false;
    const Impl& m = *impl_;
    for (const Batch* b : m.order) {
        // These tests mirror those in flush(), so only submitted geometry is measured; fills had
        // their area added there already.
        if (b->fill || b->indices.size == 0) continue;
        const PixelRect* clip = b->clip >= 0 ? &m.clipRects[size_t(b->clip)] : nullptr;
        if (clip && (clip->w <= 0 || clip->h <= 0)) continue;
        stats_.pixelsDrawn += coveredPixels(b->vertices.view(), b->indices.view(), float(width_), float(height_));
    }
}

}  // namespace sy
