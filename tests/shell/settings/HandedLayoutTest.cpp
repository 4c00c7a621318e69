// The left-handed layout follows the stored setting while it runs, both ways, and gives back the
// authored layout exactly: a stretched rectangle, an off-centre pivot and a centred one alike.
#include <gtest/gtest.h>

#include "shell/UiFixture.h"
#include "platform/services/DisplaySettings.h"
#include "shell/settings/HandedLayout.h"

using namespace sy;

namespace {

// The renderer is switched off in the constructor because that runs before SetUp.
struct HandedLayoutTest : test::UiFixture {
    HandedLayoutTest() { withRenderer = false; }
};

TEST_F(HandedLayoutTest, MirrorsAtOnceAndBackExactly) {
    // Stretched spans a range of anchors with an off-centre pivot, Corner sits on a single anchor
    // point, and Untouched is left out of Controls.
    write("scenes/S.json", R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"},
        {"type": "HandedLayout", "Controls": [{"ref": "Canvas/Stretched"}, {"ref": "Canvas/Corner"}]}],
      "children": [
        {"name": "Stretched", "components": [{"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [0.4, 0.2], "pivot": [0.25, 0.5], "offset": [30, 12]}]},
        {"name": "Corner", "components": [{"type": "UiRect", "anchorMin": [1, 0], "anchorMax": [1, 0], "pivot": [0.5, 0.5], "offset": [-90, 90]}]},
        {"name": "Untouched", "components": [{"type": "UiRect", "anchorMin": [0, 1], "anchorMax": [0, 1], "offset": [72, -44]}]}]}]})");
    setBuildList({"S"});
    ASSERT_TRUE(engine->loadSceneNow("S"));
    frames(1);
    auto rect = [&](const char* path) { return scene().find(std::string("Canvas/") + path)->get<UiRect>(); };
    struct Look {
        Vec2 anchorMin, anchorMax, pivot, offset;
        bool operator==(const Look&) const = default;
    };
    // Copies the values out of the rectangle, so a look taken earlier does not change when the
    // layout does.
    auto look = [&](const char* path) {
        const UiRect* r = rect(path);
        return Look{r->anchorMin, r->anchorMax, r->pivot, r->offset};
    };
    const Look stretched = look("Stretched"), corner = look("Corner"), untouched = look("Untouched");

    setLeftHanded(true);
    frames(1);
    // Only x is mirrored: the anchors 0 to 0.4 become 1 - 0.4 = 0.6 to 1 - 0 = 1, so min and max
    // trade places, the pivot goes from 0.25 to 0.75 and the offset from 30 to -30.
    EXPECT_EQ(look("Stretched"), (Look{{0.6f, 0}, {1, 0.2f}, {0.75f, 0.5f}, {-30, 12}}));
    EXPECT_EQ(look("Corner"), (Look{{0, 0}, {0, 0}, {0.5f, 0.5f}, {90, 90}}));
    EXPECT_EQ(look("Untouched"), untouched) << "only the listed controls move";
    // Three more frames make four since the switch. Flipping on each of them would end on the
    // authored layout, an even number of flips, and fail the check below.
    frames(3);
    EXPECT_EQ(look("Corner"), (Look{{0, 0}, {0, 0}, {0.5f, 0.5f}, {90, 90}})) << "mirrored once, not every frame";

    setLeftHanded(false);
    frames(1);
    // Compared with the looks taken before the first switch, not with numbers worked out again.
    EXPECT_EQ(look("Stretched"), stretched);
    EXPECT_EQ(look("Corner"), corner);
}

}  // namespace
