/*
 * Keeps in the content the cells and separator lines that the scroll position calls for, or the
 * whole list when usePool is off. UpdateView turns the position into a range of lines and that
 * into a range of places, parks what falls outside, and fills the gaps with parked objects before
 * it asks the scripts for new ones. Places run on past the ends of a looped list and are wrapped
 * to an index only where one is needed. Cells and separators share the same parking and creating
 * code, each with a rack of its own.
 */
#include "ui/toolkit/lists/same_size/scroll_rect_ex_same_size.h"

#include "foundation/logging/log.h"
#include "ui/toolkit/lists/list_support.h"

namespace qx::Vesper::UI {

using namespace Engine;
using namespace Lists;

namespace {

void Put(const Ref<SceneObject>& object, Vector2 position, Vector2 size) {
    if (!object)
        return;
    const Ref<RectTransform> rect = RectOf(object);
    rect->sizeDelta(size);
    rect->anchoredPosition(position);
}

}

Ref<SceneObject> ScrollRectExSameSize::Rack::TakeUnused() {
    // Null entries are dropped first, so a null result means only that nothing is left to reuse.
    std::erase(unused, nullptr);
    if (unused.empty())
        return nullptr;
    const Ref<SceneObject> object = unused.front();
    unused.pop_front();
    return object;
}

ScrollRectExSameSize::Places ScrollRectExSameSize::WantedLines() const {
    if (totalCount == 0 || !HasUsableSize())
        return {};
    const int64_t first = Truncate(std::floor(Scrolled() / LineLength()));
    if (isLoop)
        return {first, first + (usePool ? viewCount : std::max(viewCount, totalLines()))};
    if (!usePool)
        return {0, totalLines()};
    const int64_t inList = std::clamp<int64_t>(first, 0, totalLines());
    return {inList, std::min<int64_t>(inList + viewCount, totalLines())};
}

ScrollRectExSameSize::Places ScrollRectExSameSize::CellsOf(Places lines) const {
    const int64_t end = lines.end * maxPerLine;
    return {lines.first * maxPerLine, isLoop ? end : std::min<int64_t>(end, totalCount)};
}

Vector2 ScrollRectExSameSize::GetPosition(int64_t place) const {
    const int column = Wrap(place, maxPerLine);
    const int64_t line = (place - column) / maxPerLine;
    return Axis().Point(line * LineLength(), column * Axis().Breadth(cellSizeWithSpace()));
}

// Moves the standing cells to where their index belongs now, without calling a script; places left
// empty are for UpdateView to fill. A looped list can show one index at several places, hence the
// multimap, from which each place takes one cell.
void ScrollRectExSameSize::Reseat() {
    std::multimap<int, ScorllItemData> standing;
    for (const auto& [place, cell] : std::exchange(itemList.shown, {}))
        standing.emplace(cell.index, cell);
    const Places wanted = CellsOf(WantedLines());
    for (int64_t place = wanted.first; place < wanted.end; ++place) {
        if (const auto seated = standing.extract(Wrap(place, totalCount))) {
            itemList.shown[place] = seated.mapped();
            Put(seated.mapped().gameObject, GetPosition(place), cellSize);
        }
    }
    for (const auto& [index, cell] : standing)
        Park(itemList, cell.gameObject);
    // The empty range parks every separator, and without the reset UpdateView would return early
    // when the wanted lines are the same as before.
    MoveItemToPool(lineList, {});
    shownLines.reset();
}

void ScrollRectExSameSize::UpdateView() {
    if (IsBeingDestroyed() || !scrollRect->content)
        return;
    const Places lines = WantedLines();
    if (shownLines == lines)
        return;
    // Stays unset until all the work is done. If a script callback interrupts it, the next call
    // must not take a half-filled range for a finished one.
    shownLines.reset();
    const Places cells = CellsOf(lines);
    // Parking comes before creating, so that objects which have just left can serve the places
    // coming in.
    MoveItemToPool(itemList, cells);
    MoveItemToPool(lineList, lines);
    const auto goesOn = [this] { return !changes.IsInterrupted() && !IsBeingDestroyed(); };
    for (int64_t place = cells.first; place < cells.end && goesOn(); ++place)
        CreateItem(place);
    for (int64_t line = lines.first; line < lines.end && isShowLine && script.createLine && goesOn(); ++line)
        CreateLine(line);
    if (goesOn())
        shownLines = lines;
}

void ScrollRectExSameSize::MoveItemToPool(Rack& rack, Places kept) const {
    std::erase_if(rack.shown, [&](const auto& entry) {
        const bool leaves = entry.first < kept.first || entry.first >= kept.end;
        if (leaves)
            Park(rack, entry.second.gameObject);
        return leaves;
    });
}

// An entry whose creation failed has no object and adds nothing to the rack.
void ScrollRectExSameSize::Park(Rack& rack, const Ref<SceneObject>& object) const {
    if (!object)
        return;
    RectOf(object)->anchoredPosition(disableDistance);
    rack.unused.push_back(object);
}

Ref<SceneObject> ScrollRectExSameSize::NewObject(const Create& create, int index) const {
    // Scripts count from 1. A missing creator, a missing behaviour and a null answer all end in
    // the error below.
    Ref<SceneObject> object = create && luaBehaviour ? create(luaBehaviour->lua(), index + 1) : nullptr;
    if (!object) {
        Log::Error("ScrollRectExSameSize: a scene object was expected, but none was found, index = {}", index);
        return nullptr;
    }
    RectOf(object)->SetParent(scrollRect->content, false);
    PinTopLeft(*RectOf(object));
    return object;
}

void ScrollRectExSameSize::CreateItem(int64_t place) {
    const int index = Wrap(place, totalCount);
    if (const auto shown = itemList.shown.find(place); shown != itemList.shown.end()) {
        // The mark is cleared before the call, so one renumbering is reported once.
        if (ScorllItemData& cell = shown->second; std::exchange(cell.isRenumbered, false) && cell.gameObject)
            LuaBehaviour::CallHandler(luaBehaviour, script.updateItemIndex, TableOf(cell.gameObject), index + 1);
        return;
    }
    const Ref<SceneObject> recycled = itemList.TakeUnused();
    const Ref<SceneObject> object = recycled ? recycled : NewObject(script.createItem, index);
    // Recorded even when the object is null, so a failed creation is not repeated at each update
    // while the place stays shown.
    itemList.shown[place] = {index, object};
    Put(object, GetPosition(place), cellSize);
    // A new object got its index through createItem; only a reused one still has to be told.
    if (recycled)
        LuaBehaviour::CallHandler(luaBehaviour, script.resetItem, TableOf(object), index + 1);
}

void ScrollRectExSameSize::CreateLine(int64_t line) {
    if (lineList.shown.contains(line))
        return;
    const int index = Wrap(line, totalLines());
    const Ref<SceneObject> recycled = lineList.TakeUnused();
    const Ref<SceneObject> object = recycled ? recycled : NewObject(script.createLine, index);
    lineList.shown[line] = {index, object};
    if (!object)
        return;
    // In the middle of the gap after its line. Without room of its own it stays as thick as it was made.
    const ScrollAxis axis = Axis();
    const float thickness = lineSpace > 0 ? lineSpace : axis.Length(RectOf(object)->rect().size());
    const float depth = line * LineLength() + (axis.Length(cellSize) + LineLength() - thickness) / 2;
    Put(object, axis.Point(depth, 0), axis.Size(thickness, axis.Breadth(scrollRect->viewRect()->rect().size())));
}

}
