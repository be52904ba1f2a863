/*
 * Carries out the calls that alter the list's count, sizes and layout. Most go through Change,
 * which sets the list up if necessary and hands the work to a queue, so that a request from a
 * script callback cannot alter the shown cells while they are being gone over. ResetData then fits
 * content length, scroll position and shown objects to the new numbers, and UpdateView, which the
 * queue was given, fills the view. Shown cells are kept by place, and each carries the index that
 * the script knows it by.
 */
#include "ui/toolkit/lists/same_size/scroll_rect_ex_same_size.h"

#include "foundation/logging/log.h"
#include "ui/toolkit/lists/list_support.h"

#include <set>

namespace qx::Vesper::UI {

using namespace Engine;
using namespace Lists;
using Engine::UI::ScrollRect;

namespace {

// However large the view is.
constexpr int maxCellsEachWay = 1000;

}

void ScrollRectExSameSize::RefreshWithItemCount(int itemCount) {
    Change([this, count = CheckedItemCount(itemCount)] {
        totalCount = count;
        scrollRect->vertical = !scrollRect->horizontal;
        if (snapToGrid)
            scrollRect->inertia = false;
        if (isLoop)
            scrollRect->movementType = ScrollRect::MovementType::Unrestricted;
        // The empty range keeps no cell, so all go to the pool and UpdateView has to fill each one
        // anew.
        MoveItemToPool(itemList, {});
        ResetData();
        // Done here and not left to the queue, so that the two callbacks below find the new cells
        // in place.
        UpdateView();
        LuaBehaviour::CallHandler(luaBehaviour, script.onScrollPositionChanged, 0.0f);
        LuaBehaviour::CallHandler(luaBehaviour, script.onItemIndexChanged, currentPageIndex + 1);
    });
}

void ScrollRectExSameSize::RefreshWithItemCountByScrollPos(int itemCount, float normalizedPos) {
    // Asked for from inside a change, the two follow each other with nothing shown in between.
    Change([=, this] {
        RefreshWithItemCount(itemCount);
        ScrollToPosImmediate(normalizedPos);
    });
}

void ScrollRectExSameSize::AddItem(int index) {
    Change([=, this] {
        // An index equal to the count is allowed and appends.
        if (index < 0 || index > totalCount)
            return Log::Error("add error:{}", index);
        totalCount = CheckedItemCount(totalCount + 1);
        // Adding at 2 in a list of 5 turns the shown cells 2, 3 and 4 into 3, 4 and 5, and leaves
        // index 2 to be filled.
        Renumber(index, 1);
    });
}

void ScrollRectExSameSize::AddItemLast() {
    Change([this] {
        totalCount = CheckedItemCount(totalCount + 1);
        // No existing index changes, so nothing has to be renumbered.
        ResetData();
    });
}

void ScrollRectExSameSize::RemoveItem(int index) {
    Change([=, this] {
        if (index < 0 || index >= totalCount)
            return Log::Error("删除错误:{}", index);
        DestroyCells(index, index + 1);
    });
}

void ScrollRectExSameSize::RemoveAllItem() {
    Change([this] { DestroyCells(0, totalCount); });
}

void ScrollRectExSameSize::ClearData() {
    Change([this] {
        totalCount = 0;
        ResetData();
        for (Rack* rack : {&itemList, &lineList})
            while (const Ref<SceneObject> object = rack->TakeUnused())
                Destroy(object);
    });
}

void ScrollRectExSameSize::ResetItem(int index) {
    Change([=, this] {
        if (index < 0 || index >= totalCount)
            return Log::Error("index is more than totalCount : {}", index);
        // A loop can show one index at several places, so the search goes on after a match.
        for (const auto& [place, cell] : itemList.shown)
            if (cell.index == index && cell.gameObject)
                LuaBehaviour::CallHandler(luaBehaviour, script.resetItem, TableOf(cell.gameObject), index + 1);
    });
}

void ScrollRectExSameSize::CalcCellCount() {
    Change([this] {
        CountCells(scrollRect->viewRect()->rect().size());
        ResetData();
    });
}

void ScrollRectExSameSize::RecalcCellCountWithViewSize(float width, float height) {
    Change([=, this] {
        // Takes the given size as it is, without measuring the view.
        CountCells({width, height});
        ResetData();
    });
}

void ScrollRectExSameSize::ResetWithViewSize(float width, float height) {
    rectTransform()->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, width);
    rectTransform()->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, height);
    RecalcCellCountWithViewSize(width, height);
}

void ScrollRectExSameSize::ResetWithCellSize(float width, float height) {
    cellSize = {width, height};
    CalcCellCount();
}

void ScrollRectExSameSize::ResetWithCellSpace(float spaceWidth, float spaceHeight) {
    cellSpace = {spaceWidth, spaceHeight};
    CalcCellCount();
}

Dictionary<int, Ref<SceneObject>> ScrollRectExSameSize::GetItemViewDict() const {
    const Dictionary<int, Ref<SceneObject>> itemViewDict;
    // A cell for which the script gave no object is left out, so GetSelectItem returns null for
    // it.
    for (const auto& [place, cell] : itemList.shown)
        if (cell.gameObject)
            itemViewDict.Set(cell.index, cell.gameObject);
    return itemViewDict;
}

void ScrollRectExSameSize::OnValueChange(Vector2 pos) {
    Change([=, this] { LuaBehaviour::CallHandler(luaBehaviour, script.onScrollPositionChanged, Axis().Length(pos)); });
}

void ScrollRectExSameSize::Awake() {
    Bind();
}

void ScrollRectExSameSize::Start() {
    parentScrollRect = Enclosing<ScrollRectExSameSize>(*this);
}

void ScrollRectExSameSize::OnDestroy() {
    script = {};
    // The scroll view is null if the list was never set up.
    if (scrollRect && scrollRect->onValueChanged)
        scrollRect->onValueChanged->RemoveListener({this, &ScrollRectExSameSize::OnValueChange});
}

bool ScrollRectExSameSize::HasUsableSize() const {
    return IsUsableCellSize(cellSize, cellSizeWithSpace() - cellSize);
}

void ScrollRectExSameSize::Bind() {
    if (scrollRect)
        return;
    luaBehaviour = ScriptOf(sceneObject());
    // The script's constructor may just have used the list.
    if (scrollRect)
        return;
    BindHandler(luaBehaviour, script.createItem, "createItem");
    BindHandler(luaBehaviour, script.createLine, "createLine");
    BindHandler(luaBehaviour, script.resetItem, "resetItem");
    BindHandler(luaBehaviour, script.updateItemIndex, "updateItemIndex");
    BindHandler(luaBehaviour, script.destroyItem, "destroyItem");
    BindHandler(luaBehaviour, script.onItemIndexChanged, "onItemIndexChanged");
    BindHandler(luaBehaviour, script.onScrollPositionChanged, "onScrollPositionChanged");
    scrollRect = GetComponent<ScrollRect>();
    scrollRect->onValueChanged->AddListener({this, &ScrollRectExSameSize::OnValueChange});
    // If separators are off at this point, their room becomes 0 for good, unless lineSpace is set
    // again.
    lineSpace = GetLineSpace();
    // Comes last, as it needs both the scroll view's direction and the line space.
    CountCells(scrollRect->viewRect()->rect().size());
}

void ScrollRectExSameSize::Change(ChangeQueue::Work change) {
    if (IsBeingDestroyed())
        return;
    // Lets every method be called before Awake.
    Bind();
    changes.Run(std::move(change));
}

void ScrollRectExSameSize::CountCells(Vector2 size) {
    if (!HasUsableSize())
        return;
    // The last cell needs no space after it, hence the added one: a view 320 wide with cells of
    // 100 and a space of 10 gives 330 / 110 = 3 cells, not 2.
    const float across = Axis().Breadth(size + cellSpace) / Axis().Breadth(cellSizeWithSpace());
    maxPerLine = std::clamp(Truncate(across), 1, maxCellsEachWay);
    // The two extra lines cover those cut off at either end. A view of 500 with lines of 110 gives
    // 4 + 2 = 6.
    viewCount = std::clamp(Truncate(Axis().Length(size) / LineLength()), 0, maxCellsEachWay) + 2;
}

// Brings the content and the shown objects in step with a new count or size.
void ScrollRectExSameSize::ResetData() {
    // A count is at least 2 once made, so 0 means that no usable size has been seen yet.
    if (viewCount == 0)
        CountCells(scrollRect->viewRect()->rect().size());
    if (totalCount > 0 && !HasUsableSize())
        Log::Error("ScrollRectExSameSize {}: the cell size is 0, so nothing is shown.", name());
    // The space after the last line does not count: 4 lines of 110 with a space of 10 are 430
    // long.
    const float length = HasUsableSize() ? totalLines() * LineLength() - Axis().Length(cellSpace) : 0;
    scrollRect->content->SetSizeWithCurrentAnchors(static_cast<RectTransform::Axis>(Axis().Index()), length);
    Axis().ScrollTo(*scrollRect->content, FixContentPos(Scrolled()));
    // A running glide could otherwise head for a place that the new length no longer has.
    if (glide)
        glide->destination = FixContentPos(glide->destination);
    // An empty list has no lines, and the inner max keeps the upper bound from falling below 0.
    currentPageIndex = std::clamp(currentPageIndex, 0, std::max(totalLines() - 1, 0));
    Reseat();
}

void ScrollRectExSameSize::Renumber(int from, int by) {
    for (auto& [place, cell] : itemList.shown) {
        if (cell.index >= from) {
            cell.index += by;
            // Marks the cell for the script to be told later.
            cell.isRenumbered = true;
        }
    }
    ResetData();
}

void ScrollRectExSameSize::DestroyCells(int from, int end) {
    // A set, so that an index shown at several places is reported once.
    std::set<int> destroyed;
    std::erase_if(itemList.shown, [&](const auto& entry) {
        const ScorllItemData& cell = entry.second;
        if (cell.index < from || cell.index >= end)
            return false;
        Destroy(cell.gameObject);
        destroyed.insert(cell.index);
        return true;
    });
    // The count has to be right before Renumber, which lays the list out again. Removing 2 up to 5
    // from 10 cells leaves 7, and the old cell 5 becomes 2.
    totalCount -= end - from;
    Renumber(end, from - end);
    for (const int index : destroyed)
        LuaBehaviour::CallHandler(luaBehaviour, script.destroyItem, index + 1);
}

}
