/*
 * Passes button presses and pad input on to the objects the scene holds at that moment, found
 * through references when the handler runs, so a missing target turns the press into nothing.
 * Walking and driving go to the manager's MainPlayer, while the special power and the barrel go to
 * NowPlayer. onStart has to run before the camera-move pair, which uses the pin it finds. Two
 * routines carry on after the call that starts them: the endless interstitial loop and the refill
 * of the power button. Coins are kept in the settings, not in this object.
 */
#include "sandbox/UIForFreeToPlay.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Reflect.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/VirtualCamera.h"
#include "platform/services/Random.h"
#include "platform/services/Settings.h"
#include "platform/services/ads/Advertising.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiImage.h"
#include "sandbox/CameraPin.h"
#include "sandbox/Manger.h"
#include "sandbox/MovementStick.h"
#include "sandbox/ShopSystem.h"
#include "sandbox/SpecialPower.h"
#include "sandbox/TankControl.h"
#include "sandbox/carController.h"
#include "shell/EasyAds.h"

namespace sy {

namespace {
constexpr const char* kCoins = "Coins";
constexpr const char* kFirstTime = "First Time";

// An empty reference is skipped, so a scene may leave any of these objects unwired.
void setActive(const Ref<SceneObject>& o, bool on) {
    if (SceneObject* p = o.get()) p->setActive(on);
}
}  // namespace

// Scene data and button events reach these members by the quoted names, so a name has to stay as
// it is even if the member is renamed. manger and cameraPin are not listed because onStart looks
// them up.
void UIForFreeToPlay::reflect(TypeBuilder<UIForFreeToPlay>& t) {
    t.field("CarControll", &UIForFreeToPlay::CarControll);
    t.field("RegdollControll", &UIForFreeToPlay::RegdollControll);
    t.field("ItemSelction", &UIForFreeToPlay::ItemSelction);
    t.field("GroundSelection", &UIForFreeToPlay::GroundSelection);
    t.field("CharactorSelection", &UIForFreeToPlay::CharactorSelection);
    t.field("ExitCameraBtn", &UIForFreeToPlay::ExitCameraBtn);
    t.field("Tip", &UIForFreeToPlay::Tip);
    t.field("AnimalSelection", &UIForFreeToPlay::AnimalSelection);
    t.field("SpicalPower", &UIForFreeToPlay::SpicalPower);
    t.field("BarrelMove", &UIForFreeToPlay::BarrelMove);
    t.field("AllButtons", &UIForFreeToPlay::AllButtons);
    t.field("shopSystem", &UIForFreeToPlay::shopSystem);
    t.field("NowPlayer", &UIForFreeToPlay::NowPlayer);
    t.field("PauseButton", &UIForFreeToPlay::PauseButton);
    t.field("HalfButton", &UIForFreeToPlay::HalfButton);
    t.field("QuarterButton", &UIForFreeToPlay::QuarterButton);
    t.field("NormalButton", &UIForFreeToPlay::NormalButton);
    t.op("Left", &UIForFreeToPlay::Left).op("Right", &UIForFreeToPlay::Right);
    t.op("Jump", &UIForFreeToPlay::Jump).op("Stop", &UIForFreeToPlay::Stop);
    t.op("LeftCar", &UIForFreeToPlay::LeftCar).op("RightCar", &UIForFreeToPlay::RightCar);
    t.op("StopCar", &UIForFreeToPlay::StopCar);
    t.op("SpawnButton", &UIForFreeToPlay::SpawnButton).op("SpawnCharactor", &UIForFreeToPlay::SpawnCharactor);
    t.op("SpawnNormal", &UIForFreeToPlay::SpawnNormal).op("SpawnGround", &UIForFreeToPlay::SpawnGround);
    t.op("ZommIn", &UIForFreeToPlay::ZommIn).op("ZoomOut", &UIForFreeToPlay::ZoomOut);
    t.op("MoveCamera", &UIForFreeToPlay::MoveCamera).op("ExitMoveCamer", &UIForFreeToPlay::ExitMoveCamer);
    t.op("SpicalPowerButton", &UIForFreeToPlay::SpicalPowerButton);
    t.op("BarrelMoveChange", &UIForFreeToPlay::BarrelMoveChange);
    t.op("RewardedVideo", &UIForFreeToPlay::RewardedVideo);
    t.op("Exit", &UIForFreeToPlay::Exit);
    t.op("Pause", &UIForFreeToPlay::Pause).op("NormalSpeed", &UIForFreeToPlay::NormalSpeed);
    t.op("HalfSpeed", &UIForFreeToPlay::HalfSpeed).op("QuarterSpeed", &UIForFreeToPlay::QuarterSpeed);
    t.op("ClearAll", &UIForFreeToPlay::ClearAll);
    t.op("OpenPanel", &UIForFreeToPlay::OpenPanel);
    t.field("Panels", &UIForFreeToPlay::Panels);
}

void UIForFreeToPlay::onStart() {
    manger.reset(engine().findFirst<Manger>());
    cameraPin.reset(engine().findFirst<CameraPin>());
    // The reference is taken before the pin is switched off, and MoveCamera later uses it to
    // switch the pin back on.
    if (CameraPin* pin = cameraPin.get()) pin->object().setActive(false);
    setActive(RegdollControll, false);
    setActive(CarControll, false);
    // The flag reads 0 only until this block has run once. Flag and coins are saved together, so a
    // later visit neither shows the tip nor pays again, and the coins are added to the balance
    // rather than replacing it.
    if (settings().getInt(kFirstTime) == 0) {
        setActive(Tip, true);
        settings().setInt(kFirstTime, 1);
        settings().addInt(kCoins, kFirstVisitCoins);
        settings().save();
    }
    if (EasyAds* ads = EasyAds::instance.get()) ads->showBanner();
    // No button was pressed here, so the empty reference makes setSpeed choose the lit button by
    // scale: a clock running at 1 lights NormalButton.
    setSpeed(engine().clock().timeScale, {});
    startRoutine(ShowAds());
}

// Gives the main player's component of type T, or nullptr when there is no manager, no main
// player, or a player of another kind. That is why a walking button does nothing while a car is
// the main player. The lookup is made anew on each press because the main player can change
// between presses.
template <class T>
T* UIForFreeToPlay::mainPlayerHas() const {
    Manger* m = Manger::intence.get();
    SceneObject* player = m ? m->MainPlayer.get() : nullptr;
    return player ? player->get<T>() : nullptr;
}

void UIForFreeToPlay::Left() {
    if (auto* s = mainPlayerHas<MovementStick>()) s->Left();
}
void UIForFreeToPlay::Right() {
    if (auto* s = mainPlayerHas<MovementStick>()) s->Right();
}
void UIForFreeToPlay::Jump() {
    if (auto* s = mainPlayerHas<MovementStick>()) s->Jump();
}
void UIForFreeToPlay::Stop() {
    if (auto* s = mainPlayerHas<MovementStick>()) s->ButtonExit();
}
void UIForFreeToPlay::LeftCar() {
    if (auto* c = mainPlayerHas<carController>()) c->Left();
}
void UIForFreeToPlay::RightCar() {
    if (auto* c = mainPlayerHas<carController>()) c->Right();
}
void UIForFreeToPlay::StopCar() {
    if (auto* c = mainPlayerHas<carController>()) c->ButtonExit();
}

// Item and animal pickers both close here, whichever one asked. They close even when no manager is
// there to spawn anything.
void UIForFreeToPlay::SpawnButton(int i) {
    if (Manger* m = Manger::intence.get()) m->SpawnThisItem(i, 0);
    setActive(ItemSelction, false);
    setActive(AnimalSelection, false);
}

void UIForFreeToPlay::SpawnCharactor(int f) {
    if (Manger* m = Manger::intence.get()) m->SpawnThisItem(0, f);
    setActive(CharactorSelection, false);
}

void UIForFreeToPlay::SpawnNormal(int i) {
    if (Manger* m = Manger::intence.get()) m->SpawnNormalCharactor(i);
    setActive(CharactorSelection, false);
}

// Accepts the name only if the whole of it is one number: "2.5" gives 2.5, while "2x" stops early
// and is refused. "inf" and "nan" do parse, so the finite test has to catch them. On failure `out`
// keeps its old value.
bool groundScale(const std::string& name, float& out) {
    if (name.empty()) return false;
    // strtof sets errno on a range error but does not clear it on success, so a value left by an
    // earlier call would refuse a good name.
    errno = 0;
    char* end = nullptr;
    const float v = std::strtof(name.c_str(), &end);
    if (errno != 0 || end != name.c_str() + name.size() || !std::isfinite(v) || v <= 0) return false;
    out = v;
    return true;
}

void UIForFreeToPlay::SpawnGround(SceneObject* i) {
    UiImage* image = i ? i->get<UiImage>() : nullptr;
    Manger* m = Manger::intence.get();
    if (!image || !m) return;
    float scale = 0;
    // A zero, negative or non-numeric scale would make a ground of no size or one turned inside
    // out: spawn nothing and keep the picker open.
    if (!groundScale(i->name(), scale)) {
        log::info("Ground button name is not a scale: ", i->name());
        return;
    }
    m->SpawnGround(image->sprite, scale);
    setActive(GroundSelection, false);
}

void UIForFreeToPlay::ZommIn() {
    Manger* m = Manger::intence.get();
    VirtualCamera* cam = m ? m->Cam.get() : nullptr;
    // Testing against two steps keeps the size from dropping below one step: 20 goes to 10, while
    // 19 stays as it is.
    if (cam && cam->orthographicSize >= 2 * kZoomStep) cam->orthographicSize -= kZoomStep;
}

void UIForFreeToPlay::ZoomOut() {
    Manger* m = Manger::intence.get();
    if (VirtualCamera* cam = m ? m->Cam.get() : nullptr) cam->orthographicSize += kZoomStep;
}

// Hands the view from the virtual camera to the pin. Firing ChangePlayer makes listeners such as
// the car control disable themselves, so no body is driven while the view is being moved.
void UIForFreeToPlay::MoveCamera() {
    Manger* m = Manger::intence.get();
    if (m)
        if (VirtualCamera* cam = m->Cam.get()) cam->object().setActive(false);
    if (CameraPin* pin = cameraPin.get()) pin->object().setActive(true);
    if (m) {
        m->ChangePlayer.fire();
        m->UIOFF();
    }
    setActive(ExitCameraBtn, true);
    for (const Ref<SceneObject>& b : AllButtons) setActive(b, false);
}

void UIForFreeToPlay::ExitMoveCamer() {
    Manger* m = Manger::intence.get();
    if (VirtualCamera* cam = m ? m->Cam.get() : nullptr) {
        // The virtual camera takes over from where the main camera was left, and Follow is cleared
        // so that it does not return to the old body. Both happen before it is switched on,
        // otherwise the view could jump.
        if (Camera* main = Camera::main()) cam->object().setPosition(main->object().position());
        cam->Follow.reset();
        cam->object().setActive(true);
    }
    if (CameraPin* pin = cameraPin.get()) pin->object().setActive(false);
    setActive(ExitCameraBtn, false);
    for (const Ref<SceneObject>& b : AllButtons) setActive(b, true);
}

void UIForFreeToPlay::onUpdate() {
    const Input& in = input();
    if (in.padButtonWentDown(PadButton::X)) {
        SceneObject* button = SpicalPower.get();
        Button* b = button ? button->getInChildren<Button>() : nullptr;
        // The pad bypasses the button's own click handling, so the button's state is checked here;
        // without the test, X would fire again during a reload.
        if (b && b->isActiveAndEnabled() && b->interactable) SpicalPowerButton();
    }
    // Gives 1, -1 or 0; both shoulders held together cancel out. The returns further down end the
    // whole update, so pad input unrelated to the barrel has to be handled above them.
    const float turn = float(in.padButtonHeld(PadButton::RightShoulder)) - float(in.padButtonHeld(PadButton::LeftShoulder));
    SceneObject* panel = BarrelMove.get();
    Slider* slider = turn != 0 && panel && panel->activeInHierarchy() ? panel->getInChildren<Slider>() : nullptr;
    if (!slider) return;
    // Held, a shoulder sweeps the whole turn in about a second; the slider shows where it is.
    constexpr float kDegreesPerSecond = 20;
    // turnBarrel refuses angles beyond its limit, so the sweep stays where slider and barrel
    // agree: a slider from 0 to 30 is swept from 0 to 10. With no common range the code returns
    // first, because std::clamp needs lo <= hi.
    const float lo = std::max(slider->minValue, -TankControl::kBarrelLimit);
    const float hi = std::min(slider->maxValue, TankControl::kBarrelLimit);
    if (lo > hi) return;
    // The slider is set silently and the barrel is then turned by the direct call, so the move
    // does not depend on how the slider's event is wired. A frame of 0.05 s moves it by 1 degree.
    slider->setValueWithoutNotify(std::clamp(slider->value + turn * kDegreesPerSecond * time().deltaTime, lo, hi));
    BarrelMoveChange();
}

void UIForFreeToPlay::SpicalPowerButton() {
    SceneObject* player = NowPlayer.get();
    SpecialPower* power = player ? player->getInChildren<SpecialPower>() : nullptr;
    // Without a power to fire, emptying the bar would only lock the button for nothing.
    if (!power) return;
    power->Fire();
    SceneObject* button = SpicalPower.get();
    if (!button) return;
    if (Button* b = button->getInChildren<Button>()) b->setInteractable(false);
    if (UiImage* fill = button->getInChildren<UiImage>()) fill->setFillAmount(0);
    startRoutine(Reload(power->PowerReloadTime));
}

// The button and image are held as references because they may be gone after a wait; a lost image
// ends the routine. Each step adds the running count divided by f, so the steps grow: from an
// empty bar with f = 5 it reads 0.2 after one wait and 0.6 after two.
Routine UIForFreeToPlay::Reload(float f) {
    SceneObject* button = SpicalPower.get();
    Ref<Button> b(button ? button->getInChildren<Button>() : nullptr);
    Ref<UiImage> fill(button ? button->getInChildren<UiImage>() : nullptr);
    // No time to wait (or a time that is no number): ready at once, rather than a bar that
    // never moves because each step adds a zero or a NaN.
    if (std::isfinite(f) && f > 0) {
        int counter = 0;
        for (;;) {
            co_await waitSeconds(1);
            ++counter;
            UiImage* img = fill.get();
            if (!img) co_return;
            img->setFillAmount(img->fillAmount + static_cast<float>(counter) / f);
            if (img->fillAmount == 1) break;
        }
    }
    if (UiImage* img = fill.get()) img->setFillAmount(1);
    if (Button* btn = b.get()) btn->setInteractable(true);
}

// Called by the slider and by the pad sweep alike. The tank control has to sit on NowPlayer
// itself, not on a child, and a slider value outside the barrel's limit leaves the barrel where it
// was.
void UIForFreeToPlay::BarrelMoveChange() {
    SceneObject* panel = BarrelMove.get();
    Slider* slider = panel ? panel->getInChildren<Slider>() : nullptr;
    SceneObject* player = NowPlayer.get();
    TankControl* tank = player ? player->get<TankControl>() : nullptr;
    if (slider && tank) turnBarrel(tank->Barrel.get(), slider->value);
}

void UIForFreeToPlay::RewardedVideo() {
    if (!advertising().isRewardedVideoReady()) return;
    // The callback holds a reference instead of `this`, so a panel destroyed in the meantime reads
    // as null and the static grant pays without touching it.
    Ref<UIForFreeToPlay> self(this);
    advertising().showRewardedVideo([self](bool completed, const std::string&) {
        if (UIForFreeToPlay* panel = self.get()) panel->CompleteMethod(completed);
        else grantRewardedCoins();
    });
}

void UIForFreeToPlay::grantRewardedCoins() {
    const int old = settings().getInt(kCoins);
    log::info("Rewarded Video Done = ", old);
    settings().addInt(kCoins, kRewardCoins);
    settings().save();
}

void UIForFreeToPlay::CompleteMethod(bool) {
    // The coins are stored before the shop is told to update, so a balance read from the settings
    // already includes them.
    grantRewardedCoins();
    if (ShopSystem* shop = shopSystem.get()) {
        shop->CoinUpdate();
        if (SceneObject* p = shop->RewadPanel.get()) p->setActive(false);
    }
}

void UIForFreeToPlay::Exit() { engine().loadScene(0); }

Routine UIForFreeToPlay::ShowAds() {
    for (;;) {
        // The + 1 lets kAdWaitMax itself be drawn. The wait comes before the advert, so entering
        // the sandbox does not show one at once, and a new wait is drawn each round.
        const int wait = random().range(kAdWaitMin, kAdWaitMax + 1);
        log::info(wait);
        co_await waitSeconds(wait);
        if (EasyAds* ads = EasyAds::instance.get()) ads->ShowInterstitial();
    }
}

// Sets the clock and recolours the speed buttons. A given `lit` decides by identity; an empty one
// falls back to comparing scales, which is exact because 0, 0.25, 0.5 and 1 have exact float
// values. Any other scale then lights none.
void UIForFreeToPlay::setSpeed(float scale, const Ref<SceneObject>& lit) {
    engine().clock().timeScale = scale;
    const struct {
        const Ref<SceneObject>* button;
        float scale;
    } buttons[] = {{&PauseButton, 0}, {&QuarterButton, 0.25f}, {&HalfButton, 0.5f}, {&NormalButton, 1}};
    for (const auto& entry : buttons) {
        SceneObject* o = entry.button->get();
        Button* b = o ? o->get<Button>() : nullptr;
        if (!b) continue;
        // The speed in use shows as the pressed look's colour, so the player sees what is on.
        const bool on = lit ? (lit == *entry.button) : (entry.scale == scale);
        b->normalColor = on ? Color{1.0f, 0.85f, 0.35f, 1} : Color{1, 1, 1, 1};
    }
}

void UIForFreeToPlay::Pause() { setSpeed(0, PauseButton); }
void UIForFreeToPlay::QuarterSpeed() { setSpeed(0.25f, QuarterButton); }
void UIForFreeToPlay::HalfSpeed() { setSpeed(0.5f, HalfButton); }
void UIForFreeToPlay::NormalSpeed() { setSpeed(1, NormalButton); }

// The requested panel is skipped in the closing loop, so one that is already open is not switched
// off and on again. A null panel closes all the listed ones, and a panel missing from the list
// still opens.
void UIForFreeToPlay::OpenPanel(SceneObject* panel) {
    for (const Ref<SceneObject>& p : Panels)
        if (p.get() != panel) setActive(p, false);
    if (panel) panel->setActive(true);
}

void UIForFreeToPlay::ClearAll() {
    if (Manger* m = Manger::intence.get()) m->ClearAll();
}

}  // namespace sy
