/*
 * Moves the content by itself: scrolls to a cell or position, and snaps to a cell after a drag.
 * Every such scroll ends in ScrollToRawPosition, which stores it in m_AutoScrollData for Update to
 * play frame by frame. m_IsCellSnapped keeps a finished snap from starting again, until the next
 * drag clears it.
 */
#include "ui/toolkit/lists/recycling/quarrix_scroll_rect.h"

#include "platform/engine/frame/clock.h"

namespace qx::Engine::UI {

void QuarrixScrollRect::ScrollToCell(int index, float duration) {
    changes.Run([=, this] {
        if (!m_IsInited || !IsActive() || index >= m_CellCount)
            return;
        // An index without a record scrolls to where the content already is, which ends any other
        // movement.
        if (index < 0 || index >= std::ssize(layout.Records()))
            return ScrollToRawPosition(layout.Axis().Scrolled(*content), duration);
        // The target lies in the leading round, so a looping list does not wind back to round 0.
        const float roundStart = RoundsInView().front().number * layout.RoundLength();
        ScrollToRawPosition(roundStart + layout.Records()[index].start, duration);
    });
}

void QuarrixScrollRect::ScrollToPosition(Vector2 targetPosition, float duration) {
    changes.Run([=, this] {
        const float depth = -layout.Axis().Depth(targetPosition);
        if (m_IsInited && IsActive())
            ScrollToRawPosition(m_Snap ? NearestCellDepth(depth) : depth, duration);
    });
}

void QuarrixScrollRect::OnBeginDrag(const Ref<PointerEventData>& eventData) {
    if (!eventData->IsPrimary() || !IsActive())
        return;
    ScrollRect::OnBeginDrag(eventData);
    m_BeingDragged = true;
    m_IsCellSnapped = false;
    m_AutoScrollData.reset();
}

void QuarrixScrollRect::OnEndDrag(const Ref<PointerEventData>& eventData) {
    // Whether the list is active is not asked here, so a drag ends even if the list was switched
    // off during it.
    if (!eventData->IsPrimary())
        return;
    ScrollRect::OnEndDrag(eventData);
    m_BeingDragged = false;
    // With inertia the snap waits until Update finds the velocity low enough.
    if (!inertia)
        SnapIfPending();
}

void QuarrixScrollRect::Update() {
    if (m_BeingDragged || !content)
        return;
    if (m_AutoScrollData)
        Animate();
    else if (std::abs(Axis().Depth(velocity())) <= m_SnapVelocityThreshold)
        SnapIfPending();
}

float QuarrixScrollRect::NearestCellDepth(float depth) const {
    if (!IsLooping())
        return depth >= layout.Range() ? layout.Range() : layout.NearestStart(depth);
    const float length = layout.RoundLength();
    const float roundStart = std::floor(depth / length) * length;
    const float inRound = roundStart + layout.NearestStart(depth - roundStart);
    // The next round's start may be nearer than any cell of this round. With rounds of 1000 and a
    // last cell at 900, depth 1980 is 80 from 1900 but 20 from 2000, so 2000 wins.
    return std::abs(inRound - depth) <= roundStart + length - depth ? inRound : roundStart + length;
}

void QuarrixScrollRect::ScrollToRawPosition(float depth, float duration) {
    const float end = IsLooping() ? depth : Mathf::Clamp(depth, 0, layout.Range());
    // Returning before anything is stored leaves a running scroll as it was.
    if (!std::isfinite(end))
        return;
    m_AutoScrollData = {layout.Axis().Scrolled(*content), end, duration, Clock::Now()};
    StopMovement();
    m_IsCellSnapped = m_IsCellSnapped || m_Snap;
}

void QuarrixScrollRect::Animate() {
    if (!m_AutoScrollData || !content)
        return;
    const auto [start, end, duration, startTime] = *m_AutoScrollData;
    const double elapsed = Clock::Now() - startTime;
    float depth = end;
    if (IsBefore(elapsed, duration)) {
        const float progress = static_cast<float>(elapsed / duration);
        // Eases in and out: a quarter of the time covers about 0.16 of the way, and half the time
        // covers half.
        depth = Mathf::Lerp(start, end, progress * progress * (3 - 2 * progress));
    } else {
        m_AutoScrollData.reset();
    }
    layout.Axis().ScrollTo(*content, depth);
}

void QuarrixScrollRect::SnapIfPending() {
    if (m_Snap && !m_IsCellSnapped && content)
        ScrollToPosition(content->anchoredPosition(), m_SnapDuration);
}

}
