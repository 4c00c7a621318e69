/*
 * Plays one round per scene load: onEnable picks and builds the round, then onUpdate polls the
 * level controller and the HUD for a win or a loss. What must outlive the reload sits in
 * InfiniteRun::current(), while the members here describe the present load only. A win passes
 * through roundWon and, after the delay, nextRound, which marks the run as continuing just before
 * it reloads the scene.
 */
#include "levels/infinite/InfiniteDirector.h"

#include <algorithm>
#include <limits>

#include "levels/GameManager.h"
#include "levels/actors/EnemyScript.h"
#include "levels/flow/InGameUI.h"
#include "levels/infinite/InfiniteRun.h"
#include "platform/core/Engine.h"
#include "platform/core/Math.h"
#include "platform/core/ReflectTable.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/services/Random.h"
#include "platform/services/Settings.h"
#include "platform/ui/UiText.h"
#include "shell/StoredKeys.h"

namespace sy {

void InfiniteDirector::reflect(TypeBuilder<InfiniteDirector>& t) {
    t.field("pool", &InfiniteDirector::pool).field("backgrounds", &InfiniteDirector::backgrounds);
}

void InfiniteDirector::onEnable() {
    // Enabling can happen more than once in a load; without this guard a second one would place
    // the pieces again and draw another round.
    if (setUp_) return;
    setUp_ = true;
    setUp();
}

void InfiniteDirector::setUp() {
    const std::string& scene = engine().activeScene().name();
    gameManager_.reset(engine().findFirst<GameManager>());
    hud_.reset(engine().findFirst<InGameUI>());
    const InfiniteRounds* rounds = pool.get();
    if (!gameManager_ || !rounds || rounds->rounds.empty()) {
        log::error("InfiniteDirector: ", !gameManager_ ? "no level controller" : "no round pool", " in ", scene);
        return;
    }

    InfiniteRun& run = InfiniteRun::current();
    if (!run.continuing) {
        // The seed is drawn once per run and kept across reloads, because pickRound must repeat
        // the same shuffle in each load to step through it without repeats.
        run.seed = static_cast<std::uint64_t>(random().range(0, std::numeric_limits<int>::max()));
        run.roundsWon = 0;
    }
    run.continuing = false;  // a reload from now on (retry, restart) is a new run
    // The wins so far are also the 0-based place of this round. After 4 wins the index is 4, so
    // with 3 rounds per tier pickRound asks for tier 1 (4 / 3) and takes the second entry of its
    // shuffled order (4 - 3 = 1), provided the pool has at least two rounds of that tier.
    runIndex_ = run.roundsWon;
    round_ = pickRound(*rounds, run.seed, runIndex_);
    // The stored start applies to the first round only; later rounds follow the seed. A value
    // outside the pool is logged and the drawn round stays.
    if (runIndex_ == 0 && settings().hasKey(kStartRoundKey)) {
        const int start = settings().getInt(kStartRoundKey);
        if (start >= 0 && start < static_cast<int>(rounds->rounds.size()))
            round_ = start;
        else
            log::error("InfiniteDirector: ", kStartRoundKey, " ", start, " is not a round of the pool");
    }
    build(rounds->rounds[static_cast<size_t>(round_)]);

    if (!backgrounds.empty()) {
        if (SpriteRenderer* bg = gameManager_->BgImages.get()) {
            // The remainder makes the list wrap around: with 4 backgrounds, run index 5 shows
            // entry 1.
            bg->sprite = backgrounds[static_cast<size_t>(runIndex_) % backgrounds.size()];
            bg->color = {1, 1, 1, 1};
        }
    }
    showLabels();
}

// Places the pieces first and counts the enemies afterwards, so the count includes the ones just
// created. A piece whose template is not found is logged and left out, and the rest of the round
// is still built.
void InfiniteDirector::build(const InfiniteRound& round) {
    int placed = 0;
    for (const RoundPiece& p : round.pieces) {
        SceneObject* source = engine().assets()->templateRoot(p.piece);
        if (!source) {
            log::error("InfiniteDirector: round ", round.name, " names no template ", p.piece);
            continue;
        }
        SceneObject& o = instantiate(*source, Vec3{p.x, p.y, 0}, quatFromEuler({0, 0, p.rotation}));
        // The template's name stays at the front, so code that looks for a word in an object's
        // name still finds it. The number counts placed pieces across all templates: a source
        // named Crate placed third becomes Crate3.
        o.setName(source->name() + std::to_string(++placed));
    }
    GameManager& gm = *gameManager_;
    gm.KnifeOfLevel = round.knives;
    gm.BaloonOfLevel = round.balloons;
    gm.BombOfLevel = round.bombs;
    int enemies = 0;
    // The whole scene is searched, not just the new pieces, and enemies that are switched off are
    // left out of the number given to the controller.
    for (EnemyScript* e : engine().findAll<EnemyScript>())
        if (e->isActiveAndEnabled()) ++enemies;
    gm.BadPeopleInScene = enemies;
    if (enemies == 0) log::error("InfiniteDirector: round ", round.name, " has no enemy");
}

// Labels are optional: a missing HUD, child object or text component leaves the call without
// effect and without a log entry.
void InfiniteDirector::setLabel(const char* path, const std::string& text) {
    InGameUI* hud = hud_.get();
    if (!hud) return;
    if (SceneObject* o = hud->object().findChild(path))
        if (UiText* label = o->get<UiText>()) label->setText(text);
}

void InfiniteDirector::showLabels() {
    setLabel("Play/RoundBox/Count", std::to_string(runIndex_ + 1));
    setLabel("Play/BestBox/Count", std::to_string(settings().getInt(keys::InfScore)));
    setLabel("Play/LevelNumber", "ROUND " + std::to_string(runIndex_ + 1));
}

void InfiniteDirector::onUpdate() {
    GameManager* gm = gameManager_.get();
    if (!gm) return;
    // won_ limits the payout to one per load; without it the coins would be paid again on every
    // frame that gamewin reads true.
    if (!won_ && gm->gamewin) roundWon();
    InGameUI* hud = hud_.get();
    const bool lostUp = hud && hud->GameOverUi && hud->GameOverUi->activeSelf();
    // Acts only on the frame the loss panel turns from hidden to shown. lostShown_ follows the
    // panel, so a panel hidden and shown again gets its text written anew.
    if (lostUp && !lostShown_) roundLost();
    lostShown_ = lostUp;
}

void InfiniteDirector::roundWon() {
    won_ = true;
    InfiniteRun& run = InfiniteRun::current();
    // Computed from this load's index rather than incremented, so the score stays tied to the
    // round that was played.
    run.roundsWon = runIndex_ + 1;
    keys::addCoins(kCoinsPerRound);
    // The best score only ever rises, and is committed at once: a run ended by closing the game
    // keeps it.
    if (run.roundsWon > settings().getInt(keys::InfScore)) settings().setInt(keys::InfScore, run.roundsWon);
    settings().save();
    setLabel("Won/Card/Subtitle", "+" + std::to_string(kCoinsPerRound) + " $   next: round " +
                                      std::to_string(run.roundsWon + 1));
    setLabel("Play/BestBox/Count", std::to_string(settings().getInt(keys::InfScore)));
    invoke(&InfiniteDirector::nextRound, kTransition);
}

void InfiniteDirector::roundLost() {
    const int score = InfiniteRun::current().roundsWon;
    setLabel("Lost/Card/Subtitle", "Rounds won: " + std::to_string(score) + "   Best: " +
                                       std::to_string(settings().getInt(keys::InfScore)));
}

void InfiniteDirector::nextRound() {
    // Must be set before the load: setUp in the reloaded scene reads it to keep the seed and the
    // score, and would otherwise start a new run.
    InfiniteRun::current().continuing = true;
    engine().loadScene(engine().activeScene().name());
}

}  // namespace sy
