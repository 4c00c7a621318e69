// Fills the level selection with one button per puzzle level that the build list holds, so a
// build with more or fewer levels needs no hand-made buttons. Each button is named after its
// scene, opens it through LevelScelection.LoadLevel and, except the first level's, carries a
// LevelUnlock whose previous level is the button before it. The buttons are made on creation,
// that is the first time the level selection is shown, so their locks are tested right after.
//
// The buttons fill this object's rectangle on a grid of at most `Columns` columns, centred. When
// the rectangle cannot hold them all at `Cell` spacing (a 4:3 screen, a larger UI scale, a long
// build), the grid turns into pages: the page arrows (which take `PagerRoom` off each side of the
// grid where they stand beside it; below it, as on an upright screen, they leave it its width)
// and the page label show, and the pages turn with the arrows (round from the last to the
// first), a horizontal swipe across the grid, the mouse wheel and a pad's shoulder buttons; the
// pad's focus reaches the arrows like any button. The grid is laid out again
// whenever its rectangle changes size (a resized window, the UI scale, a banner), keeping the page
// that holds the first level in view. It opens on the page of the furthest level that is open.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace sy {

template <class>
class TypeBuilder;
class LevelScelection;
class UiText;
struct UiRectNow;

class LevelButtons : public Behaviour {
public:
    // A button (UiRect, Image, Button) with a child "Label" (Text) and a child "Lock" (padlock).
    Ref<SceneObject> ButtonTemplate;
    Ref<LevelScelection> Selection;
    int Columns = 10;            // at most this many buttons in a row
    Vec2 Cell{96, 84};           // distance between button centres, canvas units
    Ref<SceneObject> EmptyNote;  // shown when the build has no levels yet
    Ref<SceneObject> PreviousPageButton;
    Ref<SceneObject> NextPageButton;
    Ref<UiText> PageLabel;       // "2 / 3"
    float PagerRoom = 72;        // canvas units taken off each side of the grid for arrows beside it

    static void reflect(TypeBuilder<LevelButtons>& t);

    void onCreate() override;
    void onUpdate() override;

    // Bound to the page arrows; both go round.
    void NextPage();
    void PreviousPage();

    int page() const { return page_; }
    int pageCount() const { return pages_; }
    int columns() const { return columns_; }
    int rowsPerPage() const { return rows_; }

    // Scene names "Level<n>" of the build list, in level order.
    static std::vector<std::string> levelScenes();

private:
    void layout(Vec2 size);
    // Whether either page arrow's rectangle shares a stretch of height with the grid's.
    bool pagerBeside() const;
    void showPage(int page);
    void turnPagesFromInput(const UiRectNow& rect);

    std::vector<Ref<SceneObject>> buttons_;
    Vec2 laidOutFor_{-1, -1};
    int columns_ = 1, rows_ = 1, perPage_ = 1, pages_ = 1, page_ = 0;
    int openUpTo_ = 0;  // index of the furthest open level, the page to start on
    bool swiping_ = false;
    Vec2 swipeFrom_{0, 0};
    float wheel_ = 0;
};

}  // namespace sy
