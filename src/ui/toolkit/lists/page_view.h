#pragma once

#include "platform/engine/canvas/widgets/scroll_rect.h"

namespace qx {

/// A horizontal pager over the scroll view on its scene object. It keeps one page made beyond the current one, and
/// glides to the nearest page after a drag. Page and item indices start at 0.
class REFLECT PageView : public Engine::Behaviour,
                         public Engine::UI::IBeginDragHandler,
                         public Engine::UI::IEndDragHandler {
public:
    Action<int> OnPageChanged;
    /// Gets each new page with its index, or, of grid pages, each new item.
    Action<Ref<Engine::SceneObject>, int> CreateItemCall;
    /// The share of the remaining way that a glide covers in a second.
    float smooting = 4;

    /// Pages are copies of `defItem`, made beside it.
    void InitPage(const Ref<Engine::SceneObject>& defItem, int maxPage);
    /// These make the first two pages: plain ones, or ones filled with copies of `gridItem`.
    void LayoutNorPage();
    void LayoutGrid(const Ref<Engine::SceneObject>& gridItem, int myRow, int myColumn);
    /// Reports the page and makes the next one; it does not move the view.
    void SetPageIndex(int index);

    void OnBeginDrag(const Ref<Engine::UI::PointerEventData>&) override { isDrag = true; }
    void OnEndDrag(const Ref<Engine::UI::PointerEventData>& eventData) override;

protected:
    void Start() override;

private:
    /// The seconds from the start until gliding begins.
    static constexpr float delay = 0.1f;

    void Update() override;
    void CreateNextPage();
    void FillGridPage(const Ref<Engine::SceneObject>& page, int pageIndex);
    /// The pages are spread evenly over the normalised positions.
    float PositionOf(int page) const { return createPage > 1 ? static_cast<float>(page) / (createPage - 1) : 0; }

    Ref<Engine::UI::ScrollRect> rect;
    int currentPageIndex = -1;
    float targethorizontal = 0;
    bool isDrag = false;
    float startime = 0;
    int maxPageNum = 0;
    Ref<Engine::SceneObject> defPage;
    /// How many pages there are.
    int createPage = 0;
    Ref<Engine::SceneObject> defGrid;
    int itemsPerPage = 0;
    bool layoutGridItem = false;
};

}
