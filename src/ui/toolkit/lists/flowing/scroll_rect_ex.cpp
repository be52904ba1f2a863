/*
 * Holds the item records of the list and starts its layout anew whenever their number changes.
 * Changes go through the change queue, put away the shown objects, alter the records and then
 * reset the lines with InitRecord. Lines and scene objects are made again later, by
 * CheckVisibility. The script's handlers have to be bound before that, which is why the entry
 * points call BindScript first.
 */
#include "ui/toolkit/lists/flowing/scroll_rect_ex.h"

#include "foundation/logging/log.h"
#include "ui/toolkit/lists/list_support.h"

namespace qx::Vesper::UI {

using namespace Engine;
using namespace Lists;

void ScrollRectEx::RefreshWithItemCount(int itemCount) {
    BindScript();
    // The count is checked while the lambda is being built, so one that is too large throws before
    // the list is touched.
    changes.Run([this, count = CheckedItemCount(itemCount)] {
        m_CrossDragging = false;
        StopMovement();
        InitRecord(count, isLoop);
        m_ItemList.assign(count, nullptr);
        content->anchoredPosition({});
        // Agrees with the position just set, so that ReportChange finds nothing new; the script is
        // told of the 0 here instead.
        reportedDepth = 0;
        LuaBehaviour::CallHandler(luaBehaviour, onScrollPositionChanged, 0.0f);
        CheckVisibility();
        if (snapToGrid)
            ReportCurrent(lines.Holding(0));
        LuaBehaviour::CallHandler(luaBehaviour, onScrollPositionChanged, 0.0f);
    });
}

void ScrollRectEx::RemoveItems(int index, int count) {
    changes.Run([=, this] {
        if (index < 0 || index >= ItemCount())
            return Log::Info("Wrong Index To Remove");
        // Cut to what is there: of 10 items, removing 5 from index 8 removes 2, and a negative
        // count removes none.
        const int removed = std::clamp(count, 0, ItemCount() - index);
        EditItems([&] { m_ItemList.erase(m_ItemList.begin() + index, m_ItemList.begin() + index + removed); });
    });
}

Ref<ScrollItem> ScrollRectEx::GetItem(int index) const {
    if (index < 0 || index >= ItemCount())
        ThrowIndexOutOfRange(index, m_ItemList.size());
    return m_ItemList[index];
}

Array<Ref<ScrollItem>> ScrollRectEx::GetVisibleItems() const {
    std::vector<Ref<ScrollItem>> items;
    items.reserve(shownItems.size());
    for (const auto& [place, shown] : shownItems)
        items.push_back(shown.item);
    return Array<Ref<ScrollItem>>(std::move(items));
}

void ScrollRectEx::Awake() {
    BindScript();
    // A script that has filled the list before it woke keeps its items.
    if (content && m_ItemList.empty())
        RefreshWithItemCount(0);
}

void ScrollRectEx::Start() {
    m_ParentScrollRect = Enclosing<ScrollRectEx>(*this);
}

void ScrollRectEx::OnDestroy() {
    createItem = nullptr;
    getItemTag = nullptr;
    resetItem = nullptr;
    createLine = nullptr;
    onItemIndexChanged = nullptr;
    onScrollPositionChanged = nullptr;
}

void ScrollRectEx::BindScript() {
    if (!luaBehaviour)
        luaBehaviour = ScriptOf(sceneObject());
    // The flag is set last, once there is a Lua table, so a call that comes too early leaves the
    // binding to a later one.
    if (!luaBehaviour || !luaBehaviour->lua() || std::exchange(isBound, true))
        return;
    BindHandler(luaBehaviour, createItem, "createItem");
    BindHandler(luaBehaviour, getItemTag, "getItemTag");
    BindHandler(luaBehaviour, resetItem, "resetItem");
    BindHandler(luaBehaviour, createLine, "createLine");
    BindHandler(luaBehaviour, onItemIndexChanged, "onItemIndexChanged");
    BindHandler(luaBehaviour, onScrollPositionChanged, "onScrollPositionChanged");
}

void ScrollRectEx::InitRecord(int itemCount, bool loops) {
    HideAllBut({});
    PinTopLeft(*content);
    content->sizeDelta({});
    if (loops)
        movementType = MovementType::Unrestricted;
    lines = FlowLines({Axis(), ViewBreadth(), cellSpace, itemCount, loops});
    needsSpareObjects = true;
}

void ScrollRectEx::Insert(int index, int count, std::optional<Vector2> size) {
    if (count <= 0)
        return Log::Info("Count should be positive");
    BindScript();
    changes.Run([=, this] {
        if (index < 0 || index > ItemCount())
            ThrowIndexOutOfRange(index, m_ItemList.size());
        // Added in 64 bits, since the sum could overflow an int before the limit is checked. It
        // throws before any record changes.
        CheckedItemCount(int64_t{ItemCount()} + count);
        EditItems([&] {
            const auto first = m_ItemList.insert(m_ItemList.begin() + index, count, nullptr);
            // Each place gets a record of its own. Without a size the entries stay null until
            // ItemAt fills them.
            if (size)
                std::generate_n(first, count, [&] { return New<ScrollItem>(*size); });
        });
    });
}

void ScrollRectEx::EditItems(const std::function<void()>& edit) {
    // A loop goes back to its first round, since the lengths of the others are about to change.
    const Line current = lines.IsLoop() ? lines.At(Scrolled()) : nullptr;
    // With 10 items, a line that starts at place 23 is looked for again at place 3.
    const int place = current ? current->startIndex % ItemCount() : 0;
    const float intoLine = current ? Scrolled() - current->start : 0;

    // Objects and lines are kept by place, and the edit shifts the places, so both are cleared
    // first.
    InitRecord(0, false);
    edit();
    for (int index = 0; index < ItemCount(); ++index)
        if (m_ItemList[index])
            m_ItemList[index]->index = index;
    InitRecord(ItemCount(), isLoop);
    // InitRecord leaves the content's position alone, so a list that was not in a later round is
    // already where it should be.
    if (!current || place == current->startIndex)
        return;
    CreateTo(place);
    const Line same = lines.Holding(place);
    // The glide's target is a depth in the round that has just been left.
    glide.reset();
    Axis().ScrollTo(*content, same ? same->start + intoLine : 0);
}

const Ref<ScrollItem>& ScrollRectEx::ItemAt(int place) {
    // In a loop of 10, places 2 and 12 share the record at index 2, so a record cannot tell which
    // place it is shown at.
    const int index = Wrap(place, ItemCount());
    Ref<ScrollItem>& item = m_ItemList[index];
    if (!item) {
        item = New<ScrollItem>();
        item->index = index;
    }
    return item;
}

}
