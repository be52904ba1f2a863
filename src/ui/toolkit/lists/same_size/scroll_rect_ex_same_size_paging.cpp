/*
 * Moves the list by whole lines and shares drags with a parent list. Requests to scroll, to turn a
 * page or to snap after a drag meet in MoveOffset, which picks the target line and either jumps
 * there or starts a glide that Update carries on frame by frame. A drag that begins across the
 * list is passed to the parent from start to end, with this list's own scroll rect switched off
 * meanwhile.
 */
#include "ui/toolkit/lists/same_size/scroll_rect_ex_same_size.h"

#include "foundation/logging/log.h"
#include "platform/engine/frame/time.h"
#include "ui/toolkit/lists/list_support.h"

namespace qx::Vesper::UI {

using namespace Engine;
using namespace Lists;
using Engine::UI::PointerEventData;

void ScrollRectExSameSize::ScrollToPosImmediate(float normalizedPos) {
    Change([=, this] {
        // A glide left running would overwrite the new position in the next Update.
        glide.reset();
        Axis().isHorizontal ? scrollRect->horizontalNormalizedPosition(normalizedPos)
                            : scrollRect->verticalNormalizedPosition(normalizedPos);
    });
}

float ScrollRectExSameSize::GetScrollToPosNormalizedPos() const {
    return scrollRect ? Axis().Length(scrollRect->normalizedPosition()) : 0;
}

void ScrollRectExSameSize::OnBeginDrag(const Ref<PointerEventData>& eventData) {
    if (!eventData->IsPrimary())
        return;
    const RecursionGuard guard;
    // Decided once, at the start of the drag; OnDrag and OnEndDrag only follow isDrag.
    isDrag = parentScrollRect && Axis().IsCrossedBy(eventData->delta);
    if (isDrag) {
        scrollRect->enabled(false);
        parentScrollRect->scrollRect->OnBeginDrag(eventData);
        return parentScrollRect->OnBeginDrag(eventData);
    }
    glide.reset();
    // OnEndDrag compares with this line to tell a short flick from a drag that has already reached
    // another line.
    prePageIndex = GetPageIndex();
}

void ScrollRectExSameSize::OnDrag(const Ref<PointerEventData>& eventData) {
    if (!isDrag)
        return;
    const RecursionGuard guard;
    parentScrollRect->scrollRect->OnDrag(eventData);
    parentScrollRect->OnDrag(eventData);
}

void ScrollRectExSameSize::OnEndDrag(const Ref<PointerEventData>& eventData) {
    if (!eventData->IsPrimary())
        return;
    if (isDrag)
        return EndCrossDrag(eventData);
    if (!snapToGrid)
        return;
    Change([this, forwards = -Axis().Depth(eventData->position - eventData->pressPosition)] {
        const int64_t nearest = GetPageIndex();
        const bool isFlick = nearest == prePageIndex && std::abs(forwards) > intervalRoll;
        MoveOffset(nearest + (!isFlick ? 0 : forwards > 0 ? 1 : -1));
    });
}

void ScrollRectExSameSize::OnDisable() {
    // No end of the drag may arrive once this is disabled, so the scroll rect is switched on again
    // and the parent released here.
    if (isDrag)
        EndCrossDrag(New<PointerEventData>());
}

void ScrollRectExSameSize::Update() {
    if (!glide || !scrollRect->content)
        return;
    glide->leftTime -= Time::unscaledDeltaTime();
    // The speed falls evenly to 0, so the way that is left goes with the square of the time that is left.
    const float share = glide->leftTime > 0 ? glide->leftTime / glide->totalTime : 0;
    // With destination 500, offset 300 and half the time left, the depth is 500 - 300 / 4 = 425.
    // At share 0 it is exactly the destination.
    const float depth = glide->destination - glide->offset * share * share;
    if (share == 0)
        glide.reset();
    scrollRect->StopMovement();
    Axis().ScrollTo(*scrollRect->content, depth);
}

// The line nearest to the view's start. It is neither clamped nor wrapped, so a looped list can
// give a negative one or one past the end. Halves go to the even line: 2.5 gives 2 and 3.5 gives
// 4.
int64_t ScrollRectExSameSize::GetPageIndex() const {
    return HasUsableSize() ? RoundToEven(Scrolled() / LineLength()) : 0;
}

float ScrollRectExSameSize::FixContentPos(float depth) const {
    if (isLoop && totalCount > 0)
        return depth;
    // Content of 1000 in a view of 300 can scroll to 700 at most; content shorter than the view
    // stays at 0.
    const float range = Axis().Length(scrollRect->content->rect().size() - scrollRect->viewRect()->rect().size());
    return Mathf::Clamp(depth, 0, Mathf::Max(range, 0));
}

void ScrollRectExSameSize::ScrollTo(Unit unit, int index, Way way) {
    Change([=, this] {
        const int count = unit == Unit::Cell ? totalCount : totalLines();
        if (!IsTurnPage())
            return;
        if (index < 0 || index >= count)
            return Log::Info("input page error index ={},current pageTotalCount = {}", index, count);
        const int perLine = unit == Unit::Cell ? maxPerLine : 1;
        const int64_t here = GetPageIndex() * perLine;
        int64_t place = index;
        // WithinRound keeps to the round now in view: with 10 entries, here at 23 and index 9, the
        // place is 23 - 3 + 9 = 29.
        if (isLoop)
            place = way == Way::WithinRound ? here - Wrap(here, count) + index : NearestPlace(index, count, here);
        MoveOffset((place - Wrap(place, perLine)) / perLine, way != Way::AtOnce);
    });
}

void ScrollRectExSameSize::TurnPage(int step) {
    Change([=, this] { MoveOffset((glide ? currentInternalIndex : GetPageIndex()) + step); });
}

bool ScrollRectExSameSize::IsTurnPage() const {
    if (totalCount == 0)
        Log::Info("error element Count ={}", totalCount);
    return totalCount > 0 && HasUsableSize();
}

void ScrollRectExSameSize::MoveOffset(int64_t line, bool glides) {
    if (!IsTurnPage())
        return;
    currentInternalIndex = isLoop ? line : std::clamp<int64_t>(line, 0, totalLines() - 1);
    currentPageIndex = Wrap(currentInternalIndex, totalLines());
    const float destination = FixContentPos(currentInternalIndex * LineLength());
    const float offset = destination - Scrolled();
    const float totalTime = Mathf::Pow(std::abs(offset), dragRat) / dragParameter;
    scrollRect->StopMovement();
    // A distance of 0 or a dragParameter of 0 can give a time that is 0, infinite or not a number;
    // the list then jumps.
    if (glides && totalTime > 0 && std::isfinite(totalTime)) {
        glide = {destination, offset, totalTime, totalTime};
    } else {
        glide.reset();
        Axis().ScrollTo(*scrollRect->content, destination);
    }
    // Called as soon as the target is set, so a glide is still under way when the script hears of
    // it.
    LuaBehaviour::CallHandler(luaBehaviour, script.onItemIndexChanged, currentPageIndex + 1);
}

void ScrollRectExSameSize::EndCrossDrag(const Ref<PointerEventData>& eventData) {
    // Cleared first, so that an OnDisable set off by the calls below does not end the drag twice.
    isDrag = false;
    scrollRect->enabled(true);
    if (parentScrollRect) {
        parentScrollRect->scrollRect->OnEndDrag(eventData);
        parentScrollRect->OnEndDrag(eventData);
    }
}

}
