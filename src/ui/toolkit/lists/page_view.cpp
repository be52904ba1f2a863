/*
 * Makes the pages of a horizontal pager by copying a template on demand, and eases the scroll view
 * towards the page nearest to where a drag ended. InitPage has to come before either layout call,
 * because CreateNextPage stops at maxPageNum, which is 0 until then. Turning to the last page made
 * adds one more, and that shifts the normalised positions of the pages before it. Update does the
 * moving, from targethorizontal, which OnEndDrag sets.
 */
#include "ui/toolkit/lists/page_view.h"

#include "platform/engine/frame/time.h"
#include "ui/toolkit/lists/list_support.h"

namespace qx {

using namespace Engine;

namespace {

Ref<SceneObject> PlaceCopy(const Ref<SceneObject>& original, const Ref<Transform>& parent) {
    const Ref<SceneObject> copy = Clone(original);
    copy->SetActive(true);
    copy->transform()->SetParent(parent);
    // Set after the parent, since both values are relative to it.
    copy->transform()->localScale(Vector3::one());
    copy->transform()->localPosition(Vector3::zero());
    return copy;
}

}

void PageView::InitPage(const Ref<SceneObject>& defItem, int maxPage) {
    defPage = defItem;
    maxPageNum = maxPage;
}

void PageView::LayoutNorPage() {
    layoutGridItem = false;
    CreateNextPage();
    CreateNextPage();
}

void PageView::LayoutGrid(const Ref<SceneObject>& gridItem, int myRow, int myColumn) {
    itemsPerPage = Lists::CheckedItemCount(int64_t{myRow} * myColumn);
    defGrid = gridItem;
    layoutGridItem = true;
    CreateNextPage();
    CreateNextPage();
}

void PageView::SetPageIndex(int index) {
    // The index is stored before the event, so a handler that asks for the same page again changes
    // nothing. It starts at -1, so page 0 is reported too.
    if (std::exchange(currentPageIndex, index) == index)
        return;
    const RecursionGuard guard;
    OnPageChanged.Raise(index);
    if (index == createPage - 1)
        CreateNextPage();
}

void PageView::OnEndDrag(const Ref<UI::PointerEventData>&) {
    isDrag = false;
    if (!rect || createPage == 0)
        return;
    const float position = rect->horizontalNormalizedPosition();
    int nearest = 0;
    // Of three pages at 0, 0.5 and 1, a view left at 0.7 goes to page 1. A tie keeps the earlier
    // page.
    for (int page = 1; page < createPage; ++page)
        if (std::abs(PositionOf(page) - position) < std::abs(PositionOf(nearest) - position))
            nearest = page;
    SetPageIndex(nearest);
    // Worked out after SetPageIndex, which may have made a page: page 1 of two lies at 1, but page
    // 1 of three at 0.5.
    targethorizontal = PositionOf(nearest);
}

void PageView::Start() {
    rect = GetComponent<UI::ScrollRect>();
    startime = Time::time();
}

void PageView::Update() {
    if (!rect || isDrag || createPage == 0 || Time::time() < startime + delay)
        return;
    rect->horizontalNormalizedPosition(
        Mathf::Lerp(rect->horizontalNormalizedPosition(), targethorizontal, Time::deltaTime() * smooting));
}

void PageView::CreateNextPage() {
    if (createPage >= maxPageNum)
        return;
    const RecursionGuard guard;
    const Ref<SceneObject> page = PlaceCopy(Ref(defPage), defPage->transform()->parent());
    const int pageIndex = createPage++;
    if (layoutGridItem)
        FillGridPage(page, pageIndex);
    else
        CreateItemCall.Raise(page, pageIndex);
}

void PageView::FillGridPage(const Ref<SceneObject>& page, int pageIndex) {
    const int count = itemsPerPage;
    // Items are numbered on across pages: with 6 to a page, page 2 gets items 12 to 17.
    for (int item = 0; item < count; ++item)
        CreateItemCall.Raise(PlaceCopy(Ref(defGrid), page->transform()), pageIndex * count + item);
}

}
