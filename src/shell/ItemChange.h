// The carrier: one object that survives every scene load and hands the menu's choices (the
// sandbox map) and the current skin set's data (skin table, enemy visuals, level background) to
// every scene. The first carrier created after start-up stays; copies made by later loads of
// the first scene destroy themselves at once. The skin screen destroys the carrier so that the
// next clone (of the newly chosen skin set) takes its place.
#pragma once

#include <vector>

#include "platform/core/Assets.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/render/Sprite.h"
#include "shell/Skin.h"

namespace sy {

template <class>
class TypeBuilder;

class ItemChange : public Behaviour {
public:
    // Test switch: when on, sixty level keys ("Level0" to "Level59") are written as won before
    // the carrier's first frame.
    bool Test = false;
    // The live carrier; reads empty once that carrier is destroyed.
    static inline Ref<ItemChange> Instance;
    // Enemy visual templates of the puzzle levels: for a player to the enemy's right, and else.
    Ref<SceneObject> PlayerLeft;
    Ref<SceneObject> PlayerRight;
    // Background of the puzzle levels and its tint.
    AssetRef<Sprite> BG;
    Color BgColor{1, 1, 1, 1};
    // Sandbox map chosen in the menu, counted from 1; 0 means none chosen.
    int MapNumber = 0;
    std::vector<Skin> EnemySkins;
    Skin PlayerSkin;
    bool ExtraSkins = false;
    bool OneskinPlayer = false;
    // Set by the cross-promotion package once its promotion data is in.
    bool NewGameIconLoad = false;

    static void reflect(TypeBuilder<ItemChange>& t);

    void onCreate() override;
    void onStart() override;

    // Number of level keys the test switch writes: "Level0" up to "Level59".
    static constexpr int kTestLevelKeys = 60;
};

}  // namespace sy
