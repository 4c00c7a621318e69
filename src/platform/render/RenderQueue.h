// The draw API: everything that puts pixels on the screen (sprites, lines, text meshes,
// particles, the UI, the simulated adverts) submits triangles to one RenderQueue per frame.
// The queue batches them and hands each batch to a RenderBackend (RenderBackend.h): the SDL
// renderer of a window, SDL's software renderer into an offscreen surface, or a headless
// backend that prepares the very same batches and draws nothing.
//
// How to draw (the UI toolkit, for example):
//
//   class CanvasDrawer : public DrawClient {
//       void drawScreen(RenderQueue& q) override {
//           q.setLayer(canvas.sortingOrder);
//           q.pushClip({10, 10, 300, 200});                  // pixels, origin bottom-left
//           q.quad({20, 20, 200, 64}, {0.2f, 0.7f, 0.3f, 1});  // a plain rectangle
//           q.sprite({20, 100, 64, 64}, *icon, tint);          // a Sprite (Sprite.h) stretched
//           q.text("Play", {120, 52}, {.size = 32, .font = FontStyle::Bold,
//                                       .pivot = {0.5f, 0.5f}});
//           q.popClip();
//       }
//   };
//   renderSystem.addClient(drawer, 100);  // RenderSystem.h; clients draw in `order`
//
// Coordinates. The queue maps the positions it is given through the current transform to
// pixels with the origin at the BOTTOM-LEFT of the output, y up (as the pointer reports them).
// In the screen pass the transform starts as the identity, so positions are pixels. In a world
// pass (once per camera) it starts as that camera's world-to-pixel mapping, so positions are
// world units; compose an object's matrix with `setTransform(q.passTransform() * m)`.
// Texture coordinates are 0..1 with (0, 0) at the TOP-left of the texture's picture (row 0).
//
// Order and batching. Passes draw in the order they begin: every camera's world pass (cameras
// by depth), then the screen pass. Inside a pass, layers draw in increasing order
// (setLayer: a renderer's sorting order, a canvas's sort order).
//   * World passes batch by texture: inside one layer, all triangles of one texture are ONE
//     submission, whatever order they came in. Things that must stack across textures need
//     different layers (or the same texture).
//   * The screen pass keeps submission order exactly (painter's order, as a UI needs) and only
//     merges consecutive submissions that share texture and clip rectangle.
// Plain quads, lines and text all use the glyph atlas texture (it holds a white texel), so a
// run of rectangles and labels is one submission.
//
// Lifetime: submissions live until the next frame begins (a headless screenshot replays them at
// the end of the frame); the queue copies everything it is given, so callers may pass
// temporaries, and it holds a reference to every texture drawn until then.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Texture.h"

namespace sy {

class RenderBackend;
struct Sprite;
template <class>
struct FieldList;

// One corner of a triangle; the same layout as SDL_Vertex so batches reach SDL without a copy.
struct Vertex {
    Vec2 position;                  // pixels, origin TOP-left (the queue's output space)
    std::uint8_t r, g, b, a;        // straight (not premultiplied) alpha
    Vec2 uv;                        // 0..1, (0, 0) top-left of the texture
};

// An axis-aligned rectangle: x, y its bottom-left corner (origin bottom-left, y up).
struct Rect {
    float x = 0, y = 0, w = 0, h = 0;
    bool contains(Vec2 p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
    bool empty() const { return w <= 0 || h <= 0; }
    // The overlap of two rectangles (empty when they do not meet).
    static Rect intersect(const Rect& a, const Rect& b);
    friend bool operator==(const Rect&, const Rect&) = default;
    // Scene files write it {"x": 0, "y": 0, "width": 1, "height": 1}.
    static void reflectRecord(FieldList<Rect>& f);
};

// A 2D affine map: p' = (a*x + c*y + tx, b*x + d*y + ty). Columns (a, b) and (c, d) are the
// images of the x and y axes.
struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Vec2 applyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    friend Affine2 operator*(const Affine2& l, const Affine2& r) {  // l after r
        return {l.a * r.a + l.c * r.b, l.b * r.a + l.d * r.b,
                l.a * r.c + l.c * r.d, l.b * r.c + l.d * r.d,
                l.a * r.tx + l.c * r.ty + l.tx, l.b * r.tx + l.d * r.ty + l.ty};
    }
    static Affine2 translation(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    static Affine2 scaling(Vec2 s) { return {s.x, 0, 0, s.y, 0, 0}; }
    // The xy part of an object's world matrix projected onto the z = 0 plane: a 180 degree turn
    // about y mirrors x, a spin about y narrows it.
    static Affine2 fromWorldMatrix(const float* columnMajor4x4);
    // The mean length of the two axes, for sizing text and line widths drawn through the map.
    float scale() const;
};

enum class FontStyle { Regular, Bold };
enum class TextAlign { Left, Center, Right };
// Names for scene files: "Regular", "Bold"; "Left", "Center", "Right".
std::vector<std::pair<FontStyle, const char*>> enumNames(FontStyle);
std::vector<std::pair<TextAlign, const char*>> enumNames(TextAlign);

struct TextStyle {
    // Height of a line (the font's pixel size) in drawing units: pixels in the screen pass,
    // world units in a world pass.
    float size = 24;
    FontStyle font = FontStyle::Regular;
    Color color{1, 1, 1, 1};
    // How lines sit against each other inside the block.
    TextAlign align = TextAlign::Left;
    // Which point of the text block goes at the position given: (0, 0) its bottom-left corner,
    // (0.5, 0.5) its centre, (0, 1) its top-left.
    Vec2 pivot{0, 0};
    // Extra factor on the font's line height for "\n"-separated lines.
    float lineSpacing = 1;
    // Wrap words onto new lines past this width in drawing units; 0 never wraps.
    float wrapWidth = 0;
};

// Counts for one flushed frame, for tests and the benchmark.
struct RenderStats {
    int submissions = 0;  // geometry calls handed to the backend
    int triangles = 0;
    int vertices = 0;
    int commands = 0;     // quads, text runs and triangle lists submitted
    int culled = 0;       // renderers skipped by the render system as off-screen
    // Pixels filled: camera backgrounds plus the area of every triangle with its corners held to
    // the output, so overdraw shows (a frame of three full-screen layers counts three screens).
    double pixelsDrawn = 0;
};

class RenderQueue {
public:
    RenderQueue();
    ~RenderQueue();
    RenderQueue(const RenderQueue&) = delete;
    RenderQueue& operator=(const RenderQueue&) = delete;

    // --- frame (called by the render system) ---
    // Drops last frame's submissions; the output is width x height pixels.
    void beginFrame(int width, int height);
    // A world pass: positions are world units mapped to pixels by `view`; geometry is clipped
    // to the camera's viewport rectangle.
    void beginWorldPass(const Affine2& worldToPixels, const Rect& viewportPixels);
    // The screen pass: positions are pixels; nothing is clipped but by pushClip.
    void beginScreenPass();
    // Sorts and hands every batch to the backend (which may be headless), in draw order.
    void flush(RenderBackend& backend);
    // The covered area (pixelsDrawn) is summed when first asked for: no frame of the game needs it.
    const RenderStats& stats() const {
        if (areasOwed_) countAreas();
        return stats_;
    }
    RenderStats& mutableStats() {
        if (areasOwed_) countAreas();
        return stats_;
    }

    int width() const { return width_; }
    int height() const { return height_; }
    bool inWorldPass() const { return worldPass_; }

    // --- state for the submissions that follow (reset by each begin...Pass) ---
    void setLayer(int layer) { layer_ = layer; }
    int layer() const { return layer_; }
    void setTransform(const Affine2& toPixels) { transform_ = toPixels; }
    const Affine2& transform() const { return transform_; }
    // The transform the current pass started with (a camera's world-to-pixels, or identity).
    const Affine2& passTransform() const { return passTransform_; }
    // Clips what follows to a rectangle in PIXELS (origin bottom-left), intersected with the
    // enclosing clip; pops must match pushes within the pass.
    void pushClip(const Rect& pixels);
    void popClip();
    std::optional<Rect> currentClip() const;

    // --- geometry, in the current transform's units ---
    // A solid rectangle.
    void quad(const Rect& r, Color color);
    // A rectangle showing `uv` (0..1, top-left origin) of a texture, tinted (multiplied).
    void texturedQuad(const Rect& r, const Texture& texture, const Rect& uv, Color tint);
    // Four corners in order bottom-left, bottom-right, top-right, top-left, with their uvs.
    void texturedQuad(const Vec2 corners[4], const Texture& texture, const Vec2 uvs[4], Color tint);
    // A sprite's picture stretched over a rectangle (the sprite's pivot is ignored here).
    void sprite(const Rect& r, const Sprite& sprite, Color tint);
    // A solid line of the given width (drawing units) from a to b, square ends.
    void line(Vec2 a, Vec2 b, float width, Color color);
    // Any triangles: vertex positions in drawing units (they are transformed, uv kept);
    // `indices` index into `vertices`, three per triangle. A null texture draws solid colour.
    void triangles(const Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices);
    // UTF-8 text at `position` (where the style's pivot of the block goes).
    void text(std::string_view utf8, Vec2 position, const TextStyle& style);
    // The size of the text block in drawing units under the current transform.
    Vec2 measureText(std::string_view utf8, const TextStyle& style) const;
    // Fills a rectangle in PIXELS before everything else of the current pass, ignoring clips
    // (a camera's background).
    void fill(const Rect& pixels, Color color);

    // --- for renderers that build vertices themselves (the render system's sprite path) ---
    // Room for `vertexCount` vertices and `indexCount` indices in the batch of `texture` (null:
    // the atlas) at the current layer and clip. Vertices are written in OUTPUT pixels (top-left
    // origin, see toOutput); indices are absolute: vertex k of the span is index base + k. The
    // span is valid until the next submission.
    struct Span {
        Vertex* vertices;
        int* indices;
        int base;
    };
    Span reserve(const Texture* texture, int vertexCount, int indexCount);
    // Bottom-left pixels to the output's top-left pixels.
    Vec2 toOutput(Vec2 pixels) const { return {pixels.x, float(height_) - pixels.y}; }
    // The glyph atlas, which also serves plain colour (see whiteUv).
    const Texture& atlas() const;
    Vec2 whiteUv() const;

private:
    struct Batch;
    struct Impl;
    Batch& batchFor(const Texture* texture);
    void countAreas() const;

    std::unique_ptr<Impl> impl_;
    int width_ = 0, height_ = 0;
    bool worldPass_ = false;
    int pass_ = -1;
    int layer_ = 0;
    Affine2 transform_{};
    Affine2 passTransform_{};
    std::vector<Rect> clips_;
    mutable RenderStats stats_;
    // The last flush's triangles are not yet in stats_.pixelsDrawn; settled before the batches
    // change (a submission, a fill, the next flush) or when the stats are read.
    mutable bool areasOwed_ = false;
};

// One camera's view for one frame, as world passes and draw clients see it.
struct CameraView {
    Affine2 worldToPixels;   // world units to pixels, origin bottom-left of the output
    Affine2 pixelsToWorld;   // the inverse
    Rect viewport;           // the camera's rectangle of the output, pixels
    Vec2 center{0, 0};       // world position the camera looks at
    float orthographicSize = 5;  // half the view's height, world units
    float pixelsPerUnit = 72;    // viewport height / (2 * orthographicSize)
    // The visible world rectangle (for culling).
    Rect worldBounds;
};

// Something that draws each frame through the render system (the UI toolkit, the advert
// simulator, debug overlays). Both calls come from RenderSystem::onRender, after the scene's
// own renderers of the same pass have submitted.
class DrawClient {
public:
    virtual ~DrawClient() = default;
    // Once per camera, inside its world pass: world-space content (world canvases).
    virtual void drawWorld(RenderQueue&, const CameraView&) {}
    // Once per frame, in the screen pass: screen-space content.
    virtual void drawScreen(RenderQueue&) {}
};

// Colour as the 8-bit channels a Vertex holds (clamped; NaN reads as 0).
inline void toBytes(const Color& c, std::uint8_t out[4]) {
    auto q = [](float v) {
        // Written so NaN fails both comparisons and lands on 0.
        const float x = v > 0 ? (v < 1 ? v : 1.0f) : 0.0f;
        return static_cast<std::uint8_t>(x * 255.0f + 0.5f);
    };
    out[0] = q(c.r), out[1] = q(c.g), out[2] = q(c.b), out[3] = q(c.a);
}

}  // namespace sy
