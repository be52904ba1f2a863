#pragma once

#include "platform/engine/canvas/widgets/scroll_rect.h"
#include "ui/toolkit/lists/change_queue.h"
#include "ui/toolkit/lists/recycling/cell_layout.h"
#include "ui/toolkit/lists/recycling/cell_pool.h"

namespace qx::Engine::UI {

/// A list or grid of any number of cells, of mixed sizes, that keeps only as many instances as can be in view together.
/// It scrolls horizontally when `horizontal` is set, and otherwise vertically. Cell indices start at 0.
/// What the data source or a cell asks of the view from inside a callback is done once that has returned.
class REFLECT WRAPPED QuarrixScrollRect : public ScrollRect {
public:
    PROPERTY SERIALIZED Ref<QuarrixScrollInitializer> scrollInitializer() const { return m_ScrollInitializer; }
    void scrollInitializer(const Ref<QuarrixScrollInitializer>& value) { m_ScrollInitializer = value; }
    /// Changing it lays an initialised view out again, and keeps its position.
    PROPERTY SERIALIZED Vector2 spacing() const { return m_Spacing; }
    void spacing(Vector2 value);
    /// Where content that is narrower than the view lies across it: from 0, the start, to 1.
    PROPERTY SERIALIZED float alignment() const { return m_Alignment; }
    void alignment(float value);
    /// Repeats the cells without end. Set it before Init, and make the movement unrestricted.
    PROPERTY SERIALIZED bool loop() const { return m_Loop; }
    void loop(bool value) { m_Loop = value; }
    /// Settles on the nearest cell after a drag, once the speed has fallen to the threshold.
    PROPERTY SERIALIZED bool snap() const { return m_Snap; }
    void snap(bool value) { m_Snap = value; }
    PROPERTY SERIALIZED float snapVelocityThreshold() const { return m_SnapVelocityThreshold; }
    void snapVelocityThreshold(float value) { m_SnapVelocityThreshold = Mathf::Max(value, 0); }
    PROPERTY SERIALIZED float snapDuration() const { return m_SnapDuration; }
    void snapDuration(float value) { m_SnapDuration = value; }
    PROPERTY int cellCount() const { return m_CellCount; }
    /// Setting it leaves the cross axis alone.
    PROPERTY Vector2 normalizedPosition() const { return ScrollRect::normalizedPosition(); }
    void normalizedPosition(Vector2 value) { SetNormalizedPosition(Axis().Length(value), Axis().Index()); }

    /// Reads the data source, lays out all cells and shows the first ones. Templates and instances from an earlier
    /// call are kept. Raises for a template that is of no use, and for a template index without a path.
    void Init();
    /// Destroys the instances and forgets the templates and the layout.
    void Clear();

    // These animate in real time from the next update on, and do nothing unless the view is initialised and active.
    void ScrollToCell(int index, float duration);
    void ScrollToCellImmediate(int index) { ScrollToCell(index, 0); }
    /// Takes a position of the content; with `snap`, it goes to the cell nearest to that.
    void ScrollToPosition(Vector2 targetPosition, float duration);
    void ScrollToPositionImmediate(Vector2 targetPosition) { ScrollToPosition(targetPosition, 0); }

    void OnBeginDrag(const Ref<PointerEventData>& eventData) override;
    void OnEndDrag(const Ref<PointerEventData>& eventData) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    /// A scroll animation between two depths.
    struct AutoScrollData {
        float startPositionOnAxis;
        float endPositionOnAxis;
        float duration;
        double m_StartTime;
    };
    /// One round of the cells, and the depth within it at which the view starts.
    struct Round {
        int64_t number;
        float scrolled;
    };

    void Update() override;
    Lists::ScrollAxis Axis() const { return {horizontal}; }
    bool IsLooping() const { return m_Loop && layout.RoundLength() > 0; }

    void ReadDataSource();
    std::vector<Lists::CellLayout::Cell> ReadCells(QuarrixScrollInitializer& source) const;
    void InitLayout(QuarrixScrollInitializer& source);
    void AlignContentAnchoredPosition();
    void InitCellPool();
    void StartMakingInstances();
    Routine MakeInstances();

    void CalculateCellsAnchoredPosition(Vector2 value);
    /// The round under the view, and a second one where two meet.
    std::vector<Round> RoundsInView() const;
    void UpdateCells();
    void CheckVisibleCells(const std::vector<Round>& rounds);
    std::vector<int> RecordsBecomingVisible(const Round& round) const;
    void ShowCell(int record, const Round& round);
    void AdjustVisibleCellPosition(Lists::ScrollCell& cell, int record, const Round& round) const;
    void RecycleCell(int record);
    void RecycleVisibleCells();

    float NearestCellDepth(float depth) const;
    void ScrollToRawPosition(float depth, float duration);
    void Animate(AutoScrollData scroll);
    void SnapIfPending();

    Ref<QuarrixScrollInitializer> m_ScrollInitializer;
    Vector2 m_Spacing;
    float m_Alignment = 0.5f;
    bool m_Loop = false;
    bool m_Snap = false;
    float m_SnapVelocityThreshold = 50;
    float m_SnapDuration = 0.3f;

    /// The view's size at Init.
    Vector2 m_Size;
    bool m_IsInited = false;
    int m_CellCount = 0;
    Lists::CellLayout layout;
    Lists::CellPool m_CellPool;
    Ref<RunningRoutine> instanceMaker;
    /// By record. An entry is empty when the pool had no cell for it.
    std::map<int, Ref<Lists::ScrollCell>> m_VisibleCells;
    Lists::ChangeQueue changes{[this] { UpdateCells(); }};

    std::optional<AutoScrollData> m_AutoScrollData;
    bool m_BeingDragged = false;
    bool m_IsCellSnapped = true;
};

}
