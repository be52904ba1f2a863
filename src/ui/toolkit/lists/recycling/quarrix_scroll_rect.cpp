/*
 * Turns what the data source says into a layout, a content size and a stock of cells, and then
 * makes the instances over several frames. ReadDataSource leads: templates are loaded first, the
 * layout is built from their sizes, and the pool is filled by the layout's counts. Init, Clear and
 * the making of each instance go through `changes`, since they may call back into the data source
 * or a cell that in turn asks something of the view.
 */
#include "ui/toolkit/lists/recycling/quarrix_scroll_rect.h"

#include "platform/engine/canvas/axes.h"
#include "platform/runtime/console.h"
#include "ui/toolkit/lists/list_support.h"

#include <fmt/format.h>

namespace qx::Engine::UI {

using namespace Lists;

void QuarrixScrollRect::spacing(Vector2 value) {
    if (!Store(m_Spacing, value) || !m_IsInited || !content)
        return;
    // Read before Init, which puts the content back at its start.
    const Vector2 position = content->anchoredPosition();
    Init();
    ScrollToPosition(position, 0);
}

void QuarrixScrollRect::alignment(float value) {
    if (Store(m_Alignment, Share(value)) && m_IsInited && content)
        AlignContentAnchoredPosition();
}

void QuarrixScrollRect::Init() {
    changes.Run([this] { ReadDataSource(); });
}

void QuarrixScrollRect::Clear() {
    changes.Run([this] {
        m_IsInited = false;
        m_AutoScrollData.reset();
        // The pool destroys only idle cells, so the visible ones have to go back to it first.
        RecycleVisibleCells();
        m_CellPool.Clear();
        layout = {};
    });
}

void QuarrixScrollRect::Awake() {
    onValueChanged->AddListener({this, &QuarrixScrollRect::CalculateCellsAnchoredPosition});
}

void QuarrixScrollRect::OnEnable() {
    ScrollRect::OnEnable();
    StartMakingInstances();
}

void QuarrixScrollRect::OnDisable() {
    ScrollRect::OnDisable();
    // A view hidden in the middle of a drag would otherwise still count as dragged when it is
    // shown again.
    m_BeingDragged = false;
}

void QuarrixScrollRect::OnDestroy() {
    Clear();
    if (onValueChanged)
        onValueChanged->RemoveListener({this, &QuarrixScrollRect::CalculateCellsAnchoredPosition});
}

void QuarrixScrollRect::ReadDataSource() {
    // Held here because a callback may set another data source while this one is being read.
    const Ref<QuarrixScrollInitializer> source = m_ScrollInitializer;
    if (!source || !content)
        return;
    StopMovement();
    m_AutoScrollData.reset();
    m_Size = rectTransform()->rect().size();
    m_CellCount = CheckedItemCount(source->GetCellCount());
    const Array<std::optional<std::string>> paths = source->GetCellPrefabPaths();
    if (!paths)
        return;

    // Fill counts idle cells only. If the visible ones were not back by then, it would make new
    // ones in their place.
    RecycleVisibleCells();
    layout = {};
    m_CellPool.LoadCellPrefabs(paths);
    InitLayout(*source);
    InitCellPool();
    m_IsInited = true;
}

std::vector<CellLayout::Cell> QuarrixScrollRect::ReadCells(QuarrixScrollInitializer& source) const {
    const bool hasOwnSizes = source.IsCellDynamicSize();
    std::vector<CellLayout::Cell> cells;
    for (int index = 0; index < m_CellCount; ++index) {
        const int prefabIndex = source.GetCellPrefabIndex(index);
        // Checked before PrefabSize, which uses the index as it is.
        if (prefabIndex < 0 || prefabIndex >= m_CellPool.PrefabCount())
            throw IndexOutOfRangeException(fmt::format("模板索引{}没有对应的模板路径", prefabIndex));
        cells.push_back(
            {hasOwnSizes ? source.GetCellDynamicSize(index) : m_CellPool.PrefabSize(prefabIndex), prefabIndex});
    }
    return cells;
}

void QuarrixScrollRect::InitLayout(QuarrixScrollInitializer& source) {
    // With both anchors in one corner, a position of zero is the view's start, and sizeDelta is
    // the content's full size.
    PinTopLeft(*content);
    content->anchoredPosition({});
    layout = CellLayout({Axis(), m_Size, m_Spacing, m_Loop}, ReadCells(source));
    content->sizeDelta(layout.ContentSize());
    AlignContentAnchoredPosition();
}

void QuarrixScrollRect::AlignContentAnchoredPosition() {
    const ScrollAxis axis = layout.Axis();
    // A view 300 wide with content of 200 leaves 100, so an alignment of 0.5 moves the content by
    // 50. The depth along the scroll axis stays as it was.
    const float room = axis.Breadth(m_Size - layout.ContentSize());
    content->anchoredPosition(axis.Point(axis.Depth(content->anchoredPosition()), room * m_Alignment));
}

void QuarrixScrollRect::InitCellPool() {
    std::vector<int> counts;
    counts.reserve(m_CellPool.PrefabCount());
    for (int prefabIndex = 0; prefabIndex < m_CellPool.PrefabCount(); ++prefabIndex)
        counts.push_back(layout.MaxCellCount(prefabIndex));
    // For a view of 300 by 500 idle cells park at (-600, -1000), away from the places in the
    // layout.
    m_CellPool.Fill(counts, m_Size * -2);
    StartMakingInstances();
}

// Hiding the view ends the routine, and showing it starts another.
void QuarrixScrollRect::StartMakingInstances() {
    // Stopped first, so that two routines do not share one schedule.
    StopRoutine(instanceMaker);
    if (m_CellPool.HasUnmadeCells() && sceneObject()->activeInHierarchy())
        instanceMaker = StartRoutine(MakeInstances());
}

Routine QuarrixScrollRect::MakeInstances() {
    while (m_CellPool.HasUnmadeCells()) {
        co_yield nullptr;
        // Makes everything that is due by now: after a frame of 0.1 s that can be three cells.
        // Without content the cells stay scheduled.
        while (const Ref<ScrollCell> cell = content ? m_CellPool.TakeDueCell() : nullptr)
            Guarded("a list's cell",
                    [&] { changes.Run([this, cell] { cell->Instantiate(content, m_ScrollInitializer); }); });
    }
}

}
