// Machines with health points: sparks per contact point, the health bar, the pieces shed at the
// marks 80, 60 and 40, the blast below 20 and the bar of a machine whose full health is 0.
#include <cmath>

#include "ragdoll/PhysicsFixture.h"
#include "ragdoll/StandInHubs.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/physics/Contact.h"
#include "platform/ui/UiImage.h"
#include "ragdoll/Damage.h"
#include "ragdoll/health/Health.h"
#include "ragdoll/health/SoundControol.h"

using namespace sy;

namespace {

struct Machines : test::PhysicsTest {
    test::StandInSandboxHub* hub = nullptr;
    SceneObject* sparks = nullptr;
    SceneObject* blastFx = nullptr;

    void SetUp() override {
        PhysicsTest::SetUp();
        sparks = &engine.createObject("SparksFx");
        blastFx = &engine.createObject("BlastFx");
        hub = &engine.createObject("Hub").add<test::StandInSandboxHub>();
        hub->sparks.reset(sparks);
        hub->blast.reset(blastFx);
    }

    int clonesOf(const std::string& name) const {
        int n = 0;
        engine.visitLive([&](SceneObject& o) { n += o.name() == name + "(Clone)" ? 1 : 0; }, true);
        return n;
    }

    // A machine with a health bar (children 0 and 1) and `pieces` loose pieces.
    Health& machine(float total, int pieces, bool blast = true) {
        SceneObject& m = dormant("Machine");
        engine.createObject("Body", &m);
        SceneObject& canvas = engine.createObject("Canvas", &m);
        lastBar = &engine.createObject("Health", &canvas).add<UiImage>();
        for (int i = 0; i < pieces; ++i) engine.createObject("Piece", &m).setPosition({float(i), 3, 0});
        auto& h = m.add<Health>();
        h.TotalHealth = total;
        h.isBlast = blast;
        m.setActive(true);
        frames(1, 0.02f);
        return h;
    }

    SceneObject& hitter(int damage) {
        SceneObject& o = engine.createObject("Car");
        o.setTag("Enemy");
        if (damage >= 0) o.add<Damage>().DamgeValue = damage;
        return o;
    }
    static Contact contact(SceneObject& other, int points = 1) {
        Contact c;
        c.object = &other;
        for (int i = 0; i < points; ++i) c.points.push_back({0, float(i)});
        return c;
    }
    static int loosePieces(const Health& h) { return int(h.object().childCount()) - 2; }
    // The last machine's bar, held here rather than read through HealthBar: a machine that blew
    // up is on its way out (handles to it read empty), but its bar is there to read until the
    // frame ends.
    UiImage* lastBar = nullptr;
    float bar(const Health&) const { return lastBar->fillAmount; }
};

TEST_F(Machines, TenPointHitsShedAtTheMarksAndBlowUpBelowTwenty) {
    Health& h = machine(100, 16);  // exactly what the nine hits shed
    ASSERT_TRUE(h.HealthBar);
    SceneObject& car = hitter(10);
    // Pieces shed by each hit from the 1st to the 9th.
    const int shed[] = {0, 1, 1, 1, 2, 2, 3, 3, 3};
    for (int hit = 0; hit < 9; ++hit) {
        SCOPED_TRACE(hit + 1);
        const int before = loosePieces(h);
        h.onContactBegin(contact(car));
        EXPECT_EQ(before - loosePieces(h), shed[hit]);
        EXPECT_NEAR(bar(h), 1 - 0.1f * (hit + 1), 1e-5f);
        EXPECT_EQ(h.object().activeSelf(), hit < 8);
    }
    EXPECT_EQ(clonesOf("BlastFx"), 1);
    EXPECT_EQ(clonesOf("SparksFx"), 9);
}

TEST_F(Machines, FindingTheBarWritesDoneAsADiagnosticNotAnError) {
    std::vector<std::pair<LogLevel, std::string>> lines;
    log::setSink([&](LogLevel level, std::string_view line) { lines.emplace_back(level, line); });
    const int errorsBefore = log::errorCount();
    machine(100, 0);
    EXPECT_EQ(lines, (std::vector<std::pair<LogLevel, std::string>>{{LogLevel::Diagnostic, "Done"}}));
    lines.clear();
    SceneObject& bare = dormant("BareMachine");  // no "Canvas" child: no bar, no line
    bare.add<Health>().TotalHealth = 50;
    bare.setActive(true);
    frames(1, 0.02f);
    log::setSink(nullptr);
    EXPECT_TRUE(lines.empty());
    EXPECT_EQ(log::errorCount(), errorsBefore);
}

TEST_F(Machines, OneHeavyHitShedsThreeAndBlowsUp) {
    Health& h = machine(100, 5);
    h.onContactBegin(contact(hitter(90), 2));
    EXPECT_EQ(loosePieces(h), 2);
    EXPECT_FALSE(h.object().activeSelf());
    EXPECT_EQ(clonesOf("SparksFx"), 2);
    EXPECT_EQ(clonesOf("BlastFx"), 1);
    // Off at once, and gone (not left switched off) once the frame ends; the shed pieces stay.
    Ref<SceneObject> machineLeft(&h.object());
    frames(1, 0.02f);
    EXPECT_FALSE(machineLeft);
    int pieces = 0;
    engine.visitLive([&](SceneObject& o) { pieces += o.name() == "Piece"; }, true);
    EXPECT_EQ(pieces, 3);
}

TEST_F(Machines, MarksAreAbsolutePoints) {
    Health& h = machine(500, 5);
    SceneObject& car = hitter(100);
    for (float expected : {0.8f, 0.6f, 0.4f, 0.2f}) {
        h.onContactBegin(contact(car));
        EXPECT_NEAR(bar(h), expected, 1e-5f);
        EXPECT_EQ(loosePieces(h), 5);
    }
    h.onContactBegin(contact(car));  // health 0
    EXPECT_EQ(loosePieces(h), 2);
    EXPECT_FALSE(h.object().activeSelf());
}

TEST_F(Machines, ShedPieceFallsFreeWhereItWas) {
    Health& h = machine(100, 1);
    h.onContactBegin(contact(hitter(20)));  // health 80: one piece
    EXPECT_EQ(loosePieces(h), 0);
    SceneObject* piece = engine.findByName("Piece");
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(piece->parent(), nullptr);
    EXPECT_FLOAT_EQ(piece->position().y, 3);
    ASSERT_NE(piece->get<RigidBody>(), nullptr);
    frames(10, 0.02f);
    EXPECT_LT(piece->position().y, 3);
    EXPECT_GT(piece->position().x, 0);  // the (5, 5) push
}

TEST_F(Machines, WithoutBlastItVanishesAndWithoutDamageItOnlySparks) {
    Health& h = machine(100, 0, false);
    h.onContactBegin(contact(hitter(-1), 3));
    EXPECT_EQ(h.HealthPoin, 100);
    EXPECT_EQ(clonesOf("SparksFx"), 3);
    h.onContactBegin(contact(hitter(95)));
    EXPECT_FALSE(h.object().activeSelf());
    EXPECT_EQ(clonesOf("BlastFx"), 0);
}

TEST_F(Machines, ZeroTotalHealthLeavesAFiniteEmptyBar) {
    Health& h = machine(0, 3);
    h.onContactBegin(contact(hitter(10)));
    EXPECT_FALSE(std::isnan(bar(h)));
    EXPECT_EQ(bar(h), 0.0f);
}

TEST_F(Machines, CrashSoundPlaysOnlyWhenAPieceIsShed) {
    SceneObject& sound = dormant("Sound");
    sound.add<AudioSource>();
    auto& crash = sound.add<SoundControol>();
    auto clip = std::make_shared<AudioClip>();
    clip->samples.assign(44100, 0.0f);
    crash.CarCrash = AssetRef<AudioClip>{"crash", clip};
    sound.setActive(true);
    Health& bare = machine(100, 0);
    bare.onContactBegin(contact(hitter(30)));  // past a mark, but nothing left to shed
    ASSERT_TRUE(crash.audioSource);
    EXPECT_FALSE(crash.audioSource->isPlaying());
    Health& h = machine(100, 2);
    h.onContactBegin(contact(hitter(20)));
    EXPECT_TRUE(crash.audioSource->isPlaying());
    EXPECT_EQ(crash.audioSource->clip.id, "crash");
}

}  // namespace
