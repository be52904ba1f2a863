#pragma once

#include "app/components/lua_behaviour.h"
#include "platform/engine/canvas/widgets/scroll_rect.h"
#include "ui/toolkit/lists/change_queue.h"
#include "ui/toolkit/lists/scroll_axis.h"

#include <map>

namespace qx::Vesper::UI {

/// A grid of cells of one size in the ScrollRect on its scene object. Its script makes and fills the cells' scene
/// objects, which are used again as lines leave the view. A page is one line.
///
/// The methods take indices from 0, and the callbacks get them from 1. What a callback asks of the list is done once
/// it has returned.
class REFLECT WRAPPED ScrollRectExSameSize : public Engine::UI::UIBehaviour,
                                             public Engine::UI::IBeginDragHandler,
                                             public Engine::UI::IDragHandler,
                                             public Engine::UI::IEndDragHandler {
public:
    enum class Direction { Horizontal, Vertical };

    Engine::Vector2 cellSpace;
    /// With a size of 0 the list logs an error and shows nothing.
    Engine::Vector2 cellSize;
    /// The room for the separator after each line, if `isShowLine`.
    float lineSpace = 0;
    bool isShowLine = true;
    /// Without it, every cell has a scene object.
    bool usePool = true;
    bool isLoop = false;
    bool snapToGrid = false;
    /// A drag of more pixels than this turns a page, however long the page is.
    float intervalRoll = 30;
    /// A glide lasts distance ^ dragRat / dragParameter seconds.
    float dragRat = 0.5f;
    float dragParameter = 100;
    /// Where idle scene objects wait.
    Engine::Vector2 disableDistance{100000, 100000};

    /// Fills every shown cell anew, and stays where it is as far as the new length allows.
    void RefreshWithItemCount(int itemCount);
    void RefreshWithItemCountByScrollPos(int itemCount, float normalizedPos);
    /// These two report the shown cells that get another index. A shown cell that is removed is destroyed.
    void AddItem(int index);
    void RemoveItem(int index);
    void AddItemLast();
    /// Removes the cells as RemoveItem does.
    void RemoveAllItem();
    /// Empties the list and destroys all its scene objects, without telling the script.
    void ClearData();
    /// Has the cell filled again, if it is shown.
    void ResetItem(int index);

    /// These work out how many cells fit across and along the view, and lay the cells out again.
    void CalcCellCount();
    void RecalcCellCountWithViewSize(float width, float height);
    /// This one also gives the list's own rectangle that size.
    void ResetWithViewSize(float width, float height);
    void ResetWithCellSize(float width, float height);
    void ResetWithCellSpace(float spaceWidth, float spaceHeight);

    /// These bring a line to the view's start. A loop goes the shorter way, but the Ex forms stay in its current round.
    void ScrollToCell(int index) { ScrollTo(Unit::Cell, index, Way::Shortest); }
    void ScrollToCellEx(int index) { ScrollTo(Unit::Cell, index, Way::WithinRound); }
    void ScrollToCellImmediate(int index) { ScrollTo(Unit::Cell, index, Way::AtOnce); }
    void ScrollToPage(int index) { ScrollTo(Unit::Page, index, Way::Shortest); }
    void ScrollToPageEx(int index) { ScrollTo(Unit::Page, index, Way::WithinRound); }
    void ScrollToPageImmediate(int index) { ScrollTo(Unit::Page, index, Way::AtOnce); }
    void ScrollToNextGroup() { TurnPage(1); }
    void ScrollToPreviousGroup() { TurnPage(-1); }
    /// The scroll view's normalised position along the list.
    void ScrollToPosImmediate(float normalizedPos);
    float GetScrollToPosNormalizedPos() const;

    int GetMaxPerLine() const { return maxPerLine; }
    Direction GetDirection() const { return Axis().isHorizontal ? Direction::Horizontal : Direction::Vertical; }
    float GetLineSpace() const { return isShowLine ? lineSpace : 0; }
    /// The scene objects of the shown cells, by index, as they are now.
    Dictionary<int, Ref<Engine::SceneObject>> GetItemViewDict() const;
    /// None for a cell that is not shown.
    Ref<Engine::SceneObject> GetSelectItem(int index) const { return GetItemViewDict().GetOr(index, nullptr); }

    /// Listens to the scroll view.
    void OnValueChange(Engine::Vector2 pos);
    /// A drag that begins across this list goes, whole, to the list of this class around it.
    void OnBeginDrag(const Ref<Engine::UI::PointerEventData>& eventData) override;
    void OnDrag(const Ref<Engine::UI::PointerEventData>& eventData) override;
    void OnEndDrag(const Ref<Engine::UI::PointerEventData>& eventData) override;

protected:
    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    enum class Unit { Cell, Page };
    enum class Way { Shortest, WithinRound, AtOnce };
    using Create = Delegate<Ref<Engine::SceneObject>(Ref<LuaTable>, int)>;

    struct Callbacks {
        Create createItem;
        Create createLine;
        /// These two get the instance table of the cell's scene object. A new one is not reset.
        Action<Ref<LuaTable>, Ref<LuaTable>, int> resetItem;
        Action<Ref<LuaTable>, Ref<LuaTable>, int> updateItemIndex;
        Action<Ref<LuaTable>, int> destroyItem;
        Action<Ref<LuaTable>, int> onItemIndexChanged;
        Action<Ref<LuaTable>, float> onScrollPositionChanged;
    };
    struct ScorllItemData {
        int index;
        /// None when the script gave none.
        Ref<Engine::SceneObject> gameObject;
        /// The script has yet to hear that the index has changed.
        bool isRenumbered = false;
    };
    /// Shown cells or separators by place, which a loop goes on counting in both directions, and the idle ones.
    struct Rack {
        std::map<int64_t, ScorllItemData> shown;
        std::deque<Ref<Engine::SceneObject>> unused;

        Ref<Engine::SceneObject> TakeUnused();
    };
    /// From `first` up to `end`, exclusive.
    struct Places {
        int64_t first = 0;
        int64_t end = 0;

        friend bool operator==(const Places&, const Places&) = default;
    };
    struct Glide {
        float destination;
        float offset;
        float totalTime;
        float leftTime;
    };

    void Update() override;
    Lists::ScrollAxis Axis() const { return {scrollRect && scrollRect->horizontal}; }
    Engine::Vector2 cellSizeWithSpace() const { return cellSize + cellSpace + Axis().Size(GetLineSpace(), 0); }
    float LineLength() const { return Axis().Length(cellSizeWithSpace()); }
    int totalLines() const { return (totalCount + maxPerLine - 1) / maxPerLine; }
    float Scrolled() const { return Axis().Scrolled(*scrollRect->content); }
    bool HasUsableSize() const;

    /// Sets the list up on first use, which may come before it wakes.
    void Bind();
    void Change(Lists::ChangeQueue::Work change);
    void CountCells(Engine::Vector2 size);
    void ResetData();
    void Renumber(int from, int by);
    void DestroyCells(int from, int end);

    Places WantedLines() const;
    Places CellsOf(Places lines) const;
    Engine::Vector2 GetPosition(int64_t place) const;
    /// Keeps the shown cells' objects with their indices when those get other places.
    void Reseat();
    void UpdateView();
    void MoveItemToPool(Rack& rack, Places kept) const;
    void Park(Rack& rack, const Ref<Engine::SceneObject>& object) const;
    Ref<Engine::SceneObject> NewObject(const Create& create, int index) const;
    void CreateItem(int64_t place);
    void CreateLine(int64_t line);

    int64_t GetPageIndex() const;
    float FixContentPos(float depth) const;
    void ScrollTo(Unit unit, int index, Way way);
    void TurnPage(int step);
    bool IsTurnPage() const;
    void MoveOffset(int64_t line, bool glides = true);
    void EndCrossDrag(const Ref<Engine::UI::PointerEventData>& eventData);

    Ref<Engine::UI::ScrollRect> scrollRect;
    Ref<LuaBehaviour> luaBehaviour;
    Callbacks script;
    Ref<ScrollRectExSameSize> parentScrollRect;

    int totalCount = 0;
    /// At least 1. Hidden from scripts, which could otherwise set it to 0 and divide by it.
    HIDDEN int maxPerLine = 1;
    /// How many lines have scene objects, with `usePool`.
    int viewCount = 0;
    Rack itemList;
    Rack lineList;
    /// None when the view has to be gone over whatever the position.
    std::optional<Places> shownLines;
    Lists::ChangeQueue changes{[this] { UpdateView(); }};

    int currentPageIndex = 0;
    /// The same line as a place.
    int64_t currentInternalIndex = 0;
    /// The line at the start of the drag.
    int64_t prePageIndex = 0;
    std::optional<Glide> glide;
    /// The drag goes to the list around this one.
    bool isDrag = false;
};

}
