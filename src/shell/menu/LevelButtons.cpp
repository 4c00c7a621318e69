#include "shell/menu/LevelButtons.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/core/BuildList.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Reflect.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiText.h"
#include "shell/menu/LevelScelection.h"
#include "shell/menu/LevelUnlock.h"
#include "shell/StoredKeys.h"

namespace sy {
namespace {
int ceilDiv(int a, int b) { return (a + b - 1) / b; }
void setShown(const Ref<SceneObject>& o, bool on) {
    if (SceneObject* p = o.get()) p->setActive(on);
}
}  // namespace

void LevelButtons::reflect(TypeBuilder<LevelButtons>& t) {
    t.field("ButtonTemplate", &LevelButtons::ButtonTemplate).field("Selection", &LevelButtons::Selection);
    t.field("Columns", &LevelButtons::Columns).field("Cell", &LevelButtons::Cell);
    t.field("EmptyNote", &LevelButtons::EmptyNote);
    t.field("PreviousPageButton", &LevelButtons::PreviousPageButton).field("NextPageButton", &LevelButtons::NextPageButton);
    t.field("PageLabel", &LevelButtons::PageLabel).field("PagerRoom", &LevelButtons::PagerRoom);
    t.op("NextPage", &LevelButtons::NextPage).op("PreviousPage", &LevelButtons::PreviousPage);
}

std::vector<std::string> LevelButtons::levelScenes() {
    std::vector<std::pair<int, std::string>> found;
    if (const BuildList* list = engine().buildList())
        for (const auto& name : list->scenes())
            if (int n = keys::levelNumber(name); n >= 1) found.emplace_back(n, name);
    std::sort(found.begin(), found.end());
    std::vector<std::string> names;
    for (auto& f : found) names.push_back(f.second);
    return names;
}

void LevelButtons::onCreate() {
    const std::vector<std::string> levels = levelScenes();
    if (EmptyNote) EmptyNote->setActive(levels.empty());
    setShown(PreviousPageButton, false);
    setShown(NextPageButton, false);
    if (PageLabel) PageLabel->object().setActive(false);
    if (levels.empty()) return;
    if (!ButtonTemplate || !Selection) {
        log::error("LevelButtons on '", object().path(), "': needs ButtonTemplate and Selection");
        return;
    }
    SceneObject* previous = nullptr;
    for (size_t i = 0; i < levels.size(); ++i) {
        SceneObject& b = instantiate(*ButtonTemplate, &object());
        b.setName(levels[i]);
        if (SceneObject* label = b.findChild("Label"))
            if (UiText* text = label->get<UiText>()) text->setText(std::to_string(keys::levelNumber(b.name())));
        if (Button* button = b.get<Button>()) button->onClick.add(*Selection, "LoadLevel", OpArg(b.name()));
        SceneObject* lock = b.findChild("Lock");
        // The first level in the build is always open; every other one waits for the one before.
        if (previous) {
            auto& unlock = b.add<LevelUnlock>();
            unlock.PreviousLevel.reset(previous);
            unlock.lockImage.reset(lock);
            if (keys::levelWon(previous->name())) openUpTo_ = int(i);
        } else if (lock) {
            lock->setActive(false);
        }
        buttons_.emplace_back(&b);
        previous = &b;
    }
    // Placed now, on the frame the selection is shown, so no button is ever drawn out of place.
    UiRectNow rect;
    layout(uiRectNow(object(), rect) ? rect.size : Vec2{0, 0});
    showPage(openUpTo_ / perPage_);
}

void LevelButtons::layout(Vec2 size) {
    laidOutFor_ = size;
    const int count = int(buttons_.size());
    if (count == 0) return;
    Vec2 button = Cell;
    if (const UiRect* r = ButtonTemplate ? ButtonTemplate->get<UiRect>() : nullptr) button = r->size;
    const int maxColumns = std::max(1, Columns);
    const bool bounded = size.x > 0 && size.y > 0 && Cell.x > 0 && Cell.y > 0;
    // How many buttons of `button` size at `Cell` spacing a width and a height hold.
    auto fit = [&](float width, float height, int& cols, int& rows) {
        cols = std::clamp(int(std::floor((width - button.x) / Cell.x)) + 1, 1, maxColumns);
        rows = std::max(1, int(std::floor((height - button.y) / Cell.y)) + 1);
    };
    const int firstShown = page_ * perPage_;
    int cols = maxColumns, rows = ceilDiv(count, maxColumns);
    if (bounded) fit(size.x, size.y, cols, rows);
    if (!bounded || cols * rows >= count) {
        pages_ = 1;
        columns_ = cols;
        rows_ = ceilDiv(count, cols);
        perPage_ = count;
    } else {
        const float room = pagerBeside() ? PagerRoom : 0;
        fit(size.x - 2 * room, size.y, cols, rows);
        columns_ = cols;
        rows_ = rows;
        perPage_ = cols * rows;
        pages_ = ceilDiv(count, perPage_);
    }
    page_ = std::min(firstShown / perPage_, pages_ - 1);
    // One page is centred on what it holds; pages share one grid, so a short last page starts
    // where the others do.
    const int usedColumns = pages_ == 1 ? std::min(count, columns_) : columns_;
    for (int i = 0; i < count; ++i) {
        SceneObject* b = buttons_[size_t(i)].get();
        UiRect* rect = b ? b->get<UiRect>() : nullptr;
        if (!rect) continue;
        const int at = i % perPage_;
        rect->offset = {(float(at % columns_) - float(usedColumns - 1) / 2) * Cell.x,
                        (float(rows_ - 1) / 2 - float(at / columns_)) * Cell.y};
    }
}

bool LevelButtons::pagerBeside() const {
    UiRectNow grid;
    if (!uiRectNow(object(), grid)) return true;
    for (const Ref<SceneObject>& arrow : {PreviousPageButton, NextPageButton}) {
        UiRectNow a;
        // The arrows are laid out while hidden too, so this holds before the first page shows.
        if (const SceneObject* o = arrow.get(); o && uiRectNow(*o, a) && a.screenMin.y < grid.screenMax.y &&
                                                grid.screenMin.y < a.screenMax.y)
            return true;
    }
    return false;
}

void LevelButtons::showPage(int page) {
    if (buttons_.empty()) return;
    page_ = ((page % pages_) + pages_) % pages_;
    for (size_t i = 0; i < buttons_.size(); ++i)
        if (SceneObject* b = buttons_[i].get()) b->setActive(int(i) / perPage_ == page_);
    const bool paged = pages_ > 1;
    setShown(PreviousPageButton, paged);
    setShown(NextPageButton, paged);
    if (UiText* label = PageLabel.get()) {
        label->object().setActive(paged);
        label->setText(std::to_string(page_ + 1) + " / " + std::to_string(pages_));
    }
}

void LevelButtons::NextPage() { showPage(page_ + 1); }
void LevelButtons::PreviousPage() { showPage(page_ - 1); }

void LevelButtons::onUpdate() {
    if (buttons_.empty()) return;
    UiRectNow rect;
    if (!uiRectNow(object(), rect)) return;
    if (rect.size.x > 0 && rect.size.y > 0 &&
        (std::abs(rect.size.x - laidOutFor_.x) > 0.5f || std::abs(rect.size.y - laidOutFor_.y) > 0.5f)) {
        layout(rect.size);
        showPage(page_);
    }
    turnPagesFromInput(rect);
}

void LevelButtons::turnPagesFromInput(const UiRectNow& rect) {
    const Input& in = input();
    if (pages_ <= 1) {
        swiping_ = false;
        wheel_ = 0;
        return;
    }
    if (in.padButtonWentDown(PadButton::RightShoulder)) NextPage();
    else if (in.padButtonWentDown(PadButton::LeftShoulder)) PreviousPage();

    // A notch down turns to the next page; a trackpad's small steps add up to a notch first.
    wheel_ += in.wheel();
    if (wheel_ <= -1) NextPage(), wheel_ = 0;
    else if (wheel_ >= 1) PreviousPage(), wheel_ = 0;

    // A swipe: pressed on the grid, let go at least one cell further left or right, mostly
    // sideways. A cell is wider than a button, so a swipe never starts and ends on one button
    // (which would also click it).
    if (rect.size.x <= 0) return;
    const Vec2 lo = rect.screenMin, hi = rect.screenMax;
    const float pixelsPerUnit = (hi.x - lo.x) / rect.size.x;
    if (in.pointerWentDown()) {
        const Vec2 p = in.pointerPosition();
        swiping_ = p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y;
        swipeFrom_ = p;
    }
    if (swiping_ && in.pointerWentUp()) {
        swiping_ = false;
        if (pixelsPerUnit <= 0) return;
        const Vec2 d = (in.pointerPosition() - swipeFrom_) / pixelsPerUnit;
        if (std::abs(d.x) >= Cell.x && std::abs(d.x) > 2 * std::abs(d.y)) {
            if (d.x < 0) NextPage();
            else PreviousPage();
        }
    }
}

}  // namespace sy
