#pragma once

#include "app/components/lua_behaviour.h"
#include "platform/engine/canvas/surface/canvas_updates.h"
#include "platform/engine/canvas/widgets/scroll_view.h"
#include "ui/toolkit/lists/change_queue.h"
#include "ui/toolkit/lists/flowing/flow_lines.h"
#include "ui/toolkit/lists/flowing/game_object_pool.h"

namespace qx::Vesper::UI {

/// A list whose items, of any sizes, its script makes and fills. They flow across the list into lines, are laid out
/// as they come near the view, and have scene objects only while they are.
///
/// The methods take indices from 0, and the callbacks get them from 1. What a callback asks of the list is done once
/// it has returned.
class REFLECT WRAPPED ScrollRectEx : public Engine::UI::ScrollView, public Engine::UI::ICanvasElement {
public:
    enum class Direction { Horizontal, Vertical };
    enum class MovementType { Unrestricted, Elastic, Clamped };
    class REFLECT WRAPPED SERIALIZED ScrollRectExEvent final : public Engine::UI::Vector2Event {};

    using ScrollRectExDelegate = Delegate<void(Ref<LuaTable>, int)>;
    using ScrollRectExDelegate1 = Delegate<void(Ref<LuaTable>, Ref<LuaTable>, int)>;
    using ScrollRectExDelegate2 = Delegate<void(Ref<LuaTable>, float)>;
    using ScrollRectExDelegate3 = Delegate<Ref<Engine::SceneObject>(Ref<LuaTable>, int)>;
    using ScrollRectExDelegate4 = Delegate<Ref<Engine::SceneObject>(Ref<LuaTable>)>;
    using ScrollRectExDelegate5 = Delegate<std::string(Ref<LuaTable>, int)>;

    ScrollRectEx() { onValueChanged = New<ScrollRectExEvent>(); }

    Direction direction = Direction::Horizontal;
    MovementType movementType = MovementType::Elastic;
    Engine::Vector2 cellSpace;
    /// The thickness of the separator after each line; 0 for none.
    float lineSpace = 0;
    /// How far beyond either end of the view items have scene objects.
    float showOffset = 100;
    /// Without it, the scene objects that leave are destroyed.
    bool usePool = true;
    /// A list too short to cover the view, both margins and a line does not loop, and becomes elastic.
    bool isLoop = false;
    bool snapToGrid = false;

    /// By default the one on its own scene object. The callbacks that are not set are its functions of these names.
    Ref<LuaBehaviour> luaBehaviour;
    /// An operation raises when it needs one of these four and finds none.
    ScrollRectExDelegate3 createItem;
    ScrollRectExDelegate5 getItemTag;
    /// Gets the instance table of the item's scene object, whenever that is given an item.
    ScrollRectExDelegate1 resetItem;
    ScrollRectExDelegate4 createLine;
    /// Gets the first item of the line at the view's start; of a snap or a scroll to an item, where that will end.
    ScrollRectExDelegate onItemIndexChanged;
    /// Gets the distance from the list's start to the view's.
    ScrollRectExDelegate2 onScrollPositionChanged;

    /// Starts afresh, at the beginning.
    void RefreshWithItemCount(int itemCount);
    /// These insert before `index`, and keep the position. A size holds until the item is shown and measured.
    void AddItem(int index) { AddItems(index, 1); }
    void AddItems(int index, int count) { Insert(index, count, std::nullopt); }
    void AddItem(int index, float width, float height) { AddItems(index, 1, width, height); }
    void AddItems(int index, int count, float width, float height) { Insert(index, count, {{width, height}}); }
    void RemoveItem(int index) { RemoveItems(index, 1); }
    void RemoveItems(int index, int count);

    /// These bring a line to the view's start, or as near as the list's end allows; a loop goes the shorter way.
    void ScrollToCell(int index);
    void ScrollToCellImmediate(int index);
    void ScrollToNextGroup() { ScrollByLine(1); }
    void ScrollToPreviousGroup() { ScrollByLine(-1); }

    /// None for an item that has not been laid out yet.
    Ref<ScrollItem> GetItem(int index) const;
    /// Of the items that have scene objects; -1 when there is none.
    int GetStartVisibleItemIndex() const { return shownItems.empty() ? -1 : shownItems.begin()->second.item->index; }
    int GetEndVisibleItemIndex() const { return shownItems.empty() ? -1 : shownItems.rbegin()->second.item->index; }
    Array<Ref<ScrollItem>> GetVisibleItems() const;

    void StopMovement() override;
    /// A drag that begins across this list goes, whole, to the ScrollRectEx around it.
    void OnBeginDrag(const Ref<Engine::UI::PointerEventData>& eventData) override;
    void OnDrag(const Ref<Engine::UI::PointerEventData>& eventData) override;
    void OnEndDrag(const Ref<Engine::UI::PointerEventData>& eventData) override;
    void OnScroll(const Ref<Engine::UI::PointerEventData>& eventData) override;
    void Rebuild(Engine::UI::CanvasUpdate step) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;

    Freedom CurrentFreedom() const override;
    Engine::Vector2 Overshoot(Engine::Vector2 delta) const override;
    void Coast(float deltaTime) override;
    void ReportChange() override;

private:
    using Line = Lists::FlowLines::Line;
    /// A scene object in use. It goes back to the pool that it came from, whatever scripts do to the item's record.
    struct ShownItem {
        Ref<ScrollItem> item;
        Ref<Engine::SceneObject> object;
        std::string tag;
    };
    /// A snap, or a scroll to an item.
    struct Glide {
        float target;
        float remaining;
    };

    int ItemCount() const { return static_cast<int>(m_ItemList.size()); }
    Lists::ScrollAxis Axis() const { return {direction == Direction::Horizontal}; }
    float Scrolled() const { return Axis().Scrolled(*content); }
    float ViewLength() const { return Axis().Length(viewRect()->rect().size()); }
    float ViewBreadth() const { return Axis().Breadth(viewRect()->rect().size()); }
    float Margin() const { return Engine::Mathf::Max(showOffset, 0); }

    // The records.
    void BindScript();
    void InitRecord(int itemCount, bool loops);
    void Insert(int index, int count, std::optional<Engine::Vector2> size);
    /// Lays the list out anew, where it is, after the edit has changed the items.
    void EditItems(const std::function<void()>& edit);
    const Ref<ScrollItem>& ItemAt(int place);

    // Layout.
    void CheckVisibility();
    void StopLoopIfShort();
    Engine::Vector2 SizeAt(int place);
    bool CreateGroup(bool isAfter);
    /// These measure items that may be far from the view.
    void CreateTo(int place);
    void CreateToDepth(float depth);
    void HideAllBut(const std::vector<Line>& kept);
    /// False when an item turns out not to be of the size that it was laid out with.
    bool ShowLine(const Line& line);

    // Scene objects.
    Ref<GameObjectPool> Pool() const { return content->sceneObject()->EnsureComponent<GameObjectPool>(); }
    Ref<Engine::SceneObject> Adopt(const Ref<Engine::SceneObject>& object) const;
    Ref<Engine::SceneObject> ShowItem(int place);
    void HideItem(int place);
    void ShowGroup(const Line& line);
    void PutAway(const Ref<Engine::SceneObject>& object, const std::string& tag, bool isReusable = true) const;
    void RefillPool();

    // Movement.
    Line CurrentLine(float scrolled) const;
    /// The depth to scroll to for the line at a place, which is reported as the current one.
    float AimAt(int place);
    std::optional<float> AimAtItem(int index);
    void ScrollByLine(int step);
    void ScrollToDepth(float depth);
    void SetSnapDestination(Engine::Vector2 pointerDelta);
    void ReportCurrent(const Line& line);

    /// An entry is empty until its item is first needed.
    std::vector<Ref<ScrollItem>> m_ItemList;
    Lists::FlowLines lines;
    /// By place.
    std::map<int, ShownItem> shownItems;
    std::vector<Line> separatedLines;
    bool isBound = false;
    bool needsSpareObjects = false;
    Lists::ChangeQueue changes{[this] { CheckVisibility(); }};

    Ref<ScrollRectEx> m_ParentScrollRect;
    bool m_CrossDragging = false;
    std::optional<Glide> glide;
    /// The depth at which the current item has been reported ahead.
    std::optional<float> aimedDepth;
    float reportedDepth = 0;
    int m_PreItemIndex = -1;
};

}
