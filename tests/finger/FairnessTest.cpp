// Every kind of enemy group must be fair to dodge: at every frame of its pass over the screen
// there is somewhere for the flyer to be, reachable from where it could be a frame before, with
// room of at least one and a half flyer widths around it.
#include <algorithm>
#include <cmath>

#include "FingerFixture.h"
#include "finger/RunDown.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CircleCollider.h"
#include "platform/render/animation/Animation.h"

namespace sy::test {
namespace {

constexpr float kPlayerWidth = 1.0f;         // the flyer's sprite
constexpr float kClearance = 0.75f * kPlayerWidth;  // half of 1.5 widths around the flyer's centre
constexpr float kCell = 0.1f;
constexpr float kHalfWidth = 4.5f;           // the narrowest portrait screen: 9 x 16 units
constexpr float kHalfHeight = 8.0f;
constexpr float kFingerSpeed = 12.0f;        // units per second a finger follows comfortably

// The screen as a grid of cells; a cell is free when a disc of kClearance around it touches no
// enemy collider.
class CorridorCheck {
public:
    CorridorCheck()
        : cols_(static_cast<int>(2 * kHalfWidth / kCell) + 1), rows_(static_cast<int>(2 * kHalfHeight / kCell) + 1),
          free_(cols_ * rows_), reach_(cols_ * rows_, 1), next_(cols_ * rows_) {}

    // Marks the enemies of this frame and moves the reachable set on; false once it is empty.
    bool step(const Engine& engine, float dt) {
        std::fill(free_.begin(), free_.end(), 1);
        engine.visitLive([&](SceneObject& o) { block(o); }, false);
        const int reachCells = std::max(1, static_cast<int>(std::ceil(kFingerSpeed * dt / kCell)));
        reachable_ = 0;
        for (int r = 0; r < rows_; ++r)
            for (int c = 0; c < cols_; ++c) {
                char ok = 0;
                if (free_[at(c, r)])
                    for (int dr = -reachCells; dr <= reachCells && !ok; ++dr)
                        for (int dc = -reachCells; dc <= reachCells && !ok; ++dc) {
                            const int cc = c + dc, rr = r + dr;
                            if (cc >= 0 && cc < cols_ && rr >= 0 && rr < rows_ && reach_[at(cc, rr)]) ok = 1;
                        }
                next_[at(c, r)] = ok;
                reachable_ += ok;
            }
        reach_.swap(next_);
        return reachable_ > 0;
    }
    int blockedCells() const { return blocked_; }
    int reachableCells() const { return reachable_; }

private:
    int at(int c, int r) const { return r * cols_ + c; }
    Vec2 centre(int c, int r) const { return {-kHalfWidth + c * kCell, -kHalfHeight + r * kCell}; }

    void block(SceneObject& o) {
        if (!o.compareTag("Enemy")) return;
        for (auto& b : o.behaviours()) {
            if (!b->isActiveAndEnabled()) continue;
            if (auto* box = dynamic_cast<BoxCollider*>(b.get())) blockBox(o, box->size());
            if (auto* circle = dynamic_cast<CircleCollider*>(b.get()))
                blockCircle(o.position(), circle->radius() * std::max(o.lossyScale().x, o.lossyScale().y));
        }
    }
    void cover(Vec2 lo, Vec2 hi, auto&& touches) {
        const int c0 = std::max(0, static_cast<int>(std::floor((lo.x - kClearance + kHalfWidth) / kCell)));
        const int c1 = std::min(cols_ - 1, static_cast<int>(std::ceil((hi.x + kClearance + kHalfWidth) / kCell)));
        const int r0 = std::max(0, static_cast<int>(std::floor((lo.y - kClearance + kHalfHeight) / kCell)));
        const int r1 = std::min(rows_ - 1, static_cast<int>(std::ceil((hi.y + kClearance + kHalfHeight) / kCell)));
        for (int r = r0; r <= r1; ++r)
            for (int c = c0; c <= c1; ++c)
                if (free_[at(c, r)] && touches(centre(c, r))) {
                    free_[at(c, r)] = 0;
                    ++blocked_;
                }
    }
    void blockCircle(Vec3 p, float radius) {
        const Vec2 c{p.x, p.y};
        cover(c - Vec2{radius, radius}, c + Vec2{radius, radius},
              [&](Vec2 q) { return glm::length(q - c) <= radius + kClearance; });
    }
    // A box is its object's unit square scaled and turned (no shear): the nearest point of the
    // box to a cell is the cell's local position clamped to the box, mapped back to the world.
    void blockBox(const SceneObject& o, Vec2 size) {
        const glm::mat4 toWorld = o.localToWorld();
        const glm::mat4 toLocal = glm::inverse(toWorld);
        const Vec2 h = size * 0.5f;
        Vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
        for (Vec2 corner : {Vec2{-h.x, -h.y}, Vec2{h.x, -h.y}, Vec2{h.x, h.y}, Vec2{-h.x, h.y}}) {
            const glm::vec4 w = toWorld * glm::vec4(corner.x, corner.y, 0, 1);
            lo = glm::min(lo, Vec2{w.x, w.y});
            hi = glm::max(hi, Vec2{w.x, w.y});
        }
        cover(lo, hi, [&](Vec2 q) {
            const glm::vec4 l = toLocal * glm::vec4(q.x, q.y, 0, 1);
            const glm::vec4 nearest = toWorld * glm::vec4(std::clamp(l.x, -h.x, h.x), std::clamp(l.y, -h.y, h.y), 0, 1);
            return glm::length(Vec2{nearest.x, nearest.y} - q) <= kClearance;
        });
    }

    int cols_, rows_;
    std::vector<char> free_, reach_, next_;
    int blocked_ = 0;
    int reachable_ = 0;
};

struct FairnessTest : FingerTest {
    GameController* controller = nullptr;

    // Runs one pass of `group` at the level's speeds, from its park height until it is recycled.
    // Returns the frame at which no safe place was left, or -1 when the pass was fair.
    int pass(SceneObject& group, int level, CorridorCheck& check) {
        controller->SetGameState(GAMESTATE::PLAY);
        if (level == 4) controller->SetTimeRespawnLvl4();
        static constexpr float kAnimationSpeed[] = {0, 0.5f, 0.7f, 0.9f, 1.2f};
        if (Animation* anim = group.get<Animation>()) anim->setAllSpeeds(kAnimationSpeed[level]);
        const float dt = 1.0f / 60;
        for (int frame = 0; frame < 60 * 60 && group.activeSelf(); ++frame) {
            engine.frame(dt);
            if (!check.step(engine, dt)) return frame;
        }
        EXPECT_FALSE(group.activeSelf()) << "the group was never recycled";
        return -1;
    }
    SceneObject& placeTemplate(const std::string& id, float y) {
        SceneObject* t = assets.templateRoot(id);
        EXPECT_TRUE(t) << id;
        return engine.instantiate(*t, {0, y, 0}, Quat{1, 0, 0, 0});
    }
    void SetUp() override {
        FingerTest::SetUp();
        controller = &makeController();
        frames(1);  // no groups of its own: it only sets the state and speeds here
        errors.clear();
    }
};

struct KindCase {
    int kind;
    float park;
};

class EveryKind : public FairnessTest, public ::testing::WithParamInterface<KindCase> {};

TEST_P(EveryKind, LeavesACorridorOfOneAndAHalfFlyerWidthsAtEveryFrameOfItsPass) {
    for (int level : {1, 4}) {
        SCOPED_TRACE("level " + std::to_string(level));
        SceneObject& group = placeTemplate("finger/Group" + std::to_string(GetParam().kind), GetParam().park);
        CorridorCheck check;
        EXPECT_EQ(pass(group, level, check), -1);
        EXPECT_GT(check.blockedCells(), 0) << "the group never showed on the screen";
        engine.destroy(group);
        frames(1);
    }
    EXPECT_TRUE(errors.empty()) << errors.front();
}

INSTANTIATE_TEST_SUITE_P(Groups, EveryKind,
                         ::testing::Values(KindCase{1, 8.5f}, KindCase{2, 8.5f}, KindCase{3, 8.5f}, KindCase{4, 9},
                                           KindCase{5, 9}, KindCase{6, 13}, KindCase{7, 9}, KindCase{8, 11.5f},
                                           KindCase{9, 13}, KindCase{10, 13}),
                         [](const auto& info) { return "Group" + std::to_string(info.param.kind); });

TEST_F(FairnessTest, AWallWithAHoleNarrowerThanTheFlyerIsFoundUnfair) {
    SceneObject& group = engine.createObject("Wall");
    group.setTag("Group1");
    group.setPosition({0, 8.5f, 0});
    group.add<RunDown>();
    for (float x : {-3.25f, 3.25f}) {  // a hole of 1.2 in the middle: less than 1.5 widths
        SceneObject& half = engine.createObject("Half", &group);
        half.setTag("Enemy");
        half.setLocalPosition({x, 0, 0});
        half.setLocalScale({5.3f, 0.6f, 1});
        half.add<BoxCollider>().setSize({1, 1});
    }
    CorridorCheck check;
    EXPECT_GE(pass(group, 1, check), 0);
}

}  // namespace
}  // namespace sy::test
