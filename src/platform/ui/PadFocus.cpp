#include "platform/ui/PadFocus.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/render/RenderQueue.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ChoiceStepper.h"
#include "platform/ui/FocusFirst.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiGraphic.h"
#include "platform/ui/UiLayout.h"

namespace sy {
namespace {

struct Candidate {
    SceneObject* object;
    Button* button;  // nullptr for a slider
    Vec2 min, max;   // on the screen, pixels
    Vec2 centre() const { return (min + max) * 0.5f; }
};

bool focusable(const SceneObject& o) {
    if (const auto* b = o.get<Button>(); b && b->isActiveAndEnabled() && b->interactable) return true;
    if (const auto* s = o.get<Slider>(); s && s->isActiveAndEnabled() && s->interactable) return true;
    return false;
}

// Whether a press at p would land on `target` (as the UI system finds the object a press goes to).
bool reachableAt(const SceneObject& target, Vec2 p, Vec2 screen) {
    const auto hits = ui::raycast(p, screen);
    if (hits.empty()) return false;
    for (SceneObject* o = &hits.front()->object(); o; o = o->parent())
        if (o->get<Button>() || o->get<Slider>()) return o == &target;
    return false;
}

bool looksLikeBack(const Button& b) {
    std::string name = b.object().name();
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char ch) { return char(std::tolower(ch)); });
    return name.rfind("back", 0) == 0 || name.rfind("close", 0) == 0;
}

// The child of the canvas object that holds `o` (a panel, the top bar), or nullptr for the canvas.
const SceneObject* panelOf(const SceneObject& o, const SceneObject& canvas) {
    const SceneObject* at = &o;
    while (at->parent() && at->parent() != &canvas) at = at->parent();
    return at->parent() == &canvas ? at : nullptr;
}

// A panel open over the rest of its canvas without covering it all (the sandbox's settings over
// its top bar) keeps the focus while it is open: the controls drawn last belong to it, and it
// has a way out (a Back or Close button). Without one it is part of the screen, not a pop-up.
void keepToOpenPanel(std::vector<Candidate>& found, const SceneObject& canvas) {
    const SceneObject* top = panelOf(*found.back().object, canvas);
    if (!top || top->get<Button>() || top->get<Slider>()) return;  // a control of the canvas itself
    bool closes = false;
    for (const Candidate& c : found)
        if (c.button && panelOf(*c.object, canvas) == top && looksLikeBack(*c.button)) closes = true;
    if (!closes) return;
    std::erase_if(found, [&](const Candidate& c) { return panelOf(*c.object, canvas) != top; });
}

// The interactable buttons and sliders of the topmost screen canvas that has any, in hierarchy
// order.
std::vector<Candidate> buttonsOfTopPanel() {
    const Vec2 screen = ui::screenSize();
    const auto canvases = ui::rootCanvasesInDrawOrder();
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        if ((*it)->renderMode != CanvasMode::ScreenSpace) continue;
        std::vector<Candidate> found;
        const ui::CanvasFrame frame = ui::canvasFrame(**it, screen);
        ui::walk(frame, [&](const ui::ElementVisit& v) {
            if (!v.catchesPointer || !focusable(v.object)) return;
            const Affine2 toScreen = frame.toOutput * v.toCanvas;
            const Vec2 a = toScreen.apply(v.min), c = toScreen.apply(v.max);
            auto* b = v.object.get<Button>();
            const Candidate candidate{&v.object, b && b->isActiveAndEnabled() && b->interactable ? b : nullptr,
                                      glm::min(a, c), glm::max(a, c)};
            // A control under an open panel of the same canvas is out of reach, as for the mouse.
            if (reachableAt(v.object, candidate.centre(), screen)) found.push_back(candidate);
        });
        if (found.empty()) continue;
        keepToOpenPanel(found, (*it)->object());
        return found;
    }
    return {};
}

const Candidate* find(const std::vector<Candidate>& all, const SceneObject* o) {
    for (const Candidate& c : all)
        if (c.object == o) return &c;
    return nullptr;
}

// A control that left and right step rather than leave.
bool stepsHere(const SceneObject& o) {
    if (const auto* s = o.get<Slider>(); s && s->isActiveAndEnabled() && s->interactable) return true;
    const auto* c = o.get<ChoiceStepper>();
    return c && c->isActiveAndEnabled() && o.get<Button>();
}

// Where a panel's focus starts: the control marked FocusFirst, else the top-left one (reading
// order), leaving out the way out (a Back or Close button) when there is anything else, so that
// A at once does not close it.
const Candidate* topLeft(const std::vector<Candidate>& all) {
    for (const Candidate& c : all)
        if (const auto* f = c.object->get<FocusFirst>(); f && f->isActiveAndEnabled()) return &c;
    const Candidate* best = nullptr;
    auto leaves = [](const Candidate& c) { return c.button && looksLikeBack(*c.button); };
    for (const Candidate& c : all) {
        if (best && leaves(c) && !leaves(*best)) continue;
        if (!best || (leaves(*best) && !leaves(c)) || c.max.y > best->max.y + 1 ||
            (std::abs(c.max.y - best->max.y) <= 1 && c.min.x < best->min.x))
            best = &c;
    }
    return best;
}

// The nearest control in a direction, favouring ones in line with the focus over ones off to
// the side; nullptr when none lies that way. One that shares rows (or columns, going up or down)
// with the focus comes before any that does not, so a row's neighbour wins over a closer control
// on the row above.
const Candidate* nextInDirection(const std::vector<Candidate>& all, const Candidate& from, Vec2 direction) {
    const Candidate* best = nullptr;
    float bestScore = 0;
    bool bestInLine = false;
    const bool sideways = direction.x != 0;
    for (const Candidate& c : all) {
        if (c.object == from.object) continue;
        const Vec2 d = c.centre() - from.centre();
        const float along = d.x * direction.x + d.y * direction.y;
        if (along <= 1) continue;
        const float aside = std::abs(d.x * direction.y - d.y * direction.x);
        const float score = along + 2 * aside;
        const bool inLine = sideways ? std::min(c.max.y, from.max.y) > std::max(c.min.y, from.min.y)
                                     : std::min(c.max.x, from.max.x) > std::max(c.min.x, from.min.x);
        if (!best || (inLine && !bestInLine) || (inLine == bestInLine && score < bestScore))
            best = &c, bestScore = score, bestInLine = inLine;
    }
    return best;
}

int stickStep(float v) { return v > 0.5f ? 1 : v < -0.5f ? -1 : 0; }

}  // namespace

PadFocus::PadFocus() = default;
PadFocus::~PadFocus() = default;

void PadFocus::forget() {
    focus_.reset();
    armed_ = false;
}

Button* PadFocus::focused() const {
    SceneObject* o = focus_.get();
    return o ? o->get<Button>() : nullptr;
}

bool PadFocus::ringShows(const Input& in) const {
    return armed_ && focus_.get() && in.lastDevice() == InputDevice::Pad;
}

void PadFocus::update(const Input& in, std::vector<Ref<Button>>& clicks, std::vector<PadStep>& steps) {
    if (in.lastDevice() != InputDevice::Pad) {
        forget();
        stickDirection_ = {0, 0};
        return;
    }
    Vec2 move{0, 0};
    if (in.padButtonWentDown(PadButton::DpadLeft)) move = {-1, 0};
    else if (in.padButtonWentDown(PadButton::DpadRight)) move = {1, 0};
    else if (in.padButtonWentDown(PadButton::DpadUp)) move = {0, 1};
    else if (in.padButtonWentDown(PadButton::DpadDown)) move = {0, -1};
    const Vec2 stick{float(stickStep(in.axisRaw("Horizontal"))), float(stickStep(in.axisRaw("Vertical")))};
    // The stick walks in the game: it moves the focus only once the d-pad has shown it. Pushed
    // over, it counts once, as one press of the d-pad.
    if (move == Vec2{0, 0} && armed_) {
        if (stick.x != 0 && stick.x != stickDirection_.x) move = {stick.x, 0};
        else if (stick.y != 0 && stick.y != stickDirection_.y) move = {0, stick.y};
    }
    stickDirection_ = stick;

    const std::vector<Candidate> panel = buttonsOfTopPanel();
    const Candidate* current = find(panel, focus_.get());
    if (move != Vec2{0, 0}) {
        if (!current) current = topLeft(panel);
        else if (move.x != 0 && stepsHere(*current->object)) steps.push_back({Ref<SceneObject>(current->object), int(move.x)});
        else if (const Candidate* next = nextInDirection(panel, *current, move)) current = next;
        armed_ = true;
    } else if (armed_ && !current) {
        current = topLeft(panel);
    }
    focus_.reset(current ? current->object : nullptr);
    if (!armed_) return;
    if (in.padButtonWentDown(PadButton::A) && current && current->button) clicks.push_back(Ref<Button>(current->button));
    if (in.padButtonWentDown(PadButton::B) || in.padButtonWentDown(PadButton::Back)) {
        for (const Candidate& c : panel)
            if (c.button && looksLikeBack(*c.button)) {
                clicks.push_back(Ref<Button>(c.button));
                break;
            }
    }
}

void PadFocus::draw(RenderQueue& queue, const Input& in) const {
    if (!ringShows(in)) return;
    Affine2 toScreen;
    Vec2 min, max;
    const Vec2 screen{float(queue.width()), float(queue.height())};
    if (!ui::screenFrame(*focus_, screen, toScreen, min, max)) return;
    const Vec2 a = toScreen.apply(min), c = toScreen.apply(max);
    constexpr float kGap = 6, kWidth = 4;
    const Vec2 lo = glm::min(a, c) - Vec2{kGap, kGap}, hi = glm::max(a, c) + Vec2{kGap, kGap};
    const Color ring{1.0f, 0.85f, 0.2f, 1};
    queue.setTransform(queue.passTransform());
    queue.line({lo.x - kWidth / 2, lo.y}, {hi.x + kWidth / 2, lo.y}, kWidth, ring);
    queue.line({lo.x - kWidth / 2, hi.y}, {hi.x + kWidth / 2, hi.y}, kWidth, ring);
    queue.line({lo.x, lo.y}, {lo.x, hi.y}, kWidth, ring);
    queue.line({hi.x, lo.y}, {hi.x, hi.y}, kWidth, ring);
}

}  // namespace sy
