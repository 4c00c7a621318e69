// The UI system: the engine system that turns the pointers into button clicks, slider drags and
// event-trigger holds, and the draw client that draws every canvas.
//
//   input step (3):   reads every pointer (sy::input()), each pressing on its own (a finger may
//                     hold "walk" while another taps "jump"): a press lands on the first object
//                     with a button, slider or event trigger on or above the topmost
//                     raycast-target graphic under the pointer, and arms what it carries; a
//                     slider follows the pointer while held; a release over the button that was
//                     pressed makes a click; a held trigger sees the pointer leave or let go.
//                     Then the game pad's menu focus (PadFocus) moves, A or B may click, and
//                     left or right may step the focused slider or choice.
//   UI step (6):      fires the triggers' onDown/onUp/onExit lists, then the sliders'
//                     onValueChanged, the pad's steps and the clicks' onClick lists, after every
//                     onUpdate, in the
//                     order of the pointer ids, so what a button sets is seen by others next frame.
//   render (10):      world canvases in each camera's world pass, screen canvases after the
//                     world, through the render system it was attached to.
//
// The UI never swallows the pointer: game code still sees every press, and asks
// isPointerOverUi() when it wants to ignore presses on the UI. While the engine is suspended (a
// full-screen advert) the UI takes no presses.
#pragma once

#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/render/RenderQueue.h"
#include "platform/ui/PadFocus.h"

namespace sy {

class Button;
class EventList;
class EventTrigger;
class RenderSystem;
class SceneObject;
class Slider;
class UiGraphic;

class UiSystem : public EngineSystem, public DrawClient {
public:
    // With a render system, draws through it (as a draw client of the given order).
    explicit UiSystem(RenderSystem* render = nullptr, int drawOrder = 100);
    ~UiSystem() override;
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    void onInput(Engine& engine) override;
    void onAfterUpdate(Engine& engine) override;
    void onSceneUnloading(Engine&, Scene&) override { cancelPresses(); }

    void drawWorld(RenderQueue& queue, const CameraView& view) override;
    void drawScreen(RenderQueue& queue) override;

    // What the current press of a pointer (0: the mouse or first finger) armed, or nullptr.
    Button* pressedButton(int pointer = 0) const { return pressOf(pointer, &Press::button); }
    Slider* draggedSlider(int pointer = 0) const { return pressOf(pointer, &Press::slider); }
    EventTrigger* heldTrigger(int pointer = 0) const { return pressOf(pointer, &Press::trigger); }
    // The button the game pad's focus is on, or nullptr; the object it is on (a button or a
    // slider); whether its ring shows now.
    Button* padFocus() const { return padFocus_.focused(); }
    SceneObject* padFocusObject() const { return padFocus_.focusedObject(); }
    bool padFocusRingShows() const;

private:
    // What one pointer's press armed; each pointer presses on its own.
    struct Press {
        Ref<Button> button;
        Ref<Slider> slider;
        Ref<EventTrigger> trigger;
        bool overButton = false;  // the pointer is over the pressed button
    };
    template <class T>
    T* pressOf(int pointer, Ref<T> Press::*armed) const {
        if (pointer < 0 || static_cast<size_t>(pointer) >= presses_.size()) return nullptr;
        return (presses_[static_cast<size_t>(pointer)].*armed).get();
    }
    void pressAt(Press& press, Vec2 p);
    void holdAt(Press& press, Vec2 p);
    void releaseAt(Press& press, Vec2 p);
    void cancel(Press& press);
    void cancelPresses();
    // Ends the press's hold of its trigger, queueing `moment` (nullptr: none).
    void letGoOfTrigger(Press& press, EventList EventTrigger::*moment);
    void showPressStates();

    RenderSystem* render_;
    PadFocus padFocus_;
    std::vector<Press> presses_;  // by pointer id
    std::vector<Ref<Button>> clicks_;
    struct SliderChange {
        Ref<Slider> slider;
        float value;
    };
    std::vector<SliderChange> changes_;
    std::vector<PadStep> padSteps_;
    struct TriggerEvent {
        Ref<EventTrigger> trigger;
        EventList EventTrigger::*moment;
    };
    std::vector<TriggerEvent> triggerEvents_;
};

// --- queries for game code (no UI system needed) ---
// Whether a raycast-target UI element lies under the pointer.
bool isPointerOverUi();
// Every raycast-target UI element under the pointer (or a screen point, pixels from the
// bottom-left), topmost first. The pointers are valid until the scene changes; keep Refs.
std::vector<UiGraphic*> uiElementsUnderPointer();
std::vector<UiGraphic*> uiElementsUnder(Vec2 screenPixels);
// A UI object's rectangle laid out now for the current screen: its size in canvas units and its
// bounds on the screen (pixels from the bottom-left). A behaviour can place its children on the
// frame its panel is shown, and follow a new screen shape, without waiting for the UI's next
// walk. False (and `out` untouched) when the object is in no screen canvas.
struct UiRectNow {
    Vec2 size{0, 0};
    Vec2 screenMin{0, 0}, screenMax{0, 0};
};
bool uiRectNow(const SceneObject& object, UiRectNow& out);

}  // namespace sy
