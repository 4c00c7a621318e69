// The sandbox's hub. Before the first frame it clones the map chosen in the menu (the carrier's
// MapNumber, counted from 1) and puts the main player on it. It spawns characters, items, shop
// purchases and grounds at one spawn point, keeps which body the on-screen controls drive,
// hands control over (firing ChangePlayer, hiding the control panels, pointing the camera and
// showing the panels that fit the new body) and holds the effect templates that damage clones.
// The ragdoll model reaches it as its SandboxHub.
//
// When a body is lost (a figure dies, a car blows up) and, once the loss has been seen, no living
// body is left to tap, a fresh figure from `PlayerTemplate` comes where the starting figure was
// placed (the map's player position), replacing a starting figure that is switched off. It is not
// given control: as every body, it is controlled once tapped.
//
// `intence` is written on creation, and the type asks for its creation hooks to run before
// those of other types in the same batch, so bodies loaded with the scene that subscribe to
// ChangePlayer from their own creation hooks always find the manager.
#pragma once

#include <vector>

#include "platform/core/Assets.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/render/Sprite.h"
#include "ragdoll/hubs/SandboxHub.h"
#include "sandbox/CallbackList.h"

namespace sy {

template <class>
class TypeBuilder;
template <class>
struct FieldList;
class UIForFreeToPlay;
class VirtualCamera;

// One sandbox map: its scenery as one template, and where the main player stands on it.
struct Maps {
    Ref<SceneObject> Map;
    Vec3 PlayerPostion{0, 0, 0};
    static void reflectRecord(FieldList<Maps>& f);
};

class Manger : public Behaviour, public SandboxHub {
public:
    static constexpr int creationOrder = -100;
    // Spawns land this far along z from the spawn marker.
    static constexpr float kSpawnDepth = 10;
    // Grounds land this far below the spawn point.
    static constexpr float kGroundDrop = 10;
    // Spawned grounds draw over the map's scenery and under the bodies.
    static constexpr int kGroundSortingOrder = 4;

    static inline Ref<Manger> intence;
    Ref<UIForFreeToPlay> uIForFreeToPlay;  // looked up before the first frame; may be empty
    CallbackList ChangePlayer;             // fired whenever control leaves the main player
    Ref<SceneObject> MainPlayer;
    Ref<SceneObject> Blood;    // template: splash at each contact point of a hit on a ragdoll part
    Ref<SceneObject> Sparks;   // template: sparks at each contact point of a hit on a machine
    Ref<SceneObject> BlastFX;  // template: where a machine blows up
    Ref<SceneObject> SpawnPostion;
    Ref<VirtualCamera> Cam;
    std::vector<Ref<SceneObject>> SpawnItems;     // element 0: the skinnable stick figure
    std::vector<Ref<SceneObject>> BuyItems;       // by the item shop's code
    std::vector<Ref<SceneObject>> EpicCharactor;  // by the character shop's code
    std::vector<sy::Maps> Maps;                   // map number n uses element n - 1
    Vec3 Postion{0, 0, 0};                        // the last spawn position
    Ref<SceneObject> PlayerTemplate;  // the starting figure, brought back when nothing is left to control
    float RespawnDelay = 2;           // seconds after a loss before that is looked at

    static void reflect(TypeBuilder<Manger>& t);

    void onCreate() override;
    void onStart() override;

    void ChangeMainPlayer(SceneObject* NewPlayer);
    // Hides the four control panels. Does nothing when the scene has no control panel.
    void UIOFF();
    // Takes control away from every body: fires ChangePlayer, then hides the panels. MainPlayer
    // keeps naming the body that lost control.
    void ChangePlayerEvent();

    // Each returns the clone, or nullptr when there is no template at that index.
    SceneObject* SpawnThisItem(int i, int f);
    SceneObject* SpawnNormalCharactor(int f);
    SceneObject* SpawnBuyItem(int i);
    SceneObject* SpawnBuyCharactor(int i);
    SceneObject* SpawnGround(const AssetRef<Sprite>& i, float Size);

    // Removes everything spawned in this visit (characters, items, purchases, grounds); the map
    // and the bodies the scene placed stay.
    void ClearAll();
    size_t spawnedCount() const;

    // Whether a living body that a tap would select is left in the scene.
    bool hasSelectableBody() const;
    // Brings a fresh starting figure unless a selectable body is left; returns it, or nullptr.
    SceneObject* KeepAPlayer();
    // The figure that stands for the starting body now (the scene's, or the last one brought back).
    SceneObject* startingPlayer() const { return starting_.get(); }

    // SandboxHub
    SceneObject* bloodTemplate() const override { return Blood.get(); }
    SceneObject* sparksTemplate() const override { return Sparks.get(); }
    SceneObject* blastTemplate() const override { return BlastFX.get(); }
    void ragdollDied() override { ChangePlayerEvent(); }

private:
    // The same spawns as scene data binds them (a call that returns nothing).
    void spawnNormalCharactorOp(int f) { SpawnNormalCharactor(f); }
    void spawnBuyItemOp(int i) { SpawnBuyItem(i); }
    void spawnBuyCharactorOp(int i) { SpawnBuyCharactor(i); }
    void keepAPlayerOp() { KeepAPlayer(); }
    void placeMap();
    void spawnPoint();
    SceneObject* spawn(const std::vector<Ref<SceneObject>>& table, int i);

    std::vector<Ref<SceneObject>> spawned_;
    Ref<SceneObject> starting_;
    Vec3 startingPosition_{0, 0, 0};
};

}  // namespace sy
