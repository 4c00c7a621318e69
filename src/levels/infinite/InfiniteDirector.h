// The infinite mode's director: it turns one load of the InfiniteMode scene into one round of
// the run. Placed after the level controller, it builds the round drawn from the pool (its
// pieces and enemies), gives the controller the round's own weapon budget and enemy count before
// the HUD first reads them, and shows the round and the best score. A round won pays a few coins,
// raises the best score at once and, after a short transition, loads the next round; a round
// lost leaves the run's score on the loss panel, whose retry starts a new run.
#pragma once

#include <string>
#include <vector>

#include "levels/infinite/InfiniteRounds.h"
#include "platform/core/Assets.h"
#include "platform/core/Behaviour.h"
#include "platform/core/DataTable.h"
#include "platform/core/Ref.h"
#include "platform/render/Sprite.h"

namespace sy {

template <class>
class TypeBuilder;
class GameManager;
class InGameUI;

class InfiniteDirector : public Behaviour {
public:
    TableRef<InfiniteRounds> pool;
    std::vector<AssetRef<Sprite>> backgrounds;  // the carrier skins' skies, one round each in turn

    // A round pays this, far below a level's reward, and writes no level key: replaying easy
    // rounds cannot empty the shop.
    static constexpr int kCoinsPerRound = 25;
    static constexpr float kTransition = 1.5f;  // seconds the cleared card shows before the next round
    // A stored setting that makes a new run start at this pool round; only the pool's solution
    // replays set it, to prove each round through the real scene.
    static constexpr const char* kStartRoundKey = "inf_Round";

    static void reflect(TypeBuilder<InfiniteDirector>& t);

    void onEnable() override;
    void onUpdate() override;

    // The pool index of the round on the field, and its place in the run (0 the first).
    int roundIndex() const { return round_; }
    int runIndex() const { return runIndex_; }

private:
    void setUp();
    void build(const InfiniteRound& round);
    void showLabels();
    void roundWon();
    void roundLost();
    void nextRound();
    void setLabel(const char* path, const std::string& text);

    bool setUp_ = false;
    bool won_ = false;
    bool lostShown_ = false;
    int round_ = -1;
    int runIndex_ = 0;
    Ref<GameManager> gameManager_;
    Ref<InGameUI> hud_;
};

}  // namespace sy
