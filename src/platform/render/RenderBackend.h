// Drawing backends: where the RenderQueue's batches go. Three kinds:
//   * an SDL renderer (a window's, made by Window; or any SDL_Renderer the caller owns),
//   * SDL's software renderer into an offscreen RGBA surface (benchmarks, headless capture),
//   * headless: counts the submissions and draws nothing (tests, headless runs, benchmarks of
//     the CPU side).
// Textures are uploaded to SDL lazily on first draw and again when their version changes.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "platform/core/Math.h"
#include "platform/render/RenderQueue.h"

struct SDL_Renderer;

namespace sy {

struct Image;

// A clip rectangle in output pixels, origin TOP-left.
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
};

class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    // Whether this backend puts pixels anywhere (false for headless).
    virtual bool drawsPixels() const = 0;
    // The output's size in pixels (a window's drawable size, the surface's size).
    virtual int width() const = 0;
    virtual int height() const = 0;
    // Starts a frame by filling the output with a colour.
    virtual void beginFrame(Color clear) = 0;
    // Fills a rectangle (a camera's background) ignoring any clip.
    virtual void fillRect(const PixelRect& rect, Color color) = 0;
    // One geometry submission; texture may be null (solid colour); clip null means none.
    virtual void drawGeometry(const Texture* texture, std::span<const Vertex> vertices,
                              std::span<const int> indices, const PixelRect* clip) = 0;
    // Ends the frame (a window presents it).
    virtual void endFrame() = 0;
    // Reads the last drawn frame into `out` (its size is the output's); false if this backend
    // has no pixels to give.
    virtual bool readPixels(Image& out) = 0;
    // Submissions since the backend was made, for tests.
    virtual std::uint64_t submissionCount() const = 0;
};

// Draws nothing; reports a fixed output size (set by resize).
class HeadlessBackend : public RenderBackend {
public:
    HeadlessBackend(int width, int height) : width_(width), height_(height) {}
    void resize(int width, int height) { width_ = width, height_ = height; }
    bool drawsPixels() const override { return false; }
    int width() const override { return width_; }
    int height() const override { return height_; }
    void beginFrame(Color) override {}
    void fillRect(const PixelRect&, Color) override {}
    void drawGeometry(const Texture*, std::span<const Vertex>, std::span<const int>, const PixelRect*) override {
        ++submissions_;
    }
    void endFrame() override {}
    bool readPixels(Image&) override { return false; }
    std::uint64_t submissionCount() const override { return submissions_; }

private:
    int width_, height_;
    std::uint64_t submissions_ = 0;
};

// Draws through an SDL renderer. With `owned`, the backend destroys the renderer (software
// backends); a window's renderer belongs to the window.
std::unique_ptr<RenderBackend> makeSdlBackend(SDL_Renderer* renderer, bool owned = false);
// SDL's software renderer into an offscreen RGBA surface of the given size. Needs no display
// (SDL's video subsystem is not started). Returns nullptr with `error` set on failure.
std::unique_ptr<RenderBackend> makeSoftwareBackend(int width, int height, std::string* error = nullptr);

}  // namespace sy
