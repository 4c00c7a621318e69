// The render system: the engine system that draws each frame (frame step 10). onRender asks
// every camera (by depth) for its view, fills its rectangle with its background colour, culls
// the scene's live renderers against the view and lets the visible ones submit, then lets the
// draw clients (UI, adverts) add their world and screen content, and flushes the queue to the
// backend: at most one geometry submission per texture and layer in world passes.
// onEndOfFrame serves screenshot requests with the pixels of the frame just drawn.
//
// Construction:
//   RenderSystem headless(std::make_unique<HeadlessBackend>(1280, 720));  // tests, --headless
//   RenderSystem windowed(window.makeBackend());                          // a real window
//   engine.addSystem(system);
// Headless, the queue is prepared exactly as in a window, and captures are rasterised by SDL's
// software renderer into an offscreen surface from the same batches (no display is opened).
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/RenderQueue.h"

namespace sy {

class RenderSystem : public EngineSystem {
public:
    explicit RenderSystem(std::unique_ptr<RenderBackend> backend);
    ~RenderSystem() override;
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    // The system that the free function captureScreenshot reaches (the last one made).
    static RenderSystem* current();

    void onRender(Engine& engine) override;
    void onEndOfFrame(Engine& engine) override;
    void onSuspendedFrame(Engine& engine) override;

    // Draw clients are called in increasing `order` (ties: the order added). Not owned.
    void addClient(DrawClient& client, int order = 0);
    void removeClient(DrawClient& client);

    // Draws one frame now (onRender calls it); exposed for tools and benchmarks.
    void renderFrame();
    // The colour of the screen where no camera draws (letterbox bars).
    void setBarColor(Color c) { barColor_ = c; }

    // Asks for the next frame to be written as a PNG at the end of that frame. Returns at once;
    // the result is logged, and lastCapture() tells how it went.
    void captureScreenshot(std::filesystem::path file);
    struct CaptureResult {
        std::filesystem::path file;
        bool ok = false;
        std::string error;
        int width = 0, height = 0;
    };
    const std::vector<CaptureResult>& captures() const { return captures_; }

    RenderBackend& backend() { return *backend_; }
    // Swaps the backend (a window opened after start-up, or closed); draw clients, captures and
    // stats stay. Returns the previous backend, which the caller may drop once its renderer is
    // no longer in use. A null backend becomes headless at the current screen size.
    std::unique_ptr<RenderBackend> setBackend(std::unique_ptr<RenderBackend> backend);
    RenderQueue& queue() { return queue_; }
    const RenderStats& lastStats() const { return queue_.stats(); }

private:
    void serveCaptures();

    std::unique_ptr<RenderBackend> backend_;
    std::unique_ptr<RenderBackend> captureBackend_;  // software renderer for headless captures
    RenderQueue queue_;
    struct ClientEntry {
        DrawClient* client;
        int order;
    };
    std::vector<ClientEntry> clients_;
    std::vector<std::filesystem::path> pendingCaptures_;
    std::vector<CaptureResult> captures_;
    Color barColor_{0, 0, 0, 1};
    bool drewThisFrame_ = false;
};

// Screen capture of the next whole frame to a PNG file, at the end of that frame. Returns false
// (and logs) when no render system exists.
bool captureScreenshot(const std::filesystem::path& file);

}  // namespace sy
