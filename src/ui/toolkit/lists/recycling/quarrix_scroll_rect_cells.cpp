/*
 * Keeps the shown cells in step with the scroll position. UpdateCells works out which rounds of
 * the list are in view, recycles what has left them, and only then takes cells from the pool for
 * what has come in. A round is one pass of a looping list; without looping there is just round 0.
 * m_VisibleCells maps each shown record to its cell, so a record has at most one cell even when
 * two rounds are in view.
 */
#include "ui/toolkit/lists/recycling/quarrix_scroll_rect.h"

#include "foundation/logging/log.h"

namespace qx::Engine::UI {

using namespace Lists;

void QuarrixScrollRect::CalculateCellsAnchoredPosition(Vector2) {
    changes.Run([] {});
}

std::vector<QuarrixScrollRect::Round> QuarrixScrollRect::RoundsInView() const {
    const double scrolled = layout.Axis().Scrolled(*content);
    if (!IsLooping())
        return {{0, static_cast<float>(scrolled)}};
    // With a round length of 1000 and a range of 700, scrolling to 2800 gives round 2 scrolled by
    // 800; as that is past the range, round 3 scrolled by -200 is in view too.
    const double length = layout.RoundLength();
    const auto round = [&](double number) {
        return Round{Truncate<int64_t>(number), static_cast<float>(scrolled - number * length)};
    };
    const double number = std::floor(scrolled / length);
    const Round first = round(number);
    if (first.scrolled <= layout.Range())
        return {first};
    // The round that is nearer to the list's start leads.
    return scrolled < 0 ? std::vector{round(number + 1), first} : std::vector{first, round(number + 1)};
}

void QuarrixScrollRect::UpdateCells() {
    if (!m_IsInited || !content)
        return;
    const std::vector<Round> rounds = RoundsInView();
    // Recycling comes first, so that the cells just returned can be taken again below.
    CheckVisibleCells(rounds);
    for (const Round& round : rounds) {
        for (const int record : RecordsBecomingVisible(round)) {
            // Showing a cell runs its OnIndexChanged, so the queue is asked again before each one.
            if (changes.IsInterrupted())
                return;
            ShowCell(record, round);
        }
    }
}

void QuarrixScrollRect::CheckVisibleCells(const std::vector<Round>& rounds) {
    // RecycleCell takes entries out of the map, so the records are collected first and recycled
    // after the loop.
    std::vector<int> gone;
    for (const auto& [record, cell] : m_VisibleCells) {
        const auto round = std::ranges::find_if(
            rounds, [&](const Round& candidate) { return layout.IsVisible(record, candidate.scrolled); });
        if (round == rounds.end())
            gone.push_back(record);
        else if (cell && IsLooping())
            AdjustVisibleCellPosition(*cell, record, *round);
    }
    for (const int record : gone)
        RecycleCell(record);
}

// Cells appear outwards from those that are shown, and after a jump inwards from the nearer end of the list.
std::vector<int> QuarrixScrollRect::RecordsBecomingVisible(const Round& round) const {
    std::vector<int> records = layout.VisibleRecords(round.scrolled);
    const auto isShown = [&](int record) { return m_VisibleCells.contains(record); };
    // With records 3 to 7 in view and 5 and 6 shown, the rotation gives 5 6 7 3 4 and the reversal
    // 5 6 7 4 3, which leaves 7 4 3 to show.
    if (const auto shown = std::ranges::find_if(records, isShown); shown != records.end())
        std::reverse(std::rotate(records.begin(), shown, records.end()), records.end());
    else if (round.scrolled > layout.Range() / 2)
        std::ranges::reverse(records);
    std::erase_if(records, isShown);
    return records;
}

void QuarrixScrollRect::ShowCell(int record, const Round& round) {
    // The entry is made even when the pool gives nothing, so the record counts as shown and is not
    // tried again until it has left the view.
    const Ref<ScrollCell> cell = m_VisibleCells[record] = m_CellPool.Take(layout.Records()[record].cellPrefabIndex);
    if (!cell)
        return Log::Warning("QuarrixScrollRect: 对象池已空，无法获取滚动单元");
    AdjustVisibleCellPosition(*cell, record, round);
    cell->OnIndexChanged(layout.CellOf(record));
}

void QuarrixScrollRect::AdjustVisibleCellPosition(ScrollCell& cell, int record, const Round& round) const {
    const ScrollCellData& data = layout.Records()[record];
    // A record that starts at 40 lies at 2040 in round 2 and at -960 in round -1, if a round is
    // 1000 long.
    cell.SetAnchoredPosition(layout.Axis().Point(data.start + round.number * layout.RoundLength(), data.side));
}

void QuarrixScrollRect::RecycleCell(int record) {
    // A record that is not shown gives an empty node, and one without a cell has nothing to
    // return.
    const auto visible = m_VisibleCells.extract(record);
    if (visible && visible.mapped())
        m_CellPool.Return(layout.Records()[record].cellPrefabIndex, visible.mapped());
}

void QuarrixScrollRect::RecycleVisibleCells() {
    while (!m_VisibleCells.empty())
        RecycleCell(m_VisibleCells.begin()->first);
}

}
