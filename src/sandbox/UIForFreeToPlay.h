// The sandbox's control panel: the methods its buttons call. It drives the main player (walk,
// jump, drive), spawns through the manager and closes the picker that asked, zooms the virtual
// camera in steps of 10, switches to camera-move mode (the camera pin drags the view) and back,
// fires the special power of the last body that had one and refills its button over the reload,
// turns a tank's barrel, pays 1000 coins on the first visit and 200 per rewarded video, shows a
// banner and interstitials at random intervals, and leaves to the menu. It also pauses, slows
// the game to a half or a quarter and clears the map of what was spawned; the time scale goes
// back to 1 when the scene is left. With a game pad, X fires the special power while its button
// is up and ready, and the shoulders turn a tank's barrel while its slider is up (the right one
// toward +10 degrees, the left one toward -10).
#pragma once

#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace sy {

template <class>
class TypeBuilder;
class CameraPin;
class Manger;
class ShopSystem;

class UIForFreeToPlay : public Behaviour {
public:
    static constexpr float kZoomStep = 10;
    static constexpr int kFirstVisitCoins = 1000;
    static constexpr int kRewardCoins = 200;
    // An interstitial comes after a whole number of seconds drawn from this range.
    static constexpr int kAdWaitMin = 50;
    static constexpr int kAdWaitMax = 179;

    Ref<Manger> manger;
    Ref<SceneObject> CarControll;
    Ref<SceneObject> RegdollControll;
    Ref<SceneObject> ItemSelction;
    Ref<SceneObject> GroundSelection;
    Ref<SceneObject> CharactorSelection;
    Ref<SceneObject> ExitCameraBtn;
    Ref<SceneObject> Tip;
    Ref<SceneObject> AnimalSelection;
    Ref<SceneObject> SpicalPower;  // the special-power button: a button and a fill image
    Ref<SceneObject> BarrelMove;   // holds the barrel slider
    std::vector<Ref<SceneObject>> AllButtons;
    Ref<CameraPin> cameraPin;
    Ref<ShopSystem> shopSystem;    // may be empty
    Ref<SceneObject> NowPlayer;    // the last main player that had a special power
    // Beyond the panel's buttons: the speed buttons light up the one in use.
    Ref<SceneObject> PauseButton;
    Ref<SceneObject> HalfButton;
    Ref<SceneObject> QuarterButton;
    Ref<SceneObject> NormalButton;

    static void reflect(TypeBuilder<UIForFreeToPlay>& t);
    void onStart() override;
    void onUpdate() override;

    void Left();
    void Right();
    void Jump();
    void Stop();
    void LeftCar();
    void RightCar();
    void StopCar();
    void SpawnButton(int i);
    void SpawnCharactor(int f);
    void SpawnNormal(int i);
    // `i` is the clicked ground button: its image's sprite, scaled by the number its name spells.
    void SpawnGround(SceneObject* i);
    void ZommIn();
    void ZoomOut();
    void MoveCamera();
    void ExitMoveCamer();
    void SpicalPowerButton();
    void BarrelMoveChange();
    void RewardedVideo();
    // The rewarded video's end, watched or not: 200 coins, and the shop refreshed if still there.
    void CompleteMethod(bool i);
    void Exit();

    void Pause();
    void NormalSpeed();
    void HalfSpeed();
    void QuarterSpeed();
    void ClearAll();
    // The picker and shop buttons: show one panel (a hidden object cannot be reached by an event
    // list, which skips inactive targets) and close the others that were open.
    void OpenPanel(SceneObject* panel);
    std::vector<Ref<SceneObject>> Panels;  // the pickers and shops, one open at a time

    Routine ShowAds();
    Routine Reload(float f);

    // The reward itself, panel or no panel: the advert package calls back later, and the player
    // may have left the sandbox by then.
    static void grantRewardedCoins();

private:
    template <class T>
    T* mainPlayerHas() const;
    void setSpeed(float scale, const Ref<SceneObject>& lit);
};

// The scale a ground button's name spells: a finite number above 0, or nothing.
bool groundScale(const std::string& name, float& out);

}  // namespace sy
