#include "sandbox/Manger.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Reflect.h"
#include "platform/packages/OutlineCollider.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/VirtualCamera.h"
#include "ragdoll/skins/ReggdolFreetoPlay.h"
#include "ragdoll/parts/FreeChestPart.h"
#include "sandbox/CarDamge.h"
#include "sandbox/CarSelect.h"
#include "sandbox/GroundDrag.h"
#include "sandbox/MovementStick.h"
#include "sandbox/PlayerSelect.h"
#include "sandbox/SpecialPower.h"
#include "sandbox/TankControl.h"
#include "sandbox/UIForFreeToPlay.h"
#include "sandbox/carController.h"
#include "shell/ItemChange.h"

namespace sy {

void Maps::reflectRecord(FieldList<Maps>& f) {
    f.add("Map", &Maps::Map);
    f.add("PlayerPostion", &Maps::PlayerPostion);
}

void Manger::reflect(TypeBuilder<Manger>& t) {
    t.field("MainPlayer", &Manger::MainPlayer);
    t.field("Blood", &Manger::Blood);
    t.field("Sparks", &Manger::Sparks);
    t.field("BlastFX", &Manger::BlastFX);
    t.field("SpawnPostion", &Manger::SpawnPostion);
    t.field("Cam", &Manger::Cam);
    t.field("SpawnItems", &Manger::SpawnItems);
    t.field("BuyItems", &Manger::BuyItems);
    t.field("EpicCharactor", &Manger::EpicCharactor);
    t.field("Maps", &Manger::Maps);
    t.field("Postion", &Manger::Postion);
    t.field("PlayerTemplate", &Manger::PlayerTemplate);
    t.field("RespawnDelay", &Manger::RespawnDelay);
    t.op("ChangeMainPlayer", &Manger::ChangeMainPlayer);
    t.op("UIOFF", &Manger::UIOFF);
    t.op("ChangePlayerEvent", &Manger::ChangePlayerEvent);
    t.op("SpawnNormalCharactor", &Manger::spawnNormalCharactorOp);
    t.op("SpawnBuyItem", &Manger::spawnBuyItemOp);
    t.op("SpawnBuyCharactor", &Manger::spawnBuyCharactorOp);
    t.op("ClearAll", &Manger::ClearAll);
    t.op("KeepAPlayer", &Manger::keepAPlayerOp);
}

void Manger::onCreate() { intence.reset(this); }

void Manger::onStart() {
    intence.reset(this);
    uIForFreeToPlay.reset(engine().findFirst<UIForFreeToPlay>());
    placeMap();
    starting_ = MainPlayer;
    if (SceneObject* player = starting_.get()) startingPosition_ = player->position();
}

void Manger::placeMap() {
    ItemChange* carrier = ItemChange::Instance.get();
    if (!carrier) return;
    const int index = carrier->MapNumber - 1;
    // A number past the table is a menu that knows more maps than this scene: no map, and the
    // player stays where the scene put it.
    if (index < 0 || index >= static_cast<int>(Maps.size())) return;
    const sy::Maps& map = Maps[static_cast<size_t>(index)];
    if (SceneObject* scenery = map.Map.get()) instantiate(*scenery, Vec3{0, 0, 0}, Quat{1, 0, 0, 0});
    if (SceneObject* player = MainPlayer.get()) player->setPosition(map.PlayerPostion);
}

void Manger::ChangeMainPlayer(SceneObject* NewPlayer) {
    ChangePlayer.fire();
    UIOFF();
    if (!NewPlayer) return;
    MainPlayer.reset(NewPlayer);
    // The second child is the follow target of every controllable template; a body with fewer
    // children is followed itself rather than not at all.
    if (VirtualCamera* cam = Cam.get()) cam->Follow.reset(NewPlayer->childCount() >= 2 ? NewPlayer->child(1) : NewPlayer);
    UIForFreeToPlay* ui = uIForFreeToPlay.get();
    auto show = [](const Ref<SceneObject>& panel) {
        if (SceneObject* p = panel.get()) p->setActive(true);
    };
    if (NewPlayer->get<MovementStick>() && ui) show(ui->RegdollControll);
    if (NewPlayer->getInChildren<SpecialPower>() && ui) {
        show(ui->SpicalPower);
        ui->NowPlayer.reset(NewPlayer);
    }
    if (NewPlayer->get<carController>() && ui) show(ui->CarControll);
    if (NewPlayer->get<TankControl>() && ui) show(ui->BarrelMove);
}

void Manger::UIOFF() {
    if (UIForFreeToPlay* ui = uIForFreeToPlay.get())
        for (Ref<SceneObject>* panel : {&ui->RegdollControll, &ui->CarControll, &ui->SpicalPower, &ui->BarrelMove})
            if (SceneObject* o = panel->get()) o->setActive(false);
}

void Manger::ChangePlayerEvent() {
    ChangePlayer.fire();
    UIOFF();
    // A body was lost. Once the player has seen it go, make sure something is left to tap.
    invoke(&Manger::keepAPlayerOp, RespawnDelay);
}

bool Manger::hasSelectableBody() const {
    for (PlayerSelect* s : engine().findAll<PlayerSelect>()) {
        if (!s->enabled() || s->click) continue;
        // A figure whose chest wore through is dead even while it still lies there.
        const FreeChestPart* chest = s->object().get<FreeChestPart>();
        if (!chest || chest->g > 0) return true;
    }
    for (CarSelect* s : engine().findAll<CarSelect>())
        if (s->enabled() && !s->click) return true;
    return false;
}

SceneObject* Manger::KeepAPlayer() {
    SceneObject* source = PlayerTemplate.get();
    if (!source || hasSelectableBody()) return nullptr;
    SceneObject& fresh = instantiate(*source, startingPosition_, Quat{1, 0, 0, 0});
    if (SceneObject* old = starting_.get()) {
        fresh.setName(old->name());
        // Switched off by its death: nothing of it shows, and its successor takes its place.
        if (!old->activeInHierarchy()) destroy(*old);
    }
    starting_.reset(&fresh);
    // A view left on the body that went (or on nothing) turns to the new figure; control still
    // waits for a tap.
    if (VirtualCamera* cam = Cam.get()) {
        const SceneObject* followed = cam->Follow.get();
        if (!followed || !followed->activeInHierarchy() || followed->dying())
            cam->Follow.reset(fresh.childCount() >= 2 ? fresh.child(1) : &fresh);
    }
    return &fresh;
}

void Manger::spawnPoint() {
    const Vec3 at = SpawnPostion ? SpawnPostion->position() : object().position();
    Postion = {at.x, at.y, at.z + kSpawnDepth};
}

SceneObject* Manger::spawn(const std::vector<Ref<SceneObject>>& table, int i) {
    spawnPoint();
    if (i < 0 || i >= static_cast<int>(table.size())) return nullptr;
    SceneObject* source = table[static_cast<size_t>(i)].get();
    if (!source) return nullptr;
    SceneObject& clone = instantiate(*source, Postion, Quat{1, 0, 0, 0});
    // Forget the clones already gone, so the list stays as long as what is on the map.
    std::erase_if(spawned_, [](const Ref<SceneObject>& r) { return !r; });
    spawned_.emplace_back(&clone);
    return &clone;
}

SceneObject* Manger::SpawnThisItem(int i, int f) {
    SceneObject* clone = spawn(SpawnItems, i);
    if (!clone) return nullptr;
    if (ReggdolFreetoPlay* skin = clone->get<ReggdolFreetoPlay>()) {
        log::info("Spawn Charactor = ", f);
        skin->ChangeSkin(f);
    }
    return clone;
}

SceneObject* Manger::SpawnNormalCharactor(int f) {
    SceneObject* clone = spawn(SpawnItems, 0);
    if (!clone) return nullptr;
    if (ReggdolFreetoPlay* skin = clone->get<ReggdolFreetoPlay>()) {
        log::info("Spawn Charactor = ", f);
        skin->ChangeNormal(f);
    }
    return clone;
}

SceneObject* Manger::SpawnBuyItem(int i) { return spawn(BuyItems, i); }

SceneObject* Manger::SpawnBuyCharactor(int i) { return spawn(EpicCharactor, i); }

SceneObject* Manger::SpawnGround(const AssetRef<Sprite>& i, float Size) {
    spawnPoint();
    SceneObject& ground = createObject("Ground");
    ground.setActive(false);  // wired first, woken once whole
    auto& sprite = ground.add<SpriteRenderer>();
    sprite.sprite = i;
    sprite.sortingOrder = kGroundSortingOrder;
    ground.add<OutlineCollider>().runInPlay = true;
    ground.add<GroundDrag>();
    ground.setPosition({Postion.x, Postion.y - kGroundDrop, Postion.z});
    ground.setLocalScale({Size, Size, Size});
    ground.setActive(true);
    spawned_.emplace_back(&ground);
    return &ground;
}

void Manger::ClearAll() {
    for (Ref<SceneObject>& r : spawned_)
        if (SceneObject* o = r.get()) destroy(*o);
    spawned_.clear();
    // A fresh start: the starting figure is back if it had died and nothing else is left.
    KeepAPlayer();
}

size_t Manger::spawnedCount() const {
    size_t n = 0;
    for (const Ref<SceneObject>& r : spawned_) n += r ? 1 : 0;
    return n;
}

}  // namespace sy
