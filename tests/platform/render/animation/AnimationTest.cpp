/*
 * Steps an Engine by fixed amounts of time and checks what Animator, Animation and their clips do
 * to objects. Clips are built in code by small helpers or loaded from JSON, then played by name;
 * their tracks write positions, rotations, scales and colours, and their events call operations on
 * behaviours. The frame after a clip starts shows time 0, so a test needs one more frame than the
 * time it wants to reach. The expected values are linear interpolations between keys. Behaviour
 * types are registered before events or scenes refer to them by name.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/core/Assets.h"
#include "platform/core/Engine.h"
#include "platform/core/Reflect.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/animation/Animation.h"
#include "platform/render/animation/AnimationTypes.h"
#include "platform/render/animation/Animator.h"

namespace sy {
namespace {

// Bound by animation events: counts calls, keeps arguments, can switch its object off.
struct AnimProbe : Behaviour {
    int count = 0;
    std::vector<float> values;
    // Events find operations by these strings and not by the C++ names, so a string in an event
    // key has to match exactly, including the spelling "AnimtionOff".
    static void reflect(TypeBuilder<AnimProbe>& t) {
        t.op("Count", &AnimProbe::Count);
        t.op("Take", &AnimProbe::Take);
        t.op("AnimtionOff", &AnimProbe::AnimtionOff);
    }
    void Count() { ++count; }
    void Take(float v) { values.push_back(v); }
    // Runs from inside the player's own update, so the player has to cope with its object going
    // inactive in the middle of a frame.
    void AnimtionOff() { object().setActive(false); }
};

// The path is relative to the object that carries the player, and an empty path means that object
// itself.
AnimationTrack track(const std::string& path, AnimatedProperty p, std::vector<Keyframe> keys) {
    AnimationTrack t;
    t.path = path;
    t.property = p;
    t.keys = std::move(keys);
    return t;
}

AnimationClip clip(float length, bool loop, std::vector<AnimationTrack> tracks, std::vector<AnimationEventKey> events = {}) {
    AnimationClip c;
    c.length = length;
    c.loop = loop;
    c.tracks = std::move(tracks);
    c.events = std::move(events);
    // An empty string means the clip is valid. Checking here reports a badly built test clip
    // directly and not as a puzzling position later.
    EXPECT_EQ(c.validate(), "");
    return c;
}

// Target and type stay at their defaults, which sends the event to the animated object; a test
// that wants another receiver sets them afterwards.
AnimationEventKey event(float time, std::string op, float arg = 0) {
    AnimationEventKey e;
    e.time = time;
    e.op = std::move(op);
    e.floatParameter = arg;
    return e;
}

// x moves from 0 to 2 over one second (looping): "Walk"; y from 0 to 1: "idle".
AnimatorState state(const std::string& name, AnimationClip motion, float speed = 1, std::string next = {}) {
    AnimatorState s;
    s.name = name;
    s.motion = std::move(motion);
    s.speed = speed;
    // Left empty, a clip that does not loop stays on its end when it is over.
    s.next = std::move(next);
    return s;
}

struct AnimationTest : ::testing::Test {
    Engine engine;
    void SetUp() override {
        registerAnimationTypes();
        registerType<AnimProbe>("AnimProbe");
    }
    // Steps of 0.25 are exact in binary, so times add up without drift. Straight after a start, n
    // frames reach (n - 1) x dt, because the first one shows time 0.
    void frames(int n, float dt = 0.25f) {
        for (int i = 0; i < n; ++i) engine.frame(dt);
    }
};

AnimationClip walkX() {
    return clip(1, true, {track("", AnimatedProperty::Position, {{0, {0, 0}}, {1, {2, 0}}})});
}
AnimationClip bobY() {
    return clip(1, true, {track("", AnimatedProperty::Position, {{0, {0, 0}}, {1, {0, 1}}})});
}

TEST_F(AnimationTest, AnimatorPlaysStatesByNameIgnoresUnknownAndDoesNotRestartTheCurrent) {
    SceneObject& body = engine.createObject("Body");
    // Kept inactive while the states are filled in, so that enabling the Animator finds a first
    // state to start.
    body.setActive(false);
    Animator& anim = body.add<Animator>();
    anim.states = {state("idle", bobY()), state("Walk", walkX(), 2)};
    body.setActive(true);
    EXPECT_EQ(anim.currentState(), "idle");  // the first state starts when enabled

    frames(2);  // first frame shows time 0, second is 0.25 in
    EXPECT_NEAR(body.localPosition().y, 0.25f, 1e-5);

    anim.play("Walk");
    engine.frame(0.25f);  // time 0 of Walk
    engine.frame(0.25f);  // 0.25 s at speed 2: half way
    EXPECT_NEAR(body.localPosition().x, 1.0f, 1e-5);
    anim.play("Walk");  // asked again every frame, as walking code does: goes on
    // 0.5 plus 0.125 x 2 is 0.75 of the clip, and 0.75 x 2 = 1.5. A restart would have shown 0.
    engine.frame(0.125f);
    EXPECT_NEAR(body.localPosition().x, 1.5f, 1e-5);
    anim.play("Run");  // unknown: ignored
    EXPECT_EQ(anim.currentState(), "Walk");
    // Setting the speed of an unknown state is ignored too, and must not spill over to the current
    // one.
    anim.setStateSpeed("Run", 5);
    EXPECT_FLOAT_EQ(anim.stateSpeed("Walk"), 2);

    // A new speed affects the time still to come and not the place reached: 0.75 + 0.125 = 0.875,
    // which gives x = 1.75.
    anim.setStateSpeed("Walk", 1);
    engine.frame(0.125f);
    EXPECT_NEAR(body.localPosition().x, 1.75f, 1e-5);
    anim.replay("Walk");  // a deliberate restart
    engine.frame(0.25f);
    EXPECT_NEAR(body.localPosition().x, 0.0f, 1e-5);

    engine.clock().timeScale = 0;  // paused game: no motion
    frames(4);
    EXPECT_NEAR(body.localPosition().x, 0.0f, 1e-5);
}

TEST_F(AnimationTest, NonLoopingStateHoldsItsEndOrGoesOnToTheNextState) {
    SceneObject& o = engine.createObject("Tank");
    Animator& anim = o.add<Animator>();
    AnimationClip recoil = clip(0.5f, false, {track("", AnimatedProperty::Position, {{0, {-1, 0}}, {0.5f, {-3, 0}}})});
    anim.states = {state("idle", bobY()), state("Attack", recoil, 1, "idle"), state("Hold", recoil)};
    anim.play("Attack");
    // The second frame is 0.25 s into a clip of 0.5 s, half way from -1 to -3.
    frames(2);
    EXPECT_TRUE(anim.isPlaying());
    EXPECT_NEAR(o.localPosition().x, -2.0f, 1e-5);
    // Time would come to 0.75, past the end at 0.5, so the change to "idle" happens within this
    // frame.
    engine.frame(0.5f);
    EXPECT_EQ(anim.currentState(), "idle");

    anim.play("Hold");
    // Reaches 0.75 s, beyond the end. With no next state the name stays current while isPlaying()
    // turns false, so the two answer different questions.
    frames(4);
    EXPECT_EQ(anim.currentState(), "Hold");
    EXPECT_FALSE(anim.isPlaying());
    EXPECT_NEAR(o.localPosition().x, -3.0f, 1e-5);
    // Animation differs here: its play() starts a finished clip again, whereas an Animator needs
    // replay() for that.
    anim.play("Hold");  // still the current state: stays at its end
    engine.frame(0.25f);
    EXPECT_NEAR(o.localPosition().x, -3.0f, 1e-5);
}

TEST_F(AnimationTest, TracksInterpolateEveryPropertyOnChildrenToo) {
    SceneObject& root = engine.createObject("Root");
    SceneObject& arm = engine.createObject("Arm", &root);
    SceneObject& hand = engine.createObject("Hand", &arm);
    // The z of 4 is there to show that a position key with two values leaves depth untouched.
    hand.setLocalPosition({0, 0, 4});
    auto& sprite = hand.add<SpriteRenderer>();
    Animation& player = root.add<Animation>();
    AnimationEntry e;
    e.name = "wave";
    // Paths go down through child names separated by slashes. The last track names a child that
    // does not exist, and it must not keep the others from playing.
    e.motion = clip(2, false,
                    {track("Arm", AnimatedProperty::Rotation, {{0, {0}}, {1, {10}}, {2, {30}}}),
                     track("Arm/Hand", AnimatedProperty::Position, {{0.5f, {1, 1}}, {1.5f, {3, 5}}}),
                     track("Arm/Hand", AnimatedProperty::Scale, {{0, {1}}, {2, {3}}}),
                     track("Arm/Hand", AnimatedProperty::Color, {{0, {1, 1, 1, 1}}, {2, {0, 0.5f, 1, 0}}}),
                     track("Arm/Missing", AnimatedProperty::Scale, {{0, {9}}})});
    player.clips.push_back(e);
    player.play("wave");
    engine.frame(0.25f);  // time 0: before the position keys, the first one holds
    EXPECT_NEAR(hand.localPosition().x, 1, 1e-5);
    EXPECT_NEAR(hand.localPosition().z, 4, 1e-5);  // a 2-value position keeps z
    engine.frame(1.5f);   // time 1.5
    // Time 1.5 is half way between the keys 10 at 1 and 30 at 2.
    EXPECT_NEAR(arm.localEulerAngles().z, 20, 1e-4);
    EXPECT_NEAR(hand.localPosition().x, 3, 1e-5);
    EXPECT_NEAR(hand.localPosition().y, 5, 1e-5);
    // A single scale value applies to y as well as x: three quarters of the way from 1 to 3 is
    // 2.5.
    EXPECT_NEAR(hand.localScale().y, 2.5f, 1e-5);
    // The same three quarters take green from 1 towards 0.5, giving 0.625, and alpha from 1
    // towards 0, giving 0.25.
    EXPECT_NEAR(sprite.color.g, 0.625f, 1e-5);
    EXPECT_NEAR(sprite.color.a, 0.25f, 1e-5);
    engine.frame(1.0f);   // past the end: clamped to the last keys, and stopped
    EXPECT_NEAR(arm.localEulerAngles().z, 30, 1e-4);
    EXPECT_FALSE(player.isPlaying());
}

TEST_F(AnimationTest, PlayerRestartsOnlyWhenNotPlayingAndHasPerClipSpeeds) {
    SceneObject& face = engine.createObject("Face");
    face.setActive(false);
    Animation& player = face.add<Animation>();
    for (const char* name : {"start_game_effect", "game_over_effect"}) {
        AnimationEntry e;
        e.name = name;
        e.motion = clip(1, false, {track("", AnimatedProperty::Position, {{0, {0, 0}}, {1, {4, 0}}})});
        player.clips.push_back(e);
    }
    // Has to be set before the object is activated, since that is the moment the named clip starts
    // by itself.
    player.clip = "start_game_effect";
    face.setActive(true);  // plays automatically
    EXPECT_TRUE(player.isPlaying("start_game_effect"));
    frames(3);  // 0.5 in
    EXPECT_TRUE(player.play("start_game_effect"));  // playing: goes on
    engine.frame(0.25f);
    // 0.75 s into a move of 4 units is 3; had play() restarted the clip, this would be 0.
    EXPECT_NEAR(face.localPosition().x, 3, 1e-5);
    // An unknown name returns false and leaves the running clip alone, which then ends in the next
    // frame at 1.25 s.
    EXPECT_FALSE(player.play("no_such_clip"));
    engine.frame(0.5f);
    EXPECT_FALSE(player.isPlaying());
    player.play("start_game_effect");  // over: starts again
    engine.frame(0.25f);
    EXPECT_NEAR(face.localPosition().x, 0, 1e-5);

    player.setAllSpeeds(0.5f);
    player.play("game_over_effect");
    engine.frame(0.25f);
    engine.frame(1.0f);  // half speed: 0.5 s of clip
    EXPECT_NEAR(face.localPosition().x, 2, 1e-5);
    // The speed also reached the clip that is not the current one.
    EXPECT_FLOAT_EQ(player.speed("start_game_effect"), 0.5f);
    player.stop();
    EXPECT_FALSE(player.isPlaying());
}

TEST_F(AnimationTest, EventsCallBoundOperationsWhenTheirTimeIsPassed) {
    SceneObject& fx = engine.createObject("Effect");
    SceneObject& child = engine.createObject("Spark", &fx);
    AnimProbe& own = fx.add<AnimProbe>();
    AnimProbe& childProbe = child.add<AnimProbe>();
    AnimProbe& other = engine.createObject("Elsewhere").add<AnimProbe>();

    AnimationEventKey atStart = event(0, "Count");
    AnimationEventKey toChild = event(0.3f, "Take", 7.5f);
    // A target is a path below the animated object, and the type picks which behaviour there
    // receives the call.
    toChild.target = "Spark";
    toChild.type = "AnimProbe";
    AnimationEventKey viaList;
    viaList.time = 0.6f;
    // A call list is bound to a component directly, so it can reach an object outside the animated
    // hierarchy.
    viaList.calls.add(other, "Count");
    Animator& anim = fx.add<Animator>();
    anim.states = {state("loop", clip(1, true, {}, {atStart, toChild, viaList}))};
    anim.play("loop");  // already current from onEnable: not restarted

    engine.frame(0.25f);  // time 0
    EXPECT_EQ(own.count, 1);
    EXPECT_EQ(childProbe.count, 0);  // events go to the target object only
    // Time 0.25, still short of the event at 0.3.
    engine.frame(0.25f);
    EXPECT_TRUE(childProbe.values.empty());
    engine.frame(0.25f);  // 0.5: passed 0.3
    EXPECT_EQ(childProbe.values, (std::vector<float>{7.5f}));
    EXPECT_EQ(other.count, 0);
    frames(6);  // to 2.0: passes 0.6 twice and wraps once (2.0 ends the second pass)
    EXPECT_EQ(other.count, 2);
    // Fired at time 0 and at the wrap to 1.0. Landing exactly on 2.0 does not yet count as the
    // start of the third pass, so that event comes with the next frame.
    EXPECT_EQ(own.count, 2);
    engine.frame(0.25f);
    EXPECT_EQ(own.count, 3);
    // Taken at 0.3 and 1.3; time is now 2.25, just before the third.
    EXPECT_EQ(childProbe.values.size(), 2u);

    // AnimtionOff at the end of a one-shot: the object switches itself off in that frame.
    SceneObject& blast = engine.createObject("Blast");
    blast.add<AnimProbe>();
    Animation& player = blast.add<Animation>();
    AnimationEntry e;
    e.name = "boom";
    // A clip may hold events and no tracks. Its event sits exactly on the end, which a one-shot
    // must still fire before it stops.
    e.motion = clip(0.5f, false, {}, {event(0.5f, "AnimtionOff")});
    player.clips.push_back(e);
    player.play("boom");
    frames(2);
    EXPECT_TRUE(blast.activeSelf());
    engine.frame(0.25f);
    EXPECT_FALSE(blast.activeSelf());
}

TEST(AnimationAssets, EveryShippedAnimationLoads) {
    registerAnimationTypes();
    Assets assets(STICKYARD_SOURCE_ASSETS);
    registerAnimationAssets(assets);
    const auto root = std::filesystem::path(STICKYARD_SOURCE_ASSETS) / "animations";
    int count = 0;
    for (auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (entry.path().extension() != ".json") continue;
        const std::string id = std::filesystem::relative(entry.path(), root).replace_extension().string();
        std::string error;
        auto clip = assets.get<AnimationClip>(id, error);
        // ASSERT is needed because the next line dereferences the clip.
        ASSERT_TRUE(clip) << error;
        EXPECT_GT(clip->length, 0) << id;
        ++count;
    }
    EXPECT_GE(count, 4);
}

TEST(AnimationAssets, ClipFilesLoadAndBadOnesNameTheFileAndTheFault) {
    registerAnimationTypes();
    // The process id keeps test runs that happen at the same time out of each other's folder.
    const auto dir = std::filesystem::temp_directory_path() / ("sy-anim-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "animations");
    // Gives no length, so the clip has to take it from its last key or event, 0.4. The two scale
    // keys also mix the one-value and two-value forms.
    std::ofstream(dir / "animations" / "pulse.json") << R"({"loop": true, "tracks": [
        {"path": "", "property": "Scale", "keys": [{"time": 0, "value": [1]}, {"time": 0.4, "value": [1.2, 1.2]}]}],
        "events": [{"time": 0.4, "op": "Count"}]})";
    // The id doubles as the file name, so the message can be checked for the right file as well as
    // for the fault.
    struct Bad {
        const char* id;
        const char* json;
        const char* fault;
    } bad[] = {
        {"order", R"({"tracks": [{"property": "Position", "keys": [{"time": 1, "value": [0, 0]}, {"time": 0.5, "value": [1, 1]}]}]})",
         "/tracks/0/keys/1/time: keys must be in increasing time"},
        {"size", R"({"tracks": [{"property": "Color", "keys": [{"time": 0, "value": [1, 1]}]}]})",
         "/tracks/0/keys/0/value: expected [r, g, b] or [r, g, b, a]"},
        {"prop", R"({"tracks": [{"property": "Wobble", "keys": []}]})", "/tracks/0/property: unknown value \"Wobble\""},
        {"type", R"({"events": [{"time": 0, "type": "Nope", "op": "Count"}]})", "/events/0/type: unknown behaviour type"},
        {"short", R"({"length": 0.1, "events": [{"time": 0.5, "op": "Count"}]})", "/length: shorter"},
    };
    for (auto& b : bad) std::ofstream(dir / "animations" / (std::string(b.id) + ".json")) << b.json;

    Assets assets(dir);
    registerAnimationAssets(assets);
    std::string error;
    auto pulse = assets.get<AnimationClip>("pulse", error);
    ASSERT_TRUE(pulse) << error;
    EXPECT_FLOAT_EQ(pulse->length, 0.4f);
    EXPECT_TRUE(pulse->loop);
    for (auto& b : bad) {
        // Cleared so that a message from the previous file cannot satisfy the checks below.
        error.clear();
        EXPECT_FALSE(assets.get<AnimationClip>(b.id, error)) << b.id;
        EXPECT_NE(error.find(std::string(b.id) + ".json"), std::string::npos) << error;
        EXPECT_NE(error.find(b.fault), std::string::npos) << error;
    }
    error.clear();
    EXPECT_FALSE(assets.get<AnimationClip>("absent", error));
    EXPECT_NE(error.find("absent.json"), std::string::npos) << error;

    // A scene names clips by asset or writes them inline in the states.
    registerType<AnimProbe>("AnimProbe");
    std::filesystem::create_directories(dir / "scenes");
    std::ofstream(dir / "scenes" / "Anim.json") << R"({"objects": [{"name": "Tank",
        "components": [{"type": "AnimProbe"}, {"type": "Animator", "defaultState": "idle", "states": [
          {"name": "pulse", "clip": {"animation": "pulse"}, "speed": 2},
          {"name": "idle", "motion": {"loop": true, "tracks": [{"property": "Rotation",
             "keys": [{"time": 0, "value": [0]}, {"time": 1, "value": [90]}]}]}}]}]}]})";
    auto scene = assets.buildScene("Anim", 0, error);
    ASSERT_TRUE(scene) << error;
    Engine engine;
    engine.replaceScene(std::move(scene));
    SceneObject* tank = engine.findByName("Tank");
    Animator* anim = tank->get<Animator>();
    // "idle" is second in the list, so defaultState takes precedence over the first-state rule.
    EXPECT_EQ(anim->currentState(), "idle");
    engine.frame(0.5f);
    engine.frame(0.5f);
    // The inline clip gives no length either; its last key makes it 1 s, and half of 90 degrees is
    // 45.
    EXPECT_NEAR(tank->localEulerAngles().z, 45, 1e-3);
    anim->play("pulse");
    engine.frame(0.1f);
    engine.frame(0.1f);  // speed 2: 0.2 s of a 0.4 s clip, half way from 1 to 1.2
    EXPECT_NEAR(tank->localScale().x, 1.1f, 1e-4);
    engine.frame(0.1f);  // reaches 0.4: the event fires
    EXPECT_EQ(tank->get<AnimProbe>()->count, 1);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace sy
