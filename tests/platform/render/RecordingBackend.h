// A backend for tests: keeps every submission (texture, vertices, indices, clip) of a frame.
#pragma once

#include <optional>
#include <vector>

#include "platform/geometry/Image.h"
#include "platform/render/RenderBackend.h"

namespace sy::test {

struct Submission {
    // Kept as a bare pointer for comparing identities; the texture has to be kept alive by the
    // test, as the record does not own it.
    const Texture* texture;
    std::vector<Vertex> vertices;
    std::vector<int> indices;
    // Empty when the draw came with a null clip, which is how a test tells an unclipped draw from
    // a clipped one.
    std::optional<PixelRect> clip;
};

class RecordingBackend : public RenderBackend {
public:
    RecordingBackend(int w, int h) : w_(w), h_(h) {}
    bool drawsPixels() const override { return false; }
    int width() const override { return w_; }
    int height() const override { return h_; }
    // Wipes the record, while endFrame leaves it alone, so a finished frame stays readable until
    // the next one begins.
    void beginFrame(Color) override {
        submissions.clear();
        fills.clear();
    }
    void fillRect(const PixelRect& r, Color c) override { fills.push_back({r, c}); }
    // Copies out of the spans and the clip pointer, so the record holds even after the caller
    // reuses its buffers.
    void drawGeometry(const Texture* t, std::span<const Vertex> v, std::span<const int> i, const PixelRect* clip) override {
        submissions.push_back({t, {v.begin(), v.end()}, {i.begin(), i.end()},
                               clip ? std::optional<PixelRect>(*clip) : std::nullopt});
    }
    void endFrame() override {}
    bool readPixels(Image&) override { return false; }
    std::uint64_t submissionCount() const override { return submissions.size(); }

    struct Fill {
        PixelRect rect;
        Color color;
    };
    std::vector<Submission> submissions;
    std::vector<Fill> fills;

private:
    int w_, h_;
};

}  // namespace sy::test
