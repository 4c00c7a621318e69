// The SDL drawing backends: a renderer given by the caller (a window's) or SDL's software
// renderer into an offscreen surface. Textures are uploaded on first use and again when their
// version changes; a texture that dies is freed through TextureCache.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

#include "platform/core/Log.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/TextureCache.h"

namespace sy {
namespace {

static_assert(sizeof(Vertex) == sizeof(SDL_Vertex), "Vertex must match SDL_Vertex");
static_assert(offsetof(Vertex, r) == offsetof(SDL_Vertex, color));
static_assert(offsetof(Vertex, uv) == offsetof(SDL_Vertex, tex_coord));

// SDL 2.26's software renderer reads outside the texture (and may crash) when it maps a large
// textured triangle; triangles no larger than this many pixels are drawn correctly.
constexpr float kSoftwareTriangleLimit = 256;

Vertex midpoint(const Vertex& a, const Vertex& b) {
    Vertex m = a;
    m.position = (a.position + b.position) * 0.5f;
    m.uv = (a.uv + b.uv) * 0.5f;
    m.r = std::uint8_t((a.r + b.r) / 2), m.g = std::uint8_t((a.g + b.g) / 2);
    m.b = std::uint8_t((a.b + b.b) / 2), m.a = std::uint8_t((a.a + b.a) / 2);
    return m;
}

// SDL 2.26's software renderer also looks for two triangles in a row that share an edge and
// redraws them as one blit of the rectangle around their texture coordinates. That is only right
// for an upright rectangle with the texture laid straight on it: a quad turned by a quarter comes
// out stretched along the wrong axis (a lying platform's outline as dark caps across an upright
// one) and two pieces of a split triangle lose one of them. So no two triangles it gets are in a
// row: an empty one, off the target, stands between each two (upright quads are blitted here).
const Vertex kSeparator{{-16, -16}, 0, 0, 0, 0, {0, 0}};

// Appends the triangle, cut into four at its edge midpoints until it is small enough.
void appendSplit(const Vertex& a, const Vertex& b, const Vertex& c, std::vector<Vertex>& out, int depth = 0) {
    const Vec2 lo = glm::min(a.position, glm::min(b.position, c.position));
    const Vec2 hi = glm::max(a.position, glm::max(b.position, c.position));
    if (depth >= 8 || std::max(hi.x - lo.x, hi.y - lo.y) <= kSoftwareTriangleLimit) {
        if (!out.empty()) out.insert(out.end(), {kSeparator, kSeparator, kSeparator});
        out.insert(out.end(), {a, b, c});
        return;
    }
    const Vertex ab = midpoint(a, b), bc = midpoint(b, c), ca = midpoint(c, a);
    appendSplit(a, ab, ca, out, depth + 1);
    appendSplit(ab, b, bc, out, depth + 1);
    appendSplit(ca, bc, c, out, depth + 1);
    appendSplit(ab, bc, ca, out, depth + 1);
}

// It also turns vertex positions into ints unchecked: a textured triangle reaching billions of
// pixels past the target (a huge or extremely zoomed sprite) makes it write outside the surface.
// Such a triangle is cut at a band this far around the target, which changes no visible pixel.
constexpr float kSoftwareGuardBand = 4096;

Vertex lerp(const Vertex& a, const Vertex& b, float t) {
    auto mix = [t](std::uint8_t x, std::uint8_t y) { return std::uint8_t(std::lround(x + (y - x) * t)); };
    Vertex m = a;
    m.position = a.position + (b.position - a.position) * t;
    m.uv = a.uv + (b.uv - a.uv) * t;
    m.r = mix(a.r, b.r), m.g = mix(a.g, b.g), m.b = mix(a.b, b.b), m.a = mix(a.a, b.a);
    return m;
}

// Cuts the triangle to the rectangle lo..hi, one side after the other, and appends the pieces.
void appendClipped(const Vertex& a, const Vertex& b, const Vertex& c, Vec2 lo, Vec2 hi, std::vector<Vertex>& out) {
    Vertex poly[8] = {a, b, c}, next[8];  // four cuts leave a triangle at most seven corners
    int n = 3;
    for (int side = 0; side < 4 && n > 0; ++side) {
        const int axis = side & 1;
        const bool low = side < 2;
        const float bound = low ? lo[axis] : hi[axis];
        auto inside = [&](const Vertex& v) { return low ? v.position[axis] >= bound : v.position[axis] <= bound; };
        int m = 0;
        for (int i = 0; i < n; ++i) {
            const Vertex& p = poly[i];
            const Vertex& q = poly[(i + 1) % n];
            if (inside(p)) next[m++] = p;
            if (inside(p) != inside(q))
                next[m++] = lerp(p, q, (bound - p.position[axis]) / (q.position[axis] - p.position[axis]));
        }
        std::copy(next, next + m, poly);
        n = m;
    }
    for (int i = 1; i + 1 < n; ++i) appendSplit(poly[0], poly[i], poly[i + 1], out);
}

// Appends what the software renderer can draw of the triangle: nothing when it lies wholly off
// the target or is not finite, else its part within the guard band, split small.
void appendForSoftware(const Vertex& a, const Vertex& b, const Vertex& c, Vec2 target, std::vector<Vertex>& out) {
    for (const Vertex* v : {&a, &b, &c})
        if (!std::isfinite(v->position.x) || !std::isfinite(v->position.y)) return;
    const Vec2 lo = glm::min(a.position, glm::min(b.position, c.position));
    const Vec2 hi = glm::max(a.position, glm::max(b.position, c.position));
    if (hi.x < 0 || hi.y < 0 || lo.x > target.x || lo.y > target.y) return;
    const Vec2 bandLo(-kSoftwareGuardBand), bandHi = target + kSoftwareGuardBand;
    if (lo.x < bandLo.x || lo.y < bandLo.y || hi.x > bandHi.x || hi.y > bandHi.y)
        appendClipped(a, b, c, bandLo, bandHi, out);
    else
        appendSplit(a, b, c, out);
}

// One textured quad that is an upright rectangle on screen, with the texture mapped straight
// (possibly mirrored) onto it: what backgrounds, pictures and most sprites are. SDL's software
// renderer copies such a quad many times faster as a blit than as triangles. A quad turned by a
// quarter (an upright wall made of a lying platform) has the texture's axes swapped: it is a blit
// of the texture turned on its diagonal (`swapped`), whose x runs along the texture's v.
struct UprightQuad {
    SDL_Rect source;
    SDL_FRect target;
    SDL_RendererFlip flip = SDL_FLIP_NONE;
    SDL_Color color;
    bool swapped = false;
};

bool near(float a, float b) { return std::fabs(a - b) < 1e-3f; }

// How the quad's texture lies on its screen rectangle.
enum class QuadMapping {
    None,      // not an upright rectangle with the texture laid along its sides
    Straight,  // u follows x and v follows y
    Swapped,   // u follows y and v follows x (turned by a quarter, or mirrored on a diagonal)
};

struct QuadShape {
    QuadMapping mapping = QuadMapping::None;
    float x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    Vec2 uv[2][2];  // the texture coordinates at the corners [right][lower]
};

// Reads four corners (indices into v by the two triangles idx) as an upright rectangle.
QuadShape quadShape(std::span<const Vertex> v, std::span<const int> idx) {
    QuadShape s;
    if (v.size() != 4 || idx.size() != 6) return s;
    float x0 = v[0].position.x, x1 = x0, y0 = v[0].position.y, y1 = y0;
    for (const Vertex& p : v) {
        if (p.r != v[0].r || p.g != v[0].g || p.b != v[0].b || p.a != v[0].a) return s;
        x0 = std::min(x0, p.position.x), x1 = std::max(x1, p.position.x);
        y0 = std::min(y0, p.position.y), y1 = std::max(y1, p.position.y);
    }
    if (!(x1 - x0 > 0.5f) || !(y1 - y0 > 0.5f)) return s;
    // Every corner of the rectangle once.
    bool seen[2][2] = {};
    for (const Vertex& p : v) {
        const bool left = near(p.position.x, x0), top = near(p.position.y, y0);
        if (!left && !near(p.position.x, x1)) return s;
        if (!top && !near(p.position.y, y1)) return s;
        if (seen[!left][!top]) return s;
        seen[!left][!top] = true;
        s.uv[!left][!top] = p.uv;
    }
    // The two triangles must cover the rectangle once (not a fan folded over itself).
    double area = 0;
    for (size_t t = 0; t < 6; t += 3) {
        if (size_t(idx[t]) >= 4 || size_t(idx[t + 1]) >= 4 || size_t(idx[t + 2]) >= 4) return s;
        const Vec2 a = v[size_t(idx[t])].position, b = v[size_t(idx[t + 1])].position, c = v[size_t(idx[t + 2])].position;
        area += std::fabs(double(b.x - a.x) * (c.y - a.y) - double(c.x - a.x) * (b.y - a.y)) / 2;
    }
    if (std::fabs(area - double(x1 - x0) * (y1 - y0)) > 1.0) return s;
    const Vec2(&uv)[2][2] = s.uv;
    auto same = [](float a, float b, float c, float d) { return near(a, b) && near(c, d); };
    if (same(uv[0][0].x, uv[0][1].x, uv[1][0].x, uv[1][1].x) && same(uv[0][0].y, uv[1][0].y, uv[0][1].y, uv[1][1].y))
        s.mapping = QuadMapping::Straight;
    else if (same(uv[0][0].x, uv[1][0].x, uv[0][1].x, uv[1][1].x) &&
             same(uv[0][0].y, uv[0][1].y, uv[1][0].y, uv[1][1].y))
        s.mapping = QuadMapping::Swapped;
    s.x0 = x0, s.x1 = x1, s.y0 = y0, s.y1 = y1;
    return s;
}

std::optional<UprightQuad> uprightQuad(std::span<const Vertex> v, std::span<const int> idx, int texW, int texH,
                                       Vec2 target) {
    const QuadShape s = quadShape(v, idx);
    if (s.mapping == QuadMapping::None) return std::nullopt;
    // Far past the target the blit's own arithmetic overflows; the triangle path cuts such quads.
    if (s.x0 < -target.x || s.y0 < -target.y || s.x1 > 2 * target.x || s.y1 > 2 * target.y) return std::nullopt;
    // The texture coordinate met going right and going down, at the rectangle's two ends; a
    // swapped quad is a blit from the turned texture, whose first axis is the texture's v.
    const bool swapped = s.mapping == QuadMapping::Swapped;
    const float across[2] = {swapped ? s.uv[0][0].y : s.uv[0][0].x, swapped ? s.uv[1][0].y : s.uv[1][0].x};
    const float down[2] = {swapped ? s.uv[0][0].x : s.uv[0][0].y, swapped ? s.uv[0][1].x : s.uv[0][1].y};
    const int w = swapped ? texH : texW, h = swapped ? texW : texH;
    // Texel edges must be whole: a blit takes an integer source rectangle.
    const float sx0 = std::min(across[0], across[1]) * float(w), sx1 = std::max(across[0], across[1]) * float(w);
    const float sy0 = std::min(down[0], down[1]) * float(h), sy1 = std::max(down[0], down[1]) * float(h);
    for (float e : {sx0, sx1, sy0, sy1})
        if (!near(e, std::round(e))) return std::nullopt;
    UprightQuad q;
    q.source = {int(std::lround(sx0)), int(std::lround(sy0)), int(std::lround(sx1 - sx0)), int(std::lround(sy1 - sy0))};
    if (q.source.w <= 0 || q.source.h <= 0 || q.source.x < 0 || q.source.y < 0 || q.source.x + q.source.w > w ||
        q.source.y + q.source.h > h)
        return std::nullopt;
    // The blit covers whole pixels, and SDL makes a fractional rectangle whole by cutting its
    // corner and its size each on its own, so two quads that share an edge (a panel's pieces) could
    // leave a pixel column between them or both cover it. Each edge is put here on the whole pixel
    // below it, where SDL's software triangles put their corners too: an edge shared with a blit
    // or with triangles lands on the same pixel for both.
    const auto edge = [](float e) { return std::floor(e); };
    const float tx0 = edge(s.x0), tx1 = edge(s.x1), ty0 = edge(s.y0), ty1 = edge(s.y1);
    if (!(tx1 > tx0) || !(ty1 > ty0)) return std::nullopt;  // covers no pixel centre
    q.target = {tx0, ty0, tx1 - tx0, ty1 - ty0};
    int flip = SDL_FLIP_NONE;
    if (across[0] > across[1]) flip |= SDL_FLIP_HORIZONTAL;
    if (down[0] > down[1]) flip |= SDL_FLIP_VERTICAL;
    q.flip = SDL_RendererFlip(flip);
    q.color = {v[0].r, v[0].g, v[0].b, v[0].a};
    q.swapped = swapped;
    return q;
}

SDL_Color sdlColor(const Color& c) {
    std::uint8_t b[4];
    toBytes(c, b);
    return {b[0], b[1], b[2], b[3]};
}

class SdlBackend final : public RenderBackend, private TextureCache {
public:
    SdlBackend(SDL_Renderer* renderer, bool owned, SDL_Surface* surface)
        : renderer_(renderer), owned_(owned), surface_(surface) {
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        SDL_RendererInfo info;
        software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    }
    ~SdlBackend() override {
        for (auto& [id, e] : cache_) {
            SDL_DestroyTexture(e.texture);
            if (e.turned) SDL_DestroyTexture(e.turned);
        }
        if (owned_) SDL_DestroyRenderer(renderer_);
        if (surface_) SDL_FreeSurface(surface_);
    }

    bool drawsPixels() const override { return true; }
    int width() const override {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer_, &w, &h);
        return w;
    }
    int height() const override {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer_, &w, &h);
        return h;
    }

    void beginFrame(Color clear) override {
        setClip(nullptr);
        const SDL_Color c = sdlColor(clear);
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
        SDL_RenderClear(renderer_);
    }

    void fillRect(const PixelRect& r, Color color) override {
        setClip(nullptr);
        const SDL_Color c = sdlColor(color);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
        const SDL_Rect rect{r.x, r.y, r.w, r.h};
        SDL_RenderFillRect(renderer_, &rect);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    }

    void drawGeometry(const Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices,
                      const PixelRect* clip) override {
        SDL_Texture* t = texture ? upload(*texture) : nullptr;
        setClip(clip);
        if (t && software_) {
            drawForSoftware(*texture, t, vertices, indices);
            ++submissions_;
            return;
        }
        if (SDL_RenderGeometry(renderer_, t, reinterpret_cast<const SDL_Vertex*>(vertices.data()), int(vertices.size()),
                               indices.data(), int(indices.size())) != 0)
            logOnce("SDL_RenderGeometry failed: ");
        ++submissions_;
    }

    void endFrame() override {
        if (!surface_) SDL_RenderPresent(renderer_);
        else SDL_RenderFlush(renderer_);
    }

    bool readPixels(Image& out) override {
        const int w = width(), h = height();
        out = Image(w, h);
        if (!out.valid()) return false;
        setClip(nullptr);
        if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, out.pixels.data(), 4 * w) != 0) {
            logOnce("SDL_RenderReadPixels failed: ");
            return false;
        }
        return true;
    }

    std::uint64_t submissionCount() const override { return submissions_; }

private:
    struct Entry {
        SDL_Texture* texture = nullptr;
        std::uint64_t version = 0;
        int w = 0, h = 0;
        SDL_Texture* turned = nullptr;  // the picture mirrored on its diagonal, made when first needed
        std::uint64_t turnedVersion = 0;
    };

    // A submission for SDL's software renderer: each upright quad in it (a lone sprite, or one
    // of a texture's batch) is blitted in its place in the drawing order, the rest is drawn as
    // triangles.
    void drawForSoftware(const Texture& texture, SDL_Texture* t, std::span<const Vertex> vertices,
                         std::span<const int> indices) {
        const Entry& e = cache_[texture.id()];
        const Vec2 target{float(width()), float(height())};
        split_.clear();
        const size_t n = indices.size();
        for (size_t i = 0; i + 2 < n;) {
            Vertex corners[4];
            int local[6];
            if (i + 5 < n && quadOf(vertices, indices.subspan(i, 6), corners, local)) {
                if (const auto q = uprightQuad(corners, local, e.w, e.h, target)) {
                    flushTriangles(t);
                    if (blit(texture, t, *q)) {
                        i += 6;
                        continue;
                    }
                }
            }
            appendForSoftware(vertices[size_t(indices[i])], vertices[size_t(indices[i + 1])],
                              vertices[size_t(indices[i + 2])], target, split_);
            i += 3;
        }
        flushTriangles(t);
    }

    // The four corners of two triangles that share an edge, and the triangles as indices into them.
    static bool quadOf(std::span<const Vertex> vertices, std::span<const int> tri, Vertex (&corners)[4],
                       int (&local)[6]) {
        int ids[4], count = 0;
        for (size_t k = 0; k < 6; ++k) {
            const int id = tri[k];
            if (id < 0 || size_t(id) >= vertices.size()) return false;
            int at = 0;
            while (at < count && ids[at] != id) ++at;
            if (at == count) {
                if (count == 4) return false;
                ids[count++] = id;
            }
            local[k] = at;
        }
        if (count != 4) return false;
        for (int k = 0; k < 4; ++k) corners[k] = vertices[size_t(ids[k])];
        return true;
    }

    void flushTriangles(SDL_Texture* t) {
        if (!split_.empty() && SDL_RenderGeometry(renderer_, t, reinterpret_cast<const SDL_Vertex*>(split_.data()),
                                                  int(split_.size()), nullptr, 0) != 0)
            logOnce("SDL_RenderGeometry failed: ");
        split_.clear();
    }

    // False when the turned picture could not be made (the caller draws triangles instead).
    bool blit(const Texture& texture, SDL_Texture* t, const UprightQuad& q) {
        if (q.swapped && !(t = turned(texture))) return false;
        SDL_SetTextureColorMod(t, q.color.r, q.color.g, q.color.b);
        SDL_SetTextureAlphaMod(t, q.color.a);
        if (SDL_RenderCopyExF(renderer_, t, &q.source, &q.target, 0.0, nullptr, q.flip) != 0)
            logOnce("SDL_RenderCopyExF failed: ");
        SDL_SetTextureColorMod(t, 255, 255, 255);
        SDL_SetTextureAlphaMod(t, 255);
        return true;
    }

    // The texture mirrored on its diagonal (x and y exchanged), uploaded with the texture's
    // filter, kept until the texture changes or dies.
    SDL_Texture* turned(const Texture& tex) {
        Entry& e = cache_[tex.id()];
        if (e.turned && e.turnedVersion == tex.version()) return e.turned;
        const Image& img = tex.image();
        if (e.turned) {
            SDL_DestroyTexture(e.turned);
            e.turned = nullptr;
        }
        Image flipped(img.height, img.width);
        if (!flipped.valid()) return nullptr;
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x)
                std::memcpy(flipped.at(y, x), img.at(x, y), 4);
        e.turned = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, flipped.width,
                                     flipped.height);
        if (!e.turned) {
            logOnce("SDL_CreateTexture failed: ");
            return nullptr;
        }
        SDL_SetTextureBlendMode(e.turned, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(e.turned, tex.filter() == TextureFilter::Nearest ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
        SDL_UpdateTexture(e.turned, nullptr, flipped.pixels.data(), 4 * flipped.width);
        e.turnedVersion = tex.version();
        return e.turned;
    }

    SDL_Texture* upload(const Texture& tex) {
        Entry& e = cache_[tex.id()];
        if (e.texture && e.version == tex.version()) return e.texture;
        const Image& img = tex.image();
        if (e.texture && (e.w != img.width || e.h != img.height)) {
            SDL_DestroyTexture(e.texture);
            if (e.turned) SDL_DestroyTexture(e.turned);
            e.texture = e.turned = nullptr;
        }
        if (!e.texture) {
            e.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, img.width, img.height);
            if (!e.texture) {
                logOnce("SDL_CreateTexture failed: ");
                cache_.erase(tex.id());
                return nullptr;
            }
            SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(e.texture, tex.filter() == TextureFilter::Nearest ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
            e.w = img.width, e.h = img.height;
        }
        SDL_UpdateTexture(e.texture, nullptr, img.pixels.data(), 4 * img.width);
        e.version = tex.version();
        return e.texture;
    }

    void forget(std::uint64_t id) override {
        if (auto it = cache_.find(id); it != cache_.end()) {
            SDL_DestroyTexture(it->second.texture);
            if (it->second.turned) SDL_DestroyTexture(it->second.turned);
            cache_.erase(it);
        }
    }

    void setClip(const PixelRect* clip) {
        if (!clip) {
            if (clipped_) SDL_RenderSetClipRect(renderer_, nullptr);
            clipped_ = false;
            return;
        }
        if (clipped_ && std::memcmp(&clip_, clip, sizeof(PixelRect)) == 0) return;
        const SDL_Rect r{clip->x, clip->y, clip->w, clip->h};
        SDL_RenderSetClipRect(renderer_, &r);
        clip_ = *clip;
        clipped_ = true;
    }

    void logOnce(const char* what) {
        if (!loggedError_) log::error("Render: ", what, SDL_GetError());
        loggedError_ = true;
    }

    SDL_Renderer* renderer_;
    bool owned_;
    SDL_Surface* surface_;
    std::unordered_map<std::uint64_t, Entry> cache_;
    PixelRect clip_;
    bool clipped_ = false;
    bool loggedError_ = false;
    bool software_ = false;
    std::vector<Vertex> split_;  // reused: the software renderer's triangles after splitting
    std::uint64_t submissions_ = 0;
};

}  // namespace

std::unique_ptr<RenderBackend> makeSdlBackend(SDL_Renderer* renderer, bool owned) {
    if (!renderer) return nullptr;
    return std::make_unique<SdlBackend>(renderer, owned, nullptr);
}

std::unique_ptr<RenderBackend> makeSoftwareBackend(int width, int height, std::string* error) {
    auto fail = [&](const char* what) -> std::unique_ptr<RenderBackend> {
        if (error) *error = std::string(what) + SDL_GetError();
        return nullptr;
    };
    if (width <= 0 || height <= 0) return fail("software renderer: size must be positive ");
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return fail("software renderer: no surface: ");
    // SDL leaves batching off for renderers it is told to use unless this hint asks for it.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        SDL_FreeSurface(surface);
        return fail("software renderer: ");
    }
    return std::make_unique<SdlBackend>(renderer, true, surface);
}

}  // namespace sy
