// Checks that a shown UI panel fits the screen it is laid out for: every label's text lies inside
// its rectangle (as drawn, shrunk where the label shrinks to fit), every button and every picture
// directly under the panel lies on the screen, no two buttons overlap and no two of those
// pictures do (a full-screen "Backdrop" and a "Glow" behind its icon are meant to). The shapes
// such checks walk, and an advert provider whose banner is up the moment a scene asks, are here
// too, so every screen is checked against the same table.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/SceneObject.h"
#include "platform/services/ads/AdProvider.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiText.h"

namespace sy::test {

struct UiBox {
    Vec2 lo, hi;
    bool overlaps(const UiBox& o) const { return lo.x < o.hi.x && o.lo.x < hi.x && lo.y < o.hi.y && o.lo.y < hi.y; }
    bool within(Vec2 screen) const {
        return lo.x >= -0.5f && lo.y >= -0.5f && hi.x <= screen.x + 0.5f && hi.y <= screen.y + 0.5f;
    }
};

inline UiBox uiBox(const UiRectNow& r) { return {r.screenMin, r.screenMax}; }

// A screen players meet: desktop windows (16:9 at two sizes, 4:3) and phones held upright (9:16,
// and 9:19.5 for the tall ones), each at the UI scale's two ends and its middle, with and without
// the advert banner over the top.
struct FitShape {
    Vec2 size;
    int scale;
    bool banner;
    bool upright() const { return size.y > size.x; }
};

inline std::vector<FitShape> fitShapes() {
    std::vector<FitShape> out;
    for (const Vec2 size : {Vec2(1280, 720), Vec2(1920, 1080), Vec2(1024, 768), Vec2(720, 1280), Vec2(1080, 1920),
                            Vec2(1080, 2340)})
        for (const int scale : {80, 100, 120})
            for (const bool banner : {false, true}) out.push_back({size, scale, banner});
    return out;
}

inline std::ostream& operator<<(std::ostream& o, const FitShape& s) {
    return o << s.size.x << "x" << s.size.y << " at " << s.scale << "%" << (s.banner ? ", under a banner" : "");
}

// A banner is ready the moment a scene asks for one.
struct ReadyBanner : AdProvider {
    std::string name() const override { return "ready"; }
    void initialize() override {}
    void update(float) override {}
    bool ready(AdFormat f) const override { return f == AdFormat::Banner; }
    bool take(AdFormat) override { return true; }
    void finished(AdFormat) override {}
    float rewardedLength() const override { return 1; }
};

inline std::string uiPath(const SceneObject& o) {
    std::string p = o.name();
    for (const SceneObject* up = o.parent(); up; up = up->parent()) p = up->name() + "/" + p;
    return p;
}

inline void expectPanelFits(SceneObject& panel, Vec2 screen) {
    std::vector<SceneObject*> objects;
    auto collect = [&](auto& self, SceneObject& o) -> void {
        if (!o.activeInHierarchy()) return;
        objects.push_back(&o);
        for (size_t i = 0; i < o.childCount(); ++i) self(self, *o.child(i));
    };
    collect(collect, panel);
    std::vector<std::pair<const SceneObject*, UiBox>> buttons;
    for (SceneObject* o : objects) {
        UiRectNow r;
        if (!uiRectNow(*o, r) || !(r.size.x > 0)) continue;
        if (const UiText* t = o->get<UiText>(); t && t->isActiveAndEnabled() && !t->text.empty()) {
            const float ppu = (r.screenMax.x - r.screenMin.x) / r.size.x;
            const Vec2 block = t->shownBlockSize(r.size, ppu);
            EXPECT_TRUE(block.x <= r.size.x + 0.5f && block.y <= r.size.y + 0.5f)
                << uiPath(*o) << " \"" << t->text << "\": text " << block.x << " x " << block.y << " in a rectangle of "
                << r.size.x << " x " << r.size.y;
        }
        if (const Button* b = o->get<Button>(); b && b->isActiveAndEnabled()) {
            const UiBox box = uiBox(r);
            EXPECT_TRUE(box.within(screen)) << uiPath(*o) << " leaves the screen";
            for (const auto& [other, otherBox] : buttons)
                EXPECT_FALSE(box.overlaps(otherBox)) << uiPath(*o) << " overlaps " << uiPath(*other);
            buttons.emplace_back(o, box);
        }
    }
    std::vector<std::pair<const SceneObject*, UiBox>> pictures;
    for (size_t i = 0; i < panel.childCount(); ++i) {
        const SceneObject& o = *panel.child(i);
        UiRectNow r;
        if (!o.activeInHierarchy() || !o.get<UiImage>() || o.name() == "Backdrop" ||
            o.name().find("Glow") != std::string::npos || !uiRectNow(o, r))
            continue;
        const UiBox box = uiBox(r);
        EXPECT_TRUE(box.within(screen)) << uiPath(o) << " leaves the screen";
        for (const auto& [other, otherBox] : pictures)
            EXPECT_FALSE(box.overlaps(otherBox)) << uiPath(o) << " overlaps " << uiPath(*other);
        pictures.emplace_back(&o, box);
    }
}

}  // namespace sy::test
