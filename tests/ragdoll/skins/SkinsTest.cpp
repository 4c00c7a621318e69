/*
 * Checks how bodies and clothing pick their sprites at run time. The fixture builds skins whose
 * sprite ids come from a tag, and bodies whose parts all start on one template sprite, so an id
 * read back tells which skin, if any, reached a part. Objects are built dormant, filled in and
 * then activated, so their behaviours start with complete data. The tests put a skin table in the
 * scene, ask a body for an index and compare ids; the clothing tests run a frame and look at what
 * each piece ended up with.
 */
#include <string>
#include <vector>

#include "ragdoll/RagdollFixture.h"
#include "platform/core/Log.h"
#include "platform/render/SpriteRenderer.h"
#include "ragdoll/skins/Cloths.h"
#include "ragdoll/skins/NormalCharactor.h"
#include "ragdoll/skins/ReggdolFreetoPlay.h"
#include "shell/ItemChange.h"

using namespace sy;

namespace {

struct Skins : test::RagdollTest {
    // The id joins the tag and the slot, so the head of skin s2 reads s2/head and a part filled
    // from the wrong slot shows up as well as one from the wrong skin.
    static Skin skin(const std::string& tag) {
        Skin s;
        s.Head = sprite(tag + "/head");
        s.Chest = sprite(tag + "/chest");
        s.Stomch = sprite(tag + "/stomch");
        s.Hips = sprite(tag + "/hips");
        s.Leg = sprite(tag + "/leg");
        s.Foot = sprite(tag + "/foot");
        s.Hand = sprite(tag + "/hand");
        s.Elbow = sprite(tag + "/elbow");
        s.Text = tag;
        return s;
    }

    // A body of twelve parts, each with a sprite renderer showing the template's sprite.
    ReggdolFreetoPlay& body() {
        SceneObject& root = dormant("Ragdoll");
        auto& r = root.add<ReggdolFreetoPlay>();
        // parts() hands out the addresses of the body's own members, so resetting through them
        // wires the body itself.
        for (Ref<SpriteRenderer>* part : parts(r)) {
            SceneObject& p = engine.createObject("Part", &root);
            auto& sr = p.add<SpriteRenderer>();
            sr.sprite = sprite("template");
            part->reset(&sr);
        }
        root.setActive(true);
        return r;
    }

    static std::vector<Ref<SpriteRenderer>*> parts(BodySprites& b) {
        return {&b.Head, &b.Chest, &b.Stomch, &b.Hips, &b.Leg, &b.Foot,
                &b.Hand, &b.Elbow, &b.Hand1, &b.Elbow1, &b.Leg1, &b.Foot1};
    }

    static std::string id(const Ref<SpriteRenderer>& r) { return r->sprite.id; }

    ItemChange& carrier(int skins) {
        SceneObject& o = dormant("Carrier");
        auto& c = o.add<ItemChange>();
        // Tags follow the table order, s0 first, so an id names the index it was taken from.
        for (int i = 0; i < skins; ++i) c.EnemySkins.push_back(skin("s" + std::to_string(i)));
        o.setActive(true);
        return c;
    }
};

TEST_F(Skins, ChangeSkinAppliesTheMappingAndLogsTheIndex) {
    carrier(5);
    ReggdolFreetoPlay& r = body();
    std::vector<std::string> lines;
    log::setSink([&](LogLevel, std::string_view l) { lines.emplace_back(l); });
    r.ChangeSkin(2);
    // The sink writes to a local vector, so it has to come off before the test returns.
    log::setSink(nullptr);

    EXPECT_NE(std::find(lines.begin(), lines.end(), "ChangeSkin = 2"), lines.end());
    EXPECT_EQ(id(r.Head), "s2/head");
    EXPECT_EQ(id(r.Chest), "s2/chest");
    EXPECT_EQ(id(r.Stomch), "s2/stomch");
    EXPECT_EQ(id(r.Hips), "s2/hips");
    // Both arms and both legs take the same sprites.
    EXPECT_EQ(id(r.Leg), "s2/leg");
    EXPECT_EQ(id(r.Leg1), "s2/leg");
    EXPECT_EQ(id(r.Foot), "s2/foot");
    EXPECT_EQ(id(r.Foot1), "s2/foot");
    EXPECT_EQ(id(r.Hand), "s2/hand");
    EXPECT_EQ(id(r.Hand1), "s2/hand");
    EXPECT_EQ(id(r.Elbow), "s2/elbow");
    EXPECT_EQ(id(r.Elbow1), "s2/elbow");
    ASSERT_NE(r.EnemySkins(), nullptr);
    EXPECT_EQ(r.EnemySkins(), &ItemChange::Instance->EnemySkins);  // shared, not copied
}

TEST_F(Skins, BadIndexOrNoCarrierKeepsTheTemplate) {
    ReggdolFreetoPlay& r = body();
    r.ChangeSkin(0);  // no carrier yet
    carrier(2);
    // Two skins have the indices 0 and 1, so 2 is the first one past the end.
    r.ChangeSkin(2);
    r.ChangeSkin(-1);
    r.ChangeNormal(0);  // no NormalCharactor in the scene
    for (auto* p : parts(r)) EXPECT_EQ(id(*p), "template");
}

TEST_F(Skins, ChangeNormalUsesTheScenesTable) {
    SceneObject& o = engine.createObject("Normals");
    auto& n = o.add<NormalCharactor>();
    n.NormalRegdool = {skin("n0"), skin("n1")};
    ReggdolFreetoPlay& r = body();
    r.ChangeNormal(1);
    EXPECT_EQ(id(r.Head), "n1/head");
    EXPECT_EQ(id(r.Hand1), "n1/hand");
    EXPECT_EQ(id(r.Foot1), "n1/foot");
}

TEST_F(Skins, ClothingShowsOnAboutSixInTenBodiesInEveryLook) {
    // For a share of 0.6 the standard deviation over 2000 draws is about 0.011, so the tolerance
    // of 0.04 spans more than three of them and a chance failure is rare.
    const int bodies = 2000;
    std::vector<SceneObject*> cloths;
    for (int i = 0; i < bodies; ++i) {
        SceneObject& o = dormant("Hat");
        o.add<SpriteRenderer>().sprite = sprite("template");
        o.add<Cloths>().ClothsSprites = {sprite("cap"), sprite("top"), sprite("band")};
        o.setActive(true);
        cloths.push_back(&o);
    }
    frames(1);
    int shown = 0;
    std::map<std::string, int> looks;
    for (SceneObject* o : cloths) {
        shown += o->activeSelf() ? 1 : 0;
        ++looks[o->get<SpriteRenderer>()->sprite.id];
    }
    EXPECT_NEAR(shown / double(bodies), 0.6, 0.04);
    EXPECT_EQ(looks.count("template"), 0u);  // hidden ones get a look too
    for (const char* look : {"cap", "top", "band"}) EXPECT_NEAR(looks[look] / double(bodies), 1 / 3.0, 0.05);
}

TEST_F(Skins, ClothingWithoutLooksKeepsItsSprite) {
    // ClothsSprites stays empty, so there is no look to choose and the renderer must keep what it
    // had.
    SceneObject& o = dormant("Hat");
    o.add<SpriteRenderer>().sprite = sprite("template");
    o.add<Cloths>();
    o.setActive(true);
    frames(1);
    EXPECT_EQ(o.get<SpriteRenderer>()->sprite.id, "template");
}

}  // namespace
