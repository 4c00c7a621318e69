/*
 * Turns pointer and pad input into queued UI events, delivers them, and draws the canvases.
 * onInput hit-tests each pointer, updates that pointer's Press and queues what happened;
 * onAfterUpdate then runs the handlers. Presses and queues hold references that are checked again
 * before use, since a target may go away between the two steps. drawWorld and drawScreen each walk
 * their own kind of canvas, which lays it out anew. The free functions at the end answer queries
 * from the same hit test and layout.
 */
#include "platform/ui/UiSystem.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ChoiceStepper.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/Notice.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiGraphic.h"
#include "platform/ui/UiLayout.h"

namespace sy {

namespace {

// interactable is not asked here: a button that is active but not interactable still takes the
// press, which keeps it from reaching a button further up.
bool takesPresses(const SceneObject& o) {
    if (auto* b = o.get<Button>(); b && b->isActiveAndEnabled()) return true;
    if (auto* s = o.get<Slider>(); s && s->isActiveAndEnabled()) return true;
    if (auto* t = o.get<EventTrigger>(); t && t->isActiveAndEnabled()) return true;
    return false;
}

// The object a press on `hit` goes to: the first one on its object or above it with a button,
// slider or event trigger. A press that meets none goes nowhere, even if one lies further down
// the stack.
SceneObject* pressTargetFor(UiGraphic* hit) {
    for (SceneObject* o = hit ? &hit->object() : nullptr; o; o = o->parent()) {
        if (takesPresses(*o)) return o;
        if (auto* c = o->get<Canvas>(); c && c->isRoot()) break;
    }
    return nullptr;
}

SceneObject* pressTargetUnder(Vec2 p) {
    const auto hits = ui::raycast(p, ui::screenSize());
    return hits.empty() ? nullptr : pressTargetFor(hits.front());
}

float sliderValueAt(const Slider& s, Vec2 p) {
    // The point goes back through the inverse of the slider's screen map, so rotation and scale
    // are undone before valueAt sees it. With no map, or one that a zero scale makes singular, the
    // slider keeps its present value.
    Affine2 toScreen, inv;
    Vec2 min, max;
    if (!ui::screenFrame(s.object(), ui::screenSize(), toScreen, min, max) || !ui::invert(toScreen, inv)) return s.value;
    return s.valueAt(inv.apply(p), min, max);
}

}  // namespace

// There is one Press for each pointer id, so onInput can index presses_ by id. render may be null;
// nothing is registered then, and the destructor has nothing to remove.
UiSystem::UiSystem(RenderSystem* render, int drawOrder) : render_(render), presses_(Input::kMaxPointers) {
    if (render_) render_->addClient(*this, drawOrder);
}

UiSystem::~UiSystem() {
    if (render_) render_->removeClient(*this);
}

void UiSystem::onInput(Engine& engine) {
    // While suspended, held presses are dropped without a click or trigger event, and the pad is
    // not read either.
    if (engine.suspended()) {
        cancelPresses();
        return;
    }
    const Input& in = input();
    for (int id = 0; id < Input::kMaxPointers; ++id) {
        Press& press = presses_[static_cast<size_t>(id)];
        const Vec2 p = in.pointerPosition(id);
        // A press and its release can land in the same frame (a quick tap, a replay): handle both.
        if (in.pointerWentDown(id)) pressAt(press, p);
        if (in.pointerHeld(id)) holdAt(press, p);
        if (in.pointerWentUp(id)) releaseAt(press, p);
    }
    // This waits until all pointers are handled, because a button's look depends on every press
    // that holds it.
    showPressStates();
    // The pad gets the same click queue as the pointers, so its clicks are delivered along with
    // theirs.
    padFocus_.update(in, clicks_, padSteps_);
}

bool UiSystem::padFocusRingShows() const { return padFocus_.ringShows(input()); }

void UiSystem::pressAt(Press& press, Vec2 p) {
    // Lets go of whatever this pointer still holds, in case no release was seen for its last
    // press.
    cancel(press);
    SceneObject* target = pressTargetUnder(p);
    if (!target) return;
    // A press takes either the button or the slider, never both. The trigger is looked up apart
    // from them, so one object can click and send trigger events from the same press.
    if (auto* b = target->get<Button>(); b && b->isActiveAndEnabled() && b->interactable) {
        press.button.reset(b);
        press.overButton = true;
    } else if (auto* s = target->get<Slider>(); s && s->isActiveAndEnabled() && s->interactable) {
        press.slider.reset(s);
        changes_.push_back({press.slider, sliderValueAt(*s, p)});
    }
    if (auto* t = target->get<EventTrigger>(); t && t->takesPresses()) {
        press.trigger.reset(t);
        triggerEvents_.push_back({press.trigger, &EventTrigger::onDown});
    }
}

void UiSystem::holdAt(Press& press, Vec2 p) {
    SceneObject* under = pressTargetUnder(p);
    // The press survives sliding off the button, so sliding back on makes it look pressed again. A
    // slider follows the pointer wherever it goes, but a trigger is let go on leaving and needs a
    // new press.
    if (Button* b = press.button.get()) press.overButton = under == &b->object();
    if (Slider* s = press.slider.get(); s && s->interactable) changes_.push_back({press.slider, sliderValueAt(*s, p)});
    if (EventTrigger* t = press.trigger.get(); t && (under != &t->object() || !t->takesPresses()))
        letGoOfTrigger(press, &EventTrigger::onExit);
}

void UiSystem::releaseAt(Press& press, Vec2 p) {
    SceneObject* under = pressTargetUnder(p);
    // A click needs the release to land on the same object that took the press; letting go
    // elsewhere gives none.
    if (Button* b = press.button.get(); b && b->interactable && under == &b->object()) clicks_.push_back(press.button);
    if (Slider* s = press.slider.get(); s && s->interactable) changes_.push_back({press.slider, sliderValueAt(*s, p)});
    // This clears the trigger reference, so the cancel below finds none and no second event is
    // queued.
    if (EventTrigger* t = press.trigger.get())
        letGoOfTrigger(press, under == &t->object() ? &EventTrigger::onUp : &EventTrigger::onExit);
    cancel(press);
}

// moment picks the event list to fire, onUp or onExit; null lets go silently, as cancel does.
void UiSystem::letGoOfTrigger(Press& press, EventList EventTrigger::*moment) {
    EventTrigger* t = press.trigger.get();
    if (!t) return;
    // One that went off, or stopped taking presses, while held is let go without an event.
    if (moment && t->takesPresses()) triggerEvents_.push_back({press.trigger, moment});
    t->setHeld(false);
    press.trigger.reset();
}

void UiSystem::cancel(Press& press) {
    // Another finger may still be on this button; showPressStates gives it the pressed look again
    // at the end of onInput.
    if (Button* b = press.button.get()) b->setPressedLook(false);
    press.button.reset();
    press.overButton = false;
    press.slider.reset();
    letGoOfTrigger(press, nullptr);
}

void UiSystem::cancelPresses() {
    for (Press& press : presses_) cancel(press);
}

// Two fingers may hold one button or trigger: it looks pressed while any press on it is over it,
// and is held while any press holds it.
void UiSystem::showPressStates() {
    // Clearing is finished before setting starts. In a single loop, with finger 0 on the button
    // and finger 1 slid off it, finger 1 would wipe the look that finger 0 had just set.
    for (Press& press : presses_) {
        if (Button* b = press.button.get()) b->setPressedLook(false);
        if (EventTrigger* t = press.trigger.get()) t->setHeld(false);
    }
    for (Press& press : presses_) {
        if (Button* b = press.button.get(); b && press.overButton) b->setPressedLook(true);
        if (EventTrigger* t = press.trigger.get()) t->setHeld(true);
    }
}

void UiSystem::onAfterUpdate(Engine& engine) {
    ui::tickNotice(engine.clock().unscaledDeltaTime);
    // Taken first: a handler may press or load, queueing more for a later frame.
    auto triggerEvents = std::move(triggerEvents_);
    auto clicks = std::move(clicks_);
    auto changes = std::move(changes_);
    auto padSteps = std::move(padSteps_);
    // A moved-from container has no promised contents in general, so each queue is cleared before
    // handlers can add to it.
    triggerEvents_.clear();
    clicks_.clear();
    changes_.clear();
    padSteps_.clear();
    // The trigger is checked at delivery, since a handler run earlier in this loop may have
    // destroyed it or switched it off.
    for (auto& e : triggerEvents)
        if (EventTrigger* t = e.trigger.get(); t && t->takesPresses()) (t->*e.moment).invoke();
    // A quick tap can queue several values for one slider; they are applied in order, so the one
    // from the release is set last.
    for (auto& c : changes)
        if (Slider* s = c.slider.get(); s && s->interactable && s->isActiveAndEnabled()) s->setValue(c.value);
    for (auto& step : padSteps) {
        SceneObject* o = step.target.get();
        if (!o || !o->activeInHierarchy()) continue;
        // The slider is tried first; a ChoiceStepper on the same object steps only when there is
        // no usable slider.
        if (Slider* s = o->get<Slider>(); s && s->interactable && s->isActiveAndEnabled()) s->step(step.direction);
        else if (ChoiceStepper* c = o->get<ChoiceStepper>(); c && c->isActiveAndEnabled()) c->step(step.direction);
    }
    // Clicks come last, so their handlers run after this frame's slider changes and pad steps.
    for (auto& ref : clicks)
        if (Button* b = ref.get()) b->click();  // click() rechecks interactable and active
}

void UiSystem::drawWorld(RenderQueue& queue, const CameraView&) {
    // The loop below overwrites the queue's transform, so the pass's own is kept here, used as the
    // base for each graphic and put back at the end.
    const Affine2 pass = queue.passTransform();
    for (Canvas* canvas : ui::rootCanvasesInDrawOrder()) {
        if (canvas->renderMode != CanvasMode::WorldSpace) continue;
        const ui::CanvasFrame frame = ui::canvasFrame(*canvas, ui::screenSize());
        ui::walk(frame, [&](const ui::ElementVisit& v) {
            for (auto& b : v.object.behaviours()) {
                auto* g = dynamic_cast<UiGraphic*>(b.get());
                if (!g || g->dying() || !g->isActiveAndEnabled()) continue;
                // World passes batch by texture inside a layer: children go one layer up so
                // a bar's fill always lands on its backdrop.
                queue.setLayer(addSaturated(canvas->sortingOrder, v.depth));
                // Read from right to left: the element's own space to canvas units, then to world
                // units, then through the pass.
                queue.setTransform(pass * frame.toOutput * v.toCanvas);
                UiDrawContext c{queue, v.min, v.max, v.tint, true};
                g->drawUi(c);
            }
        });
    }
    queue.setTransform(pass);
}

void UiSystem::drawScreen(RenderQueue& queue) {
    const Affine2 pass = queue.passTransform();
    const Vec2 screen{float(queue.width()), float(queue.height())};
    for (Canvas* canvas : ui::rootCanvasesInDrawOrder()) {
        if (canvas->renderMode != CanvasMode::ScreenSpace) continue;
        const ui::CanvasFrame frame = ui::canvasFrame(*canvas, screen);
        // The whole canvas shares one layer, unlike a world canvas, so parents and children are
        // told apart only by the order the walk submits them.
        queue.setLayer(canvas->sortingOrder);
        ui::walk(frame, [&](const ui::ElementVisit& v) {
            for (auto& b : v.object.behaviours()) {
                auto* g = dynamic_cast<UiGraphic*>(b.get());
                if (!g || g->dying() || !g->isActiveAndEnabled()) continue;
                queue.setTransform(pass * frame.toOutput * v.toCanvas);
                UiDrawContext c{queue, v.min, v.max, v.tint, false};
                g->drawUi(c);
            }
        });
    }
    padFocus_.draw(queue, input());
    // Put back before the notice, which is therefore drawn from the pass's own transform and after
    // the canvases and the pad focus.
    queue.setTransform(pass);
    ui::drawNotice(queue);
}

// An active raycast target of any kind counts, so a plain panel that catches the pointer gives
// true as well as a button.
bool isPointerOverUi() { return !uiElementsUnderPointer().empty(); }

std::vector<UiGraphic*> uiElementsUnderPointer() { return uiElementsUnder(input().pointerPosition()); }

std::vector<UiGraphic*> uiElementsUnder(Vec2 screenPixels) { return ui::raycast(screenPixels, ui::screenSize()); }

bool uiRectNow(const SceneObject& object, UiRectNow& out) {
    Affine2 toScreen;
    Vec2 min, max;
    if (!ui::screenFrame(object, ui::screenSize(), toScreen, min, max)) return false;
    // A negative scale can swap the two mapped corners, so the componentwise min and max put them
    // in order. The size stored first is in the rectangle's own units, the two corners in screen
    // pixels.
    const Vec2 a = toScreen.apply(min), b = toScreen.apply(max);
    out = {max - min, glm::min(a, b), glm::max(a, b)};
    return true;
}

}  // namespace sy
