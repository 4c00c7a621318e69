/*
 * Checks a slide show that steps through a list of sprites on one image, each starting
 * transparent, driven by a routine. The holder is built switched off; a test fills the list with
 * slides() and only then switches it on, which sets the show going. From there the tests step
 * frames and watch the sprite's id, the image's alpha and the number of running routines, which
 * must not grow past one.
 */
#include <gtest/gtest.h>

#include "shell/UiFixture.h"
#include "platform/render/Sprite.h"
#include "platform/ui/UiImage.h"
#include "shell/display/ScreenSaver.h"

using namespace sy;

namespace {

// The pointers are borrowed from the engine's scene and dangle once tear-down resets the engine.
struct FaderTest : test::UiFixture {
    ScreenSaver* fader = nullptr;
    UiImage* image = nullptr;
    SceneObject* holder = nullptr;

    void SetUp() override {
        UiFixture::SetUp();
        SceneObject& canvas = engine->createObject("Canvas");
        canvas.add<Canvas>();
        holder = &engine->createObject("Slides", &canvas);
        holder->setActive(false);
        holder->add<UiRect>();
        image = &holder->add<UiImage>();
        fader = &holder->add<ScreenSaver>();
    }
    // Adds n tiny sprites with the ids slide0, slide1 and so on, which shown() reports. Call it
    // before the holder is switched on.
    void slides(int n) {
        for (int i = 0; i < n; ++i) {
            Image pic(2, 2);
            auto s = Sprite::fromImage("slide" + std::to_string(i), pic);
            fader->ImagesShow.push_back({s->id, s});
        }
    }
    std::string shown() const { return image->sprite.id; }
};

TEST_F(FaderTest, SlidesFollowInOrderTwoSecondsEachStartingTransparent) {
    slides(3);
    holder->setActive(true);
    constexpr float dt = 0.02f;
    std::vector<std::pair<std::string, double>> starts;  // slide and the game time it appeared
    // 700 frames of 0.02 s are 14 s. A slide takes at most 2.04 s, so the sixth has appeared by
    // about 10.2 s.
    for (int i = 0; i < 700; ++i) {
        engine->frame(dt);
        if (starts.empty() || starts.back().first != shown()) {
            starts.emplace_back(shown(), engine->clock().time);
            EXPECT_EQ(image->color.a, 0.0f) << "a slide starts from full transparency";
        }
    }
    ASSERT_GE(starts.size(), 6u);
    const std::vector<std::string> order = {"slide0", "slide1", "slide2", "slide0", "slide1", "slide2"};
    for (size_t i = 0; i < order.size(); ++i) EXPECT_EQ(starts[i].first, order[i]) << i;
    // Each slide holds two seconds (progress 0.5 per second) and the next begins one frame later;
    // the float sum of 100 steps of 0.01 may fall just short of 1 and take one frame more.
    for (size_t i = 1; i < starts.size(); ++i) {
        const double held = starts[i].second - starts[i - 1].second;
        EXPECT_GE(held, 2.0 + dt - 1e-4);
        EXPECT_LE(held, 2.0 + 2 * dt + 1e-4);
    }
    // After going round the list the show still runs in a single routine; a new slide does not
    // stack another on top.
    EXPECT_EQ(fader->runningRoutines(), 1);
}

TEST_F(FaderTest, OneSlideIsOpaqueFromItsSecondFrame) {
    slides(1);
    holder->setActive(true);
    engine->frame(0.02f);
    EXPECT_EQ(image->color.a, 0.0f);
    engine->frame(0.02f);
    // Full alpha comes at once: at 0.5 per second, progress would be only 0.01 after one frame of
    // 0.02 s.
    EXPECT_EQ(image->color.a, 1.0f);
    // Long enough for the slide's turn to end, so the only slide has to follow itself.
    run(2.1, 0.02f);
    EXPECT_EQ(shown(), "slide0");
}

TEST_F(FaderTest, RunsOneRoutineWhileTimeStandsStill) {
    slides(3);
    holder->setActive(true);
    engine->clock().timeScale = 0;
    // Frames are counted here because run() waits for game time, which stands still, and would
    // never return. A routine started anew in each frame would show up as a count of 50.
    for (int i = 0; i < 50; ++i) engine->frame(0.02f);
    EXPECT_EQ(fader->runningRoutines(), 1);
    EXPECT_EQ(shown(), "slide0") << "the slide stays while time stands still";
    engine->clock().timeScale = 1;
    // 2.1 s is more than one slide's longest hold of 2.04 s and less than two, so exactly one
    // change is due.
    run(2.1, 0.02f);
    EXPECT_EQ(shown(), "slide1");
}

TEST_F(FaderTest, SwitchedOffMidSlideItResumesWhenSwitchedOn) {
    slides(3);
    holder->setActive(true);
    // The first slide ends by about 2.04 s and the second lasts beyond 4 s, so 2.5 s falls inside
    // slide1.
    run(2.5, 0.02f);
    ASSERT_EQ(shown(), "slide1");
    holder->setActive(false);
    frames(10);
    holder->setActive(true);
    frames(2);
    EXPECT_EQ(shown(), "slide1") << "the interrupted slide shows again";
    EXPECT_GT(fader->_progress, 0.0f);
    // Longer than a whole slide, so slide2 is due whether or not the interrupted one kept its
    // progress.
    run(2.1, 0.02f);
    EXPECT_EQ(shown(), "slide2");

    // Disabling only the behaviour must not leave a routine running unseen, either.
    fader->setEnabled(false);
    // The object stays active here. The routine has to end with the behaviour and come back once,
    // not twice.
    frames(3);
    EXPECT_EQ(fader->runningRoutines(), 0);
    fader->setEnabled(true);
    frames(3);
    EXPECT_EQ(fader->runningRoutines(), 1);
}

TEST_F(FaderTest, AnEmptyListShowsNothing) {
    holder->setActive(true);
    frames(20);
    EXPECT_EQ(fader->runningRoutines(), 0);
    EXPECT_TRUE(shown().empty());
}

}  // namespace
