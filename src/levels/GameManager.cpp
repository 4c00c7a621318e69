#include "levels/GameManager.h"

#include <algorithm>

#include "levels/actors/EnemyScript.h"
#include "levels/flow/InGameUI.h"
#include "levels/flow/SoundControl.h"
#include "levels/weapons/BombScript.h"
#include "platform/core/Engine.h"
#include "platform/core/ReflectTable.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/ViewportFitter.h"
#include "platform/services/Analytics.h"
#include "shell/EasyAds.h"
#include "shell/ItemChange.h"

namespace sy {

void GameManager::reflect(TypeBuilder<GameManager>& t) {
    t.field("KnifeOfLevel", &GameManager::KnifeOfLevel).field("GameOver", &GameManager::GameOver);
    t.field("IsBaloon", &GameManager::IsBaloon).field("IsBomb", &GameManager::IsBomb);
    t.field("IsKnife", &GameManager::IsKnife).field("BombOfLevel", &GameManager::BombOfLevel);
    t.field("BaloonOfLevel", &GameManager::BaloonOfLevel);
    t.field("InGameUiPrefab", &GameManager::InGameUiPrefab);
    t.field("SoundControllerPrefab", &GameManager::SoundControllerPrefab);
    t.field("BadPeopleInScene", &GameManager::BadPeopleInScene).field("levelData", &GameManager::levelData);
    t.field("gamewin", &GameManager::gamewin).field("bgSprites", &GameManager::bgSprites);
    t.field("BgImages", &GameManager::BgImages).field("bombs", &GameManager::bombs);
    t.field("budgetFromTable", &GameManager::budgetFromTable);
}

// A controller switched off and on again keeps its attempt: the budget, the HUD and the count
// are those of the level's start, not a fresh read.
void GameManager::onEnable() {
    if (setUp_) return;
    setUp_ = true;
    setUp();
}

void GameManager::setUp() {
    if (EasyAds* ads = EasyAds::instance.get()) ads->showBanner();

    if (Camera* cam = Camera::main()) {
        ViewportFitter* fitter = cam->object().get<ViewportFitter>();
        if (!fitter) fitter = &cam->object().add<ViewportFitter>();
        fitter->width = kViewWidth;
        fitter->apply();
    }

    Scene& scene = engine().activeScene();
    analytics().logEvent(scene.name());

    ItemChange* carrier = ItemChange::Instance.get();
    if (SpriteRenderer* bg = BgImages.get(); bg && carrier) {
        bg->sprite = carrier->BG;
        bg->color = carrier->BgColor;
    }

    // Allies are switched off everywhere, templates included, before the enemies are counted,
    // so an ally that carries EnemyScript is never counted.
    auto hideAllies = [](SceneObject& o) {
        if (o.name().find("Allie") != std::string::npos && o.activeSelf()) o.setActive(false);
    };
    engine().visitLive(hideAllies, true);
    for (SceneObject* root : dormantRoots(engine().assets())) root->visit(hideAllies, true);

    for (InGameUI* old : engine().findAll<InGameUI>()) destroy(old->object());
    if (SceneObject* hud = InGameUiPrefab.get())
        instantiate(*hud);
    else
        log::error("GameManager: no HUD template (InGameUiPrefab) in ", scene.name());

    for (SoundControl* old : engine().findAll<SoundControl>()) destroy(old->object());
    if (SceneObject* sounds = SoundControllerPrefab.get())
        instantiate(*sounds);
    else
        log::error("GameManager: no sound holder template (SoundControllerPrefab) in ", scene.name());

    // A level outside the table still counts its enemies: with a count of 0 the HUD would call
    // the level won a second in and pay for it.
    BadPeopleInScene = countEnemies();
    // A scene whose budget another behaviour sets reads no table row at all.
    if (!budgetFromTable) return;
    const MyScriptableObjectClass* table = levelData.get();
    const LevelData* row = table ? table->entry(scene.buildIndex()) : nullptr;
    if (row) {
        KnifeOfLevel = row->KnifeForLevel;
        BombOfLevel = row->BombForLevel;
        BaloonOfLevel = row->BaloonForLevel;
    } else if (!table) {
        log::error("GameManager: no level table (levelData) in ", scene.name());
    } else {
        log::error("GameManager: the level table has no entry for build position ", scene.buildIndex(), " (",
                   scene.name(), ")");
    }
}

int GameManager::countEnemies() const {
    int n = 0;
    for (EnemyScript* e : engine().findAll<EnemyScript>())
        if (e->isActiveAndEnabled()) ++n;
    return n;
}

void GameManager::onUpdate() {
    if (BadPeopleInScene < 0) BadPeopleInScene = 0;
}

int GameManager::pendingBombs() const {
    return static_cast<int>(std::count_if(bombs.begin(), bombs.end(), [](const Ref<BombScript>& b) {
        return b && b->object().activeInHierarchy();
    }));
}

void GameManager::removeBomb(const BombScript* bomb) {
    // A bomb on its way out already reads as gone through its handle, so empty entries go too.
    std::erase_if(bombs, [bomb](const Ref<BombScript>& b) { return !b || b.get() == bomb; });
}

}  // namespace sy
