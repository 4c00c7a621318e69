// The mechanism levels come in chapters, each with a backdrop of its own over the skin's sky: a far
// and a mid silhouette layer. They are pictures only, so they can never change how a level plays,
// and they are drawn over the sky and behind every piece. Inside a chapter the backdrop stays; the
// next chapter brings another, and no chapter comes back to an earlier one's.
#include <cctype>
#include <map>
#include <set>

#include "MechanismsFixture.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/SpriteRenderer.h"

namespace sy::test {
namespace {

using ChapterLookTest = MechanismsTest;

int levelNumber(const std::string& name) {
    if (name.rfind("Level", 0) != 0 || name.size() < 6) return 0;
    for (size_t i = 5; i < name.size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(name[i]))) return 0;
    return std::stoi(name.substr(5));
}

TEST_F(ChapterLookTest, EachChapterKeepsItsOwnBackdropBehindThePieces) {
    std::vector<std::pair<int, std::string>> farLayers;  // level number, far layer's picture
    for (const std::string& name : builds.scenes()) {
        const int number = levelNumber(name);
        if (number < 21) continue;
        open(name);
        const SceneObject* background = engine.findByName("Background");
        ASSERT_TRUE(background && background->get<SpriteRenderer>()) << name;
        const int sky = background->get<SpriteRenderer>()->sortingOrder;

        // The lowest-drawn picture of anything that has a collider: every piece is over the layers.
        int lowestPiece = 1 << 30;
        for (Collider* c : engine.findAll<Collider>())
            for (const SceneObject* o = &c->object(); o; o = o->parent())
                if (const SpriteRenderer* r = o->get<SpriteRenderer>()) {
                    lowestPiece = std::min(lowestPiece, r->sortingOrder);
                    break;
                }

        for (const char* layerName : {"FarLayer", "MidLayer"}) {
            const SceneObject* layer = engine.findByName(layerName);
            ASSERT_TRUE(layer) << name << " has no " << layerName;
            const SpriteRenderer* r = layer->get<SpriteRenderer>();
            ASSERT_TRUE(r && r->sprite) << name << ": " << layerName << " shows no picture";
            std::vector<Collider*> colliders;
            layer->getAllInChildren(colliders, true);
            EXPECT_TRUE(colliders.empty()) << name << ": " << layerName << " has a collider";
            EXPECT_EQ(layer->get<RigidBody>(), nullptr) << name << ": " << layerName << " has a body";
            EXPECT_GT(r->sortingOrder, sky) << name << ": " << layerName << " is under the sky";
            EXPECT_LT(r->sortingOrder, lowestPiece) << name << ": " << layerName << " is over a piece";
        }
        farLayers.emplace_back(number, engine.findByName("FarLayer")->get<SpriteRenderer>()->sprite.id);
    }
    ASSERT_GE(farLayers.size(), 40u);

    // Each picture's levels form one unbroken run of level numbers.
    std::map<std::string, std::pair<int, int>> runs;  // picture -> first and last level
    std::set<std::string> seen;
    std::string previous;
    for (const auto& [number, sprite] : farLayers) {
        if (sprite != previous) {
            EXPECT_TRUE(seen.insert(sprite).second) << "Level" << number << " goes back to an earlier chapter's " << sprite;
            runs[sprite] = {number, number};
        }
        runs[sprite].second = number;
        previous = sprite;
    }
    // Chapters of about ten: six backdrops over Level21 to Level60, none of a single level.
    EXPECT_GE(runs.size(), 6u);
    for (const auto& [sprite, run] : runs) EXPECT_GE(run.second - run.first + 1, 5) << sprite;
}

}  // namespace
}  // namespace sy::test
