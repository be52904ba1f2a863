/*
 * Works out where each cell lies along and across the scroll axis, which records a scrolled view
 * touches, and how many cells of a template the pool needs. The constructor does all the placing:
 * it lays out one round, repeats it if a loop needs that, and last notes whether the records are
 * sorted. The other public methods only read that result. Copies are appended in whole sets of
 * cells, which is what lets CellOf find a record's cell by its remainder.
 */
#include "ui/toolkit/lists/recycling/cell_layout.h"

#include "foundation/logging/log.h"
#include "ui/toolkit/lists/list_support.h"
#include "ui/toolkit/lists/recycling/skyline.h"

namespace qx::Lists {

CellLayout::CellLayout(const Settings& settings, std::span<const Cell> cells)
    : settings(settings), cellCount(static_cast<int>(cells.size())) {
    CalculateLayout(cells);
    if (const auto bad = std::ranges::find(m_CellDatas, false, &ScrollCellData::hasSize); bad != m_CellDatas.end())
        Log::Error("QuarrixScrollRect: cell {} has a size of 0, and is not shown.", bad - m_CellDatas.begin());
    // A round of length 0 has to stay out: copies would not lengthen it, and the filling would go
    // on up to maxItemCount.
    if (settings.fillsForLoop && roundLength > 0)
        CheckLayoutForLoop();
    // The binary searches in VisibleRecords need both the starts and the ends in ascending order.
    // This comes last so that it covers the copies as well.
    m_IsOrderLayout = std::ranges::is_sorted(m_CellDatas, {}, &ScrollCellData::start) &&
                      std::ranges::is_sorted(m_CellDatas, {}, &ScrollCellData::end);
}

int CellLayout::MaxCellCount(int prefabIndex) const {
    // Where two rounds meet, the last cells are in view with the first ones; but no record is shown twice.
    const size_t most = CalculateCellCountForPool(prefabIndex, settings.fillsForLoop ? 2 : 1).maxCellCount;
    const size_t all = std::ranges::count(m_CellDatas, prefabIndex, &ScrollCellData::cellPrefabIndex);
    return static_cast<int>(std::min(most, all));
}

bool CellLayout::IsVisible(int record, float scrolled) const {
    const ScrollCellData& data = m_CellDatas[record];
    return data.hasSize && data.end >= scrolled && data.start <= scrolled + ViewLength();
}

std::vector<int> CellLayout::VisibleRecords(float scrolled) const {
    auto first = m_CellDatas.begin();
    auto last = m_CellDatas.end();
    // With cells of 100 end to end, a view of 250 and a depth of 150, the first end at or after
    // 150 is that of record 1, and the last start up to 400 is that of record 4, so 1 to 4 are
    // tested. Unsorted records are all tested.
    if (m_IsOrderLayout) {
        first = std::ranges::lower_bound(m_CellDatas, scrolled, {}, &ScrollCellData::end);
        last = std::ranges::upper_bound(first, last, scrolled + ViewLength(), {}, &ScrollCellData::start);
    }
    std::vector<int> visible;
    for (; first != last; ++first)
        if (const int record = static_cast<int>(first - m_CellDatas.begin()); IsVisible(record, scrolled))
            visible.push_back(record);
    return visible;
}

float CellLayout::NearestStart(float depth) const {
    const auto distance = [&](const ScrollCellData& data) { return std::abs(data.start - depth); };
    return m_CellDatas.empty() ? 0 : std::ranges::min(m_CellDatas, {}, distance).start;
}

void CellLayout::CalculateLayout(std::span<const Cell> cells) {
    const ScrollAxis& axis = Axis();
    // Each cell brings its spacing along, so the breadth gets one more: three cells of 100 with a
    // spacing of 10 take 330, which a view of 320 can hold only with that extra 10.
    Skyline skyline(axis.Breadth(settings.viewSize + settings.spacing));
    // Kept across the loop, so that a cell without a usable size repeats the place of the one
    // before it and does not spoil the sorted order.
    ScrollCellData data;
    for (const Cell& cell : cells) {
        data.cellPrefabIndex = cell.prefabIndex;
        data.hasSize = IsUsableCellSize(cell.size, settings.spacing);
        if (data.hasSize) {
            const Vector2 room = cell.size + settings.spacing;
            const Skyline::Spot spot = skyline.Place(axis.Length(room), axis.Breadth(room));
            data.start = spot.depth;
            data.end = spot.depth + axis.Length(cell.size);
            data.side = spot.side;
        }
        m_CellDatas.push_back(data);
        prefabCount = std::max(prefabCount, cell.prefabIndex + 1);
    }
    roundLength = skyline.UsedLength();
    contentBreadth = skyline.UsedBreadth() - axis.Breadth(settings.spacing);
}

void CellLayout::CheckLayoutForLoop() {
    while (roundLength < ViewLength() && m_CellDatas.size() < maxItemCount)
        AddDuplicateCellsIntoContent();
    // A record's end and its start in the next round lie a round less its own length apart. If the
    // view spans that, one record would have to show twice, though it has one cell at most. With a
    // view of 100, a round of 120 and a cell of 30 the gap is 90, so another copy is added, and
    // the gap grows to 210.
    const auto showsAtBothEnds = [&](const ScrollCellData& data) {
        return roundLength - (data.end - data.start) <= ViewLength();
    };
    for (int prefabIndex = 0; prefabIndex < prefabCount; ++prefabIndex)
        if (std::ranges::any_of(CalculateCellCountForPool(prefabIndex, 1).records, showsAtBothEnds))
            return AddDuplicateCellsIntoContent();
}

void CellLayout::AddDuplicateCellsIntoContent() {
    const size_t copies = m_CellDatas.size() / cellCount;
    const float copyLength = roundLength / copies;
    for (int cell = 0; cell < cellCount; ++cell) {
        // The list grows with each pass, so this index walks through the last copy: for 3 cells it
        // reads 0, 1 and 2. The record is taken by value, because the original must keep its
        // place.
        ScrollCellData data = m_CellDatas[m_CellDatas.size() - cellCount];
        data.start += copyLength;
        data.end += copyLength;
        m_CellDatas.push_back(data);
    }
    roundLength = (copies + 1) * copyLength;
}

CellLayout::Window CellLayout::CalculateCellCountForPool(int prefabIndex, int rounds) const {
    Window window;
    for (int round = 0; round < rounds; ++round) {
        for (ScrollCellData data : m_CellDatas) {
            if (data.cellPrefabIndex != prefabIndex || !data.hasSize)
                continue;
            data.start += round * roundLength;
            data.end += round * roundLength;
            // What stays in the window can share the view with this record. With cells of 100 end
            // to end and a view of 250, the cell at 400 drops the one that ends at 100, and the
            // window never holds more than 4.
            while (!window.records.empty() && data.start - window.records.front().end > ViewLength())
                window.records.pop_front();
            window.records.push_back(data);
            window.maxCellCount = std::max(window.maxCellCount, window.records.size());
        }
    }
    return window;
}

}
