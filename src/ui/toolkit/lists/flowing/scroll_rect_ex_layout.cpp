/*
 * Lays out lines as the view nears them and gives their items scene objects. CheckVisibility
 * drives it: CreateGroup adds lines until they cover the view and its margins, HideAllBut puts
 * away what lies outside, and ShowLine shows and places the rest. An item of unknown size has to
 * be shown to be measured, so layout itself can call the script. Those callbacks can interrupt the
 * work, hence the repeated checks of the change queue. Objects go back to the pool through
 * PutAway.
 */
#include "ui/toolkit/lists/flowing/scroll_rect_ex.h"

#include "platform/engine/render/screen.h"
#include "ui/toolkit/lists/list_support.h"

namespace qx::Vesper::UI {

using namespace Engine;
using namespace Lists;

void ScrollRectEx::CheckVisibility() {
    if (!content || IsBeingDestroyed())
        return;
    StopLoopIfShort();
    // With a view of 500, a margin of 100 and a scroll of 1000, the window runs from 900 to 1600.
    const float from = Scrolled() - Margin();
    const float to = Scrolled() + ViewLength() + Margin();
    // A line whose item measures differently is dropped, and the round starts again. This ends
    // because a record measures no more than its first object.
    for (bool isSettled = false; !isSettled;) {
        while (!changes.IsInterrupted() && lines.End() <= to && CreateGroup(true)) {
        }
        while (!changes.IsInterrupted() && lines.Start() > from && CreateGroup(false)) {
        }
        if (changes.IsInterrupted())
            return;
        const std::vector<Line> window = lines.Between(from, to);
        HideAllBut(window);
        isSettled = std::ranges::all_of(window, [&](const Line& line) { return ShowLine(line); });
    }
    // The flag is left standing after an interruption, so that a later pass still refills the
    // pool.
    if (!changes.IsInterrupted() && std::exchange(needsSpareObjects, false))
        RefillPool();
}

void ScrollRectEx::StopLoopIfShort() {
    if (!lines.IsLoop())
        return;
    // With a view of 500, margins of 100 and a largest line of 120, a round must be longer than
    // 820 to loop. The largest extent is read afresh each time, as new lines can raise it.
    const auto isShort = [&](float length) { return length <= ViewLength() + 2 * Margin() + lines.LargestExtent(); };
    while (!changes.IsInterrupted() && !lines.HasAllItems() && isShort(lines.End()) && CreateGroup(true)) {
    }
    const Line last = lines.Holding(ItemCount() - 1);
    if (!lines.HasAllItems() || (last && !isShort(last->End())))
        return;
    movementType = MovementType::Elastic;
    // This sets the lines to not loop but leaves isLoop as it is, so the next edit or refresh
    // tries to loop again.
    InitRecord(ItemCount(), false);
    content->anchoredPosition({});
}

Vector2 ScrollRectEx::SizeAt(int place) {
    // ShowItem gives the record its object, and that measures it. An item that came with a size is
    // not shown for this.
    if (!ItemAt(place)->HasSize())
        ShowItem(place);
    return ItemAt(place)->size();
}

bool ScrollRectEx::CreateGroup(bool isAfter) {
    const FlowLines::Measure measure = [this](int place) { return SizeAt(place); };
    if (!(isAfter ? lines.AddAfter(measure) : lines.AddBefore(measure)))
        return false;
    content->sizeDelta(Axis().Size(lines.End(), 0));

    // What was only made to be measured makes way at once, so that a long jump needs no more objects than a step.
    const Line line = lines.Holding(isAfter ? lines.EndPlace() - 1 : lines.FirstPlace());
    // With a window from 900 to 1600, a line that starts at 1600 is far and one that ends at 900
    // is not.
    const bool isFar = line->End() < Scrolled() - Margin() || line->start >= Scrolled() + ViewLength() + Margin();
    for (int place = line->startIndex; place <= line->endIndex; ++place) {
        ItemAt(place)->groupIndex = line->groupIndex;
        if (isFar)
            HideItem(place);
    }
    return true;
}

void ScrollRectEx::CreateTo(int place) {
    // Stops as well when no line can be added, so the place may still have none; callers test what
    // Holding returns.
    while (place >= lines.EndPlace() && CreateGroup(true)) {
    }
    while (place < lines.FirstPlace() && CreateGroup(false)) {
    }
}

void ScrollRectEx::CreateToDepth(float depth) {
    while (lines.End() < depth && CreateGroup(true)) {
    }
}

void ScrollRectEx::HideAllBut(const std::vector<Line>& kept) {
    // An empty list of kept lines empties shownItems here, so the next loop never reads the back
    // of an empty vector. Trimming both ends is enough because the kept lines are in order and
    // follow one another.
    while (!shownItems.empty() && (kept.empty() || shownItems.begin()->first < kept.front()->startIndex))
        HideItem(shownItems.begin()->first);
    while (!shownItems.empty() && shownItems.rbegin()->first > kept.back()->endIndex)
        HideItem(shownItems.rbegin()->first);
    for (const Line& line : std::exchange(separatedLines, {})) {
        if (std::ranges::find(kept, line) != kept.end()) {
            separatedLines.push_back(line);
        } else {
            PutAway(line->gameObject(), ScrollGroup::Tag);
            // ShowLine makes a separator for a line that has none, so the line must let go of the
            // one put away.
            line->gameObject(nullptr);
        }
    }
}

bool ScrollRectEx::ShowLine(const Line& line) {
    const ScrollAxis axis = lines.Axis();
    // Half the spacing comes before the first item: in a vertical list, items 90 wide with a
    // spacing of 10 lie at 5, 105 and 205.
    float side = axis.Breadth(cellSpace) / 2;
    bool keepsItsSize = true;
    for (int place = line->startIndex; place <= line->endIndex && !changes.IsInterrupted(); ++place) {
        const Ref<ScrollItem> item = ItemAt(place);
        // Read before ShowItem, which may replace a size given in advance with the measured one.
        const Vector2 expected = item->size();
        const Ref<SceneObject> object = ShowItem(place);
        item->SetPositionRecord(axis.Point(line->start + axis.Length(cellSpace) / 2, side));
        // Goes to the object of this place, as the shared record may hold another one.
        if (object)
            RectOf(object)->anchoredPosition(item->position());
        side += axis.Breadth(item->size() + cellSpace);
        keepsItsSize = keepsItsSize && item->size() == expected;
    }
    if (!keepsItsSize) {
        lines.DropFrom(*line);
    } else if (lineSpace > 0 && !line->gameObject() && !changes.IsInterrupted()) {
        ShowGroup(line);
    }
    return keepsItsSize;
}

Ref<SceneObject> ScrollRectEx::Adopt(const Ref<SceneObject>& object) const {
    RectOf(object)->SetParent(content, false);
    return object;
}

Ref<SceneObject> ScrollRectEx::ShowItem(int place) {
    if (const auto shown = shownItems.find(place); shown != shownItems.end())
        return shown->second.object;
    const int number = Wrap(place, ItemCount()) + 1;
    const std::string tag = getItemTag(luaBehaviour->lua(), number);
    Ref<SceneObject> object = usePool ? Pool()->GetFromPool(tag) : nullptr;
    if (!object)
        object = Adopt(createItem(luaBehaviour->lua(), number));
    try {
        // The script fills the object before the record receives it below, since that is when it
        // is measured. If this throws, shownItems does not know the object yet, so it is put away
        // here.
        resetItem(luaBehaviour->lua(), TableOf(object), number);
    } catch (const std::exception&) {
        PutAway(object, tag);
        throw;
    }
    const Ref<ScrollItem> item = ItemAt(place);
    shownItems[place] = {item, object, tag};
    item->tag = tag;
    item->gameObject(object);
    if (object)
        PinTopLeft(*RectOf(object));
    return object;
}

void ScrollRectEx::HideItem(int place) {
    const auto node = shownItems.extract(place);
    if (!node)
        return;
    const auto& [item, object, tag] = node.mapped();
    // The record may have been given another object since, by a script or by another place in a
    // loop; that one must stay.
    if (item->gameObject() == object)
        item->gameObject(nullptr);
    PutAway(object, tag, item->reusable);
}

void ScrollRectEx::ShowGroup(const Line& line) {
    const ScrollAxis axis = lines.Axis();
    const Ref<SceneObject> pooled = usePool ? Pool()->GetFromPool(ScrollGroup::Tag) : nullptr;
    line->gameObject(pooled ? pooled : Adopt(createLine(luaBehaviour->lua())));
    separatedLines.push_back(line);
    const Ref<RectTransform> rect = RectOf(line->gameObject());
    PinTopLeft(*rect);
    // Comes after PinTopLeft, which sets the pivot too. The separator is centred on the line's
    // end: 4 thick at 300, it covers 298 to 302.
    rect->pivot(axis.isHorizontal ? Vector2(0.5f, 1) : Vector2(0, 0.5f));
    rect->sizeDelta(axis.Size(lineSpace, ViewBreadth() - axis.Breadth(cellSpace)));
    line->SetPosition(axis.Point(line->End(), axis.Breadth(cellSpace) / 2));
}

void ScrollRectEx::PutAway(const Ref<SceneObject>& object, const std::string& tag, bool isReusable) const {
    if (!object || !usePool || !isReusable)
        return Destroy(object);
    const float screen = Axis().Breadth(Vector2(Screen::width(), Screen::height()));
    const Ref<RectTransform> rect = RectOf(object);
    // A waiting object is not deactivated but moved aside, past the view by a whole screen: 2320
    // for a view 400 wide on a screen 1920 wide.
    rect->anchoredPosition(Axis().Point(Axis().Depth(rect->anchoredPosition()), ViewBreadth() + screen));
    Pool()->ReturnToPool(object, tag);
}

void ScrollRectEx::RefillPool() {
    Pool()->Clear();
    // Makes one spare for each shown item with a tag. The script fills a spare when ShowItem takes
    // it from the pool.
    for (const auto& [place, shown] : shownItems)
        if (usePool && !shown.tag.empty() && !changes.IsInterrupted())
            PutAway(Adopt(createItem(luaBehaviour->lua(), Wrap(place, ItemCount()) + 1)), shown.tag);
}

}
