// The level controller: the shared state of one attempt at a puzzle level. When the level
// starts it reads the weapon budget from the level table at the scene's build position, counts
// the enemies, puts the background in place, switches every ally off and clones the HUD and the
// sound holder. During play it only holds state: weapons, hazards and enemies write its counts
// and flags, and the HUD reads them every frame to decide the win and the loss.
#pragma once

#include <vector>

#include "platform/core/Assets.h"
#include "levels/MyScriptableObjectClass.h"
#include "platform/core/Behaviour.h"
#include "platform/core/DataTable.h"
#include "platform/core/Ref.h"
#include "platform/render/Sprite.h"

namespace sy {

template <class>
class TypeBuilder;
class BombScript;
class SpriteRenderer;

class GameManager : public Behaviour {
public:
    int KnifeOfLevel = 0;
    bool GameOver = false;  // the attempt is lost; the thrower reads no input while it holds
    bool IsBaloon = false;
    bool IsBomb = false;
    bool IsKnife = false;
    int BombOfLevel = 0;
    int BaloonOfLevel = 0;
    Ref<SceneObject> InGameUiPrefab;         // the HUD template
    Ref<SceneObject> SoundControllerPrefab;  // the sound holder template
    int BadPeopleInScene = 0;                // enemies still alive
    TableRef<MyScriptableObjectClass> levelData;  // the level table
    bool gamewin = false;
    std::vector<AssetRef<Sprite>> bgSprites;  // nothing reads these
    Ref<SpriteRenderer> BgImages;             // the level's background picture
    // Thrown bombs that have not gone off yet; each leaves when it explodes or is switched off.
    std::vector<Ref<BombScript>> bombs;
    // Off in a scene whose budget another behaviour sets (the infinite mode's rounds): the level
    // table is then not read at all, so no build position is looked up past its end.
    bool budgetFromTable = true;

    // The fraction of the screen width the level shows, in world units.
    static constexpr float kViewWidth = 55;

    static void reflect(TypeBuilder<GameManager>& t);

    void onEnable() override;
    void onUpdate() override;

    // Bombs in the list that are still live and switched on.
    int pendingBombs() const;
    // Takes the bomb's own entry (and any entry whose bomb is gone) out of the list.
    void removeBomb(const BombScript* bomb);

private:
    void setUp();
    int countEnemies() const;
    bool setUp_ = false;  // the start-up runs once, on the first enable
};

}  // namespace sy
