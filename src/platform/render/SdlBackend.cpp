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

// Appends the triangle, cut into four at its edge midpoints until it is small enough.
void appendSplit(const Vertex& a, const Vertex& b, const Vertex& c, std::vector<Vertex>& out, int depth = 0) {
    const Vec2 lo = glm::min(a.position, glm::min(b.position, c.position));
    const Vec2 hi = glm::max(a.position, glm::max(b.position, c.position));
    if (depth >= 8 || std::max(hi.x - lo.x, hi.y - lo.y) <= kSoftwareTriangleLimit) {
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
// renderer copies such a quad many times faster as a blit than as triangles.
struct UprightQuad {
    SDL_Rect source;
    SDL_FRect target;
    SDL_RendererFlip flip = SDL_FLIP_NONE;
    SDL_Color color;
};

bool near(float a, float b) { return std::fabs(a - b) < 1e-3f; }

std::optional<UprightQuad> uprightQuad(std::span<const Vertex> v, std::span<const int> idx, int texW, int texH,
                                       Vec2 target) {
    if (v.size() != 4 || idx.size() != 6) return std::nullopt;
    float x0 = v[0].position.x, x1 = x0, y0 = v[0].position.y, y1 = y0;
    for (const Vertex& p : v) {
        if (p.r != v[0].r || p.g != v[0].g || p.b != v[0].b || p.a != v[0].a) return std::nullopt;
        x0 = std::min(x0, p.position.x), x1 = std::max(x1, p.position.x);
        y0 = std::min(y0, p.position.y), y1 = std::max(y1, p.position.y);
    }
    if (!(x1 - x0 > 0.5f) || !(y1 - y0 > 0.5f)) return std::nullopt;
    // Far past the target the blit's own arithmetic overflows; the triangle path cuts such quads.
    if (x0 < -target.x || y0 < -target.y || x1 > 2 * target.x || y1 > 2 * target.y) return std::nullopt;
    // Every corner on the rectangle's corners, u following x and v following y alone.
    float uAt[2] = {NAN, NAN}, vAt[2] = {NAN, NAN};
    for (const Vertex& p : v) {
        const bool left = near(p.position.x, x0), bottom = near(p.position.y, y0);
        if (!left && !near(p.position.x, x1)) return std::nullopt;
        if (!bottom && !near(p.position.y, y1)) return std::nullopt;
        float& u = uAt[left ? 0 : 1];
        float& w = vAt[bottom ? 0 : 1];
        if (std::isnan(u)) u = p.uv.x;
        if (std::isnan(w)) w = p.uv.y;
        if (!near(u, p.uv.x) || !near(w, p.uv.y)) return std::nullopt;
    }
    // The two triangles must cover the rectangle once (not a fan folded over itself).
    double area = 0;
    for (size_t t = 0; t < 6; t += 3) {
        if (size_t(idx[t]) >= 4 || size_t(idx[t + 1]) >= 4 || size_t(idx[t + 2]) >= 4) return std::nullopt;
        const Vec2 a = v[size_t(idx[t])].position, b = v[size_t(idx[t + 1])].position, c = v[size_t(idx[t + 2])].position;
        area += std::fabs(double(b.x - a.x) * (c.y - a.y) - double(c.x - a.x) * (b.y - a.y)) / 2;
    }
    if (std::fabs(area - double(x1 - x0) * (y1 - y0)) > 1.0) return std::nullopt;
    // Texel edges must be whole: a blit takes an integer source rectangle.
    const float su0 = std::min(uAt[0], uAt[1]) * float(texW), su1 = std::max(uAt[0], uAt[1]) * float(texW);
    const float sv0 = std::min(vAt[0], vAt[1]) * float(texH), sv1 = std::max(vAt[0], vAt[1]) * float(texH);
    for (float e : {su0, su1, sv0, sv1})
        if (!near(e, std::round(e))) return std::nullopt;
    UprightQuad q;
    q.source = {int(std::lround(su0)), int(std::lround(sv0)), int(std::lround(su1 - su0)), int(std::lround(sv1 - sv0))};
    if (q.source.w <= 0 || q.source.h <= 0 || q.source.x < 0 || q.source.y < 0 || q.source.x + q.source.w > texW ||
        q.source.y + q.source.h > texH)
        return std::nullopt;
    q.target = {x0, y0, x1 - x0, y1 - y0};
    int flip = SDL_FLIP_NONE;
    if (uAt[0] > uAt[1]) flip |= SDL_FLIP_HORIZONTAL;
    if (vAt[0] > vAt[1]) flip |= SDL_FLIP_VERTICAL;
    q.flip = SDL_RendererFlip(flip);
    q.color = {v[0].r, v[0].g, v[0].b, v[0].a};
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
        for (auto& [id, e] : cache_) SDL_DestroyTexture(e.texture);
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
            const Entry& e = cache_[texture->id()];
            if (const auto q = uprightQuad(vertices, indices, e.w, e.h, {float(width()), float(height())})) {
                SDL_SetTextureColorMod(t, q->color.r, q->color.g, q->color.b);
                SDL_SetTextureAlphaMod(t, q->color.a);
                if (SDL_RenderCopyExF(renderer_, t, &q->source, &q->target, 0.0, nullptr, q->flip) != 0)
                    logOnce("SDL_RenderCopyExF failed: ");
                SDL_SetTextureColorMod(t, 255, 255, 255);
                SDL_SetTextureAlphaMod(t, 255);
                ++submissions_;
                return;
            }
            split_.clear();
            const Vec2 target{float(width()), float(height())};
            for (size_t i = 0; i + 2 < indices.size(); i += 3)
                appendForSoftware(vertices[size_t(indices[i])], vertices[size_t(indices[i + 1])],
                                  vertices[size_t(indices[i + 2])], target, split_);
            if (!split_.empty() && SDL_RenderGeometry(renderer_, t, reinterpret_cast<const SDL_Vertex*>(split_.data()),
                                                      int(split_.size()), nullptr, 0) != 0)
                logOnce("SDL_RenderGeometry failed: ");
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
    };

    SDL_Texture* upload(const Texture& tex) {
        Entry& e = cache_[tex.id()];
        if (e.texture && e.version == tex.version()) return e.texture;
        const Image& img = tex.image();
        if (e.texture && (e.w != img.width || e.h != img.height)) {
            SDL_DestroyTexture(e.texture);
            e.texture = nullptr;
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
