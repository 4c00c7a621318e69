#include "platform/render/RenderSystem.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/geometry/Image.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"
#include "platform/services/AppServices.h"

namespace sy {
namespace {
RenderSystem* gCurrent = nullptr;
}

RenderSystem::RenderSystem(std::unique_ptr<RenderBackend> backend) : backend_(std::move(backend)) {
    if (!backend_) backend_ = std::make_unique<HeadlessBackend>(appServices().screenWidth(), appServices().screenHeight());
    gCurrent = this;
}

RenderSystem::~RenderSystem() {
    if (gCurrent == this) gCurrent = nullptr;
}

RenderSystem* RenderSystem::current() { return gCurrent; }

std::unique_ptr<RenderBackend> RenderSystem::setBackend(std::unique_ptr<RenderBackend> backend) {
    if (!backend) backend = std::make_unique<HeadlessBackend>(appServices().screenWidth(), appServices().screenHeight());
    std::swap(backend, backend_);
    return backend;
}

void RenderSystem::addClient(DrawClient& client, int order) {
    removeClient(client);
    auto at = std::upper_bound(clients_.begin(), clients_.end(), order,
                               [](int o, const ClientEntry& e) { return o < e.order; });
    clients_.insert(at, {&client, order});
}

void RenderSystem::removeClient(DrawClient& client) {
    std::erase_if(clients_, [&](const ClientEntry& e) { return e.client == &client; });
}

void RenderSystem::onRender(Engine&) { renderFrame(); }
void RenderSystem::onSuspendedFrame(Engine&) {}
void RenderSystem::onEndOfFrame(Engine&) { serveCaptures(); }

void RenderSystem::renderFrame() {
    // Headless output follows the screen size the app (or a test) set; a window reports its own.
    if (auto* headless = dynamic_cast<HeadlessBackend*>(backend_.get()))
        headless->resize(appServices().screenWidth(), appServices().screenHeight());
    const int W = backend_->width(), H = backend_->height();
    queue_.beginFrame(W, H);
    int culled = 0;
    for (Camera* cam : Camera::allEnabled()) {
        const CameraView view = cam->view(W, H);
        if (view.viewport.empty()) continue;
        queue_.beginWorldPass(view.worldToPixels, view.viewport);
        if (cam->clearBackground) queue_.fill(view.viewport, cam->backgroundColor);
        // The renderers live all over the heap and most of a big field is culled, so the loop
        // waits on memory rather than drawing: fetch the renderers a few steps ahead and their
        // objects a little nearer (the order they submit in stays the list's). The whole object:
        // culling reads its parent link and local pose, drawing its matrix, and where those
        // fall against cache lines depends on where the allocator put it.
        const std::vector<Renderer*>& live = Renderer::live();
        constexpr size_t kAheadRenderer = 16, kAheadObject = 8;
        for (size_t i = 0; i < live.size(); ++i) {
            if (i + kAheadRenderer < live.size()) {
                const char* ahead = reinterpret_cast<const char*>(live[i + kAheadRenderer]);
                // A sprite renderer's colour lies some 160 bytes in; a prefetch never faults.
                for (int line = 0; line < 4; ++line) __builtin_prefetch(ahead + 64 * line);
            }
            if (i + kAheadObject < live.size()) {
                const char* ahead = reinterpret_cast<const char*>(&live[i + kAheadObject]->object());
                for (size_t at = 0; at < sizeof(SceneObject); at += 64) __builtin_prefetch(ahead + at);
            }
            Renderer* r = live[i];
            queue_.setLayer(r->sortingOrder);
            queue_.setTransform(view.worldToPixels);
            if (!r->draw(queue_, view)) ++culled;
        }
        for (const ClientEntry& c : clients_) {
            queue_.setLayer(0);
            queue_.setTransform(view.worldToPixels);
            c.client->drawWorld(queue_, view);
        }
    }
    queue_.beginScreenPass();
    for (const ClientEntry& c : clients_) {
        queue_.setLayer(0);
        queue_.setTransform({});
        c.client->drawScreen(queue_);
    }
    // Before the flush: reaching the stats after it would sum the covered area, which only a
    // reader of the stats needs.
    queue_.mutableStats().culled = culled;
    backend_->beginFrame(barColor_);
    queue_.flush(*backend_);
    backend_->endFrame();
    drewThisFrame_ = true;
}

void RenderSystem::captureScreenshot(std::filesystem::path file) { pendingCaptures_.push_back(std::move(file)); }

void RenderSystem::serveCaptures() {
    const bool drew = drewThisFrame_;
    drewThisFrame_ = false;
    if (pendingCaptures_.empty()) return;
    if (!drew) return;  // wait for a frame that was drawn
    Image frame;
    std::string error;
    bool ok = false;
    if (backend_->drawsPixels()) {
        ok = backend_->readPixels(frame);
        if (!ok) error = "the renderer gave no pixels";
    } else {
        // Headless: rasterise this frame's batches (still held by the queue) in software.
        const int W = queue_.width(), H = queue_.height();
        if (!captureBackend_ || captureBackend_->width() != W || captureBackend_->height() != H)
            captureBackend_ = makeSoftwareBackend(W, H, &error);
        if (captureBackend_) {
            const RenderStats kept = queue_.stats();
            captureBackend_->beginFrame(barColor_);
            queue_.flush(*captureBackend_);
            captureBackend_->endFrame();
            queue_.mutableStats() = kept;
            ok = captureBackend_->readPixels(frame);
            if (!ok) error = "the software renderer gave no pixels";
        }
    }
    for (auto& file : pendingCaptures_) {
        CaptureResult r;
        r.file = file;
        r.width = frame.width;
        r.height = frame.height;
        r.ok = ok && savePng(file, frame, r.error);
        if (!ok) r.error = file.string() + ": " + error;
        if (r.ok) log::info("Screenshot saved: ", file.string());
        else log::error("Screenshot failed: ", r.error);
        captures_.push_back(std::move(r));
    }
    pendingCaptures_.clear();
}

bool captureScreenshot(const std::filesystem::path& file) {
    RenderSystem* rs = RenderSystem::current();
    if (!rs) {
        log::error("Screenshot failed: ", file.string(), ": no renderer is running");
        return false;
    }
    rs->captureScreenshot(file);
    return true;
}

}  // namespace sy
