#pragma once

#include "platform/engine/canvas/rect_transform.h"
#include "ui/toolkit/lists/recycling/scroll_initializers.h"

#include <deque>
#include <map>

namespace qx::Lists {

using Engine::Vector2;

/// One instance of a cell template. It can be moved and labelled before it exists, and catches up when it is made.
class ScrollCell final : public Object {
public:
    ScrollCell(Ref<Engine::RectTransform> prefab, Vector2 position)
        : prefab(std::move(prefab)), anchoredPosition(position) {}

    void Instantiate(const Ref<Engine::RectTransform>& content,
                     const Ref<Engine::UI::QuarrixScrollInitializer>& scrollInitializer);
    void SetAnchoredPosition(Vector2 position);
    void OnIndexChanged(int index);
    void Destroy() const;

private:
    Ref<Engine::RectTransform> prefab;
    Ref<Engine::RectTransform> rectTransform;
    Ref<Engine::UI::QuarrixScrollItemInitializer> initializer;
    Vector2 anchoredPosition;
    int m_CellIndex = -1;
};

/// The templates of a QuarrixScrollRect, and for each the instances that show nothing.
class CellPool {
public:
    /// Loads only the paths beyond the number of templates that it has. Raises for one that is of no use.
    void LoadCellPrefabs(const Array<std::optional<std::string>>& paths);
    int PrefabCount() const { return static_cast<int>(m_CellPrefabs.size()); }
    Vector2 PrefabSize(int prefabIndex) const { return m_CellPrefabs[prefabIndex].size; }

    /// Adds cells until each template has as many idle ones as its entry says. They are due 0.03 s of real time apart,
    /// so that a large pool does not stall one frame. Idle cells wait at `parking`, and stay active.
    void Fill(const std::vector<int>& counts, Vector2 parking);
    bool HasUnmadeCells() const { return !unmade.empty(); }
    /// The next cell whose instance is to be made by now, or none.
    Ref<ScrollCell> TakeDueCell();

    /// The cell that has been idle longest, or none.
    Ref<ScrollCell> Take(int prefabIndex);
    void Return(int prefabIndex, const Ref<ScrollCell>& cell);
    /// Destroys the idle cells and forgets the templates.
    void Clear();

private:
    struct ScrollCellPrefab {
        Ref<Engine::RectTransform> rectTransform;
        Vector2 size;
        std::deque<Ref<ScrollCell>> idle;
    };

    std::vector<ScrollCellPrefab> m_CellPrefabs;
    /// By the time at which they are due.
    std::multimap<double, Ref<ScrollCell>> unmade;
    Vector2 m_CellInitAnchoredPosition;
};

}
