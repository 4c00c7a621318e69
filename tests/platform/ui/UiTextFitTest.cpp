// A label that shrinks its text to fit its rectangle, and one that does not.
#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "platform/render/GlyphAtlas.h"
#include "platform/ui/UiText.h"

using namespace sy;

namespace {

std::unique_ptr<UiText> label(const char* text, float size, bool shrink, bool wrap, float minSize = 14) {
    auto t = std::make_unique<UiText>();
    t->text = text;
    t->font = UiFont::SansBold;
    t->fontSize = size;
    t->shrinkToFit = shrink;
    t->wrap = wrap;
    t->minFontSize = minSize;
    return t;
}

bool inside(Vec2 block, Vec2 rect) { return block.x <= rect.x + 0.01f && block.y <= rect.y + 0.01f; }

TEST(UiTextFit, ShrinksOnlyWhenAskedAndAsLittleAsItMust) {
    ASSERT_TRUE(GlyphAtlas::instance().fontsAvailable());
    struct Case {
        const char* text;
        bool shrink, wrap;
        Vec2 rect;
        float ppu;  // pixels per canvas unit
    };
    for (const Case c : {Case{"SETTINGS", false, false, {100, 72}, 1.28f}, Case{"SETTINGS", true, false, {100, 72}, 1.28f},
                         Case{"SETTINGS", true, false, {400, 72}, 1.0f}, Case{"MORE GAMES", true, true, {100, 64}, 1.5f},
                         Case{"MORE GAMES", true, true, {100, 40}, 1.0f}, Case{"SETTINGS", true, false, {100, 20}, 2.0f}}) {
        SCOPED_TRACE(testing::Message() << c.text << " in " << c.rect.x << " x " << c.rect.y << (c.shrink ? " shrinking" : ""));
        const auto t = label(c.text, 26, c.shrink, c.wrap);
        const float size = t->shownFontSize(c.rect, c.ppu);
        const Vec2 block = t->shownBlockSize(c.rect, c.ppu);
        const Vec2 full = label(c.text, 26, false, c.wrap)->shownBlockSize(c.rect, c.ppu);
        if (!c.shrink || inside(full, c.rect)) {
            // Off, or not needed: the label keeps its size.
            EXPECT_EQ(size, 26);
            continue;
        }
        EXPECT_LT(size, 26);
        EXPECT_TRUE(inside(block, c.rect)) << block.x << " x " << block.y << " at " << size;
        // No smaller than it has to be: a tenth larger would no longer fit.
        const Vec2 larger = label(c.text, size * 1.1f, false, c.wrap)->shownBlockSize(c.rect, c.ppu);
        EXPECT_FALSE(inside(larger, c.rect)) << "fits at " << size * 1.1f << " too";
    }
}

TEST(UiTextFit, StopsAtTheMinimumSizeEvenIfTheTextStillRunsOver) {
    ASSERT_TRUE(GlyphAtlas::instance().fontsAvailable());
    auto label16 = label("PAUSE IN BACKGROUND", 26, true, false, 16);
    UiText& t = *label16;
    EXPECT_EQ(t.shownFontSize({60, 64}, 1.0f), 16);
    // A minimum above the font size, or not a number, keeps the font size.
    t.minFontSize = 40;
    EXPECT_EQ(t.shownFontSize({60, 64}, 1.0f), 26);
    t.minFontSize = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(t.shownFontSize({60, 64}, 1.0f), 26);
    // A changed text is fitted again, not served from the last fitting.
    t.minFontSize = 4;
    const float longer = t.shownFontSize({60, 64}, 1.0f);
    t.text = "OK";
    EXPECT_GT(t.shownFontSize({60, 64}, 1.0f), longer);
}

}  // namespace
