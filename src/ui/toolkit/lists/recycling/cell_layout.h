#pragma once

#include "ui/toolkit/lists/scroll_axis.h"

#include <deque>
#include <span>

namespace qx::Lists {

/// Where a cell lies, without the spacing after it.
struct ScrollCellData {
    float start = 0;
    float end = 0;
    float side = 0;
    int cellPrefabIndex = 0;

    /// A cell without a usable size takes no room and is never shown.
    bool hasSize = true;
};

/// The places of all cells of a QuarrixScrollRect. A looping list repeats them in rounds, and a round that would be
/// too short for the view holds several copies of the cells, so there may be more records than cells.
class CellLayout {
public:
    struct Settings {
        ScrollAxis axis;
        Vector2 viewSize;
        Vector2 spacing;
        bool fillsForLoop = false;
    };
    struct Cell {
        Vector2 size;
        int prefabIndex;
    };

    CellLayout() = default;
    CellLayout(const Settings& settings, std::span<const Cell> cells);

    const ScrollAxis& Axis() const { return settings.axis; }
    const std::vector<ScrollCellData>& Records() const { return m_CellDatas; }
    int CellOf(int record) const { return record % cellCount; }
    Vector2 ContentSize() const { return Axis().Size(roundLength - Spacing(), contentBreadth); }
    /// From one round's start to the next one's; 0 when no cell takes room.
    float RoundLength() const { return roundLength; }
    /// How far the view can scroll without a loop.
    float Range() const { return Engine::Mathf::Max(roundLength - Spacing() - ViewLength(), 0); }
    /// How many cells of the template can be in the view together.
    int MaxCellCount(int prefabIndex) const;

    /// With the view's start at that depth of the round. Touching the view's edge is enough.
    bool IsVisible(int record, float scrolled) const;
    /// In ascending order. Unless every cell starts and ends no earlier than the one before it, this tests them all.
    std::vector<int> VisibleRecords(float scrolled) const;
    /// The start of a cell that is nearest to the depth; of two, that of the earlier record.
    float NearestStart(float depth) const;

private:
    struct Window {
        /// Those that are in it at the end.
        std::deque<ScrollCellData> records;
        /// The most that it held on the way.
        size_t maxCellCount = 0;
    };

    float Spacing() const { return Axis().Length(settings.spacing); }
    float ViewLength() const { return Axis().Length(settings.viewSize); }
    void CalculateLayout(std::span<const Cell> cells);
    void CheckLayoutForLoop();
    void AddDuplicateCellsIntoContent();
    /// Slides a view's length over the template's records.
    Window CalculateCellCountForPool(int prefabIndex, int rounds) const;

    Settings settings;
    std::vector<ScrollCellData> m_CellDatas;
    int cellCount = 0;
    int prefabCount = 0;
    float roundLength = 0;
    float contentBreadth = 0;
    bool m_IsOrderLayout = true;
};

}
