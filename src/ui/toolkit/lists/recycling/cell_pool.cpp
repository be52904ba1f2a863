/*
 * Loads cell templates and lends out their cells, whose instances are made later, one by one. Fill
 * puts a new cell both among the idle ones and in the `unmade` schedule, so Take may give out a
 * cell that has no instance yet. Such a cell stores its position and index, and Instantiate
 * applies them. LoadCellPrefabs has to come before Fill, which matches its counts to the templates
 * by index.
 */
#include "ui/toolkit/lists/recycling/cell_pool.h"

#include "platform/engine/frame/clock.h"
#include "resources/res_manager.h"
#include "ui/toolkit/lists/list_support.h"

namespace qx::Lists {

using namespace Engine;
using Quarrix::VantelFramework::ResManager;

namespace {

constexpr double secondsBetweenInstances = 0.03;

}

void ScrollCell::Instantiate(const Ref<RectTransform>& content,
                             const Ref<UI::QuarrixScrollInitializer>& scrollInitializer) {
    rectTransform = Clone(prefab, Ref<Transform>(content), false);
    SetAnchoredPosition(anchoredPosition);
    initializer = rectTransform->GetComponent<UI::QuarrixScrollItemInitializer>();
    // The item learns of its data source before it gets its first index.
    if (initializer)
        initializer->SetScrollInitializer(scrollInitializer);
    if (m_CellIndex != -1)
        OnIndexChanged(m_CellIndex);
}

void ScrollCell::SetAnchoredPosition(Vector2 position) {
    anchoredPosition = position;
    if (rectTransform)
        rectTransform->anchoredPosition(position);
}

void ScrollCell::OnIndexChanged(int index) {
    m_CellIndex = index;
    // -1 marks a cell that shows nothing. It is stored but not passed on, so an idle item is not
    // told.
    if (initializer && index != -1)
        initializer->OnIndexChanged(index);
}

void ScrollCell::Destroy() const {
    if (rectTransform)
        EngineObject::Destroy(rectTransform->sceneObject());
}

void CellPool::LoadCellPrefabs(const Array<std::optional<std::string>>& paths) {
    // Each pass adds one template, so the count is also the next path to load. If one raises,
    // those before it stay, and the next call resumes at that path.
    while (PrefabCount() < paths.Length()) {
        const std::string path = paths[PrefabCount()].value_or("");
        const Ref<SceneObject> prefab = ResManager::LoadRes<SceneObject>(path);
        if (!prefab)
            throw NullReferenceException("无法加载模板：" + path);
        const Ref<RectTransform> rect = prefab->GetComponent<RectTransform>();
        if (!rect)
            throw NullReferenceException(path + "没有矩形组件");
        // Instances are cloned from this rectangle, so they all start out pinned like it.
        PinTopLeft(*rect);
        m_CellPrefabs.push_back({rect, rect->rect().size(), {}});
    }
}

void CellPool::Fill(const std::vector<int>& counts, Vector2 parking) {
    m_CellInitAnchoredPosition = parking;
    // The times run on across templates: three missing cells are due 0.03, 0.06 and 0.09 s from
    // now.
    double due = Clock::Now();
    for (size_t index = 0; index < counts.size(); ++index) {
        ScrollCellPrefab& prefab = m_CellPrefabs[index];
        for (const Ref<ScrollCell>& cell : prefab.idle)
            cell->SetAnchoredPosition(parking);
        // Only idle cells count towards the number, so cells that are in use must be returned
        // before this, or too many are made.
        while (std::ssize(prefab.idle) < counts[index]) {
            prefab.idle.push_back(New<ScrollCell>(prefab.rectTransform, parking));
            unmade.emplace(due += secondsBetweenInstances, prefab.idle.back());
        }
    }
}

Ref<ScrollCell> CellPool::TakeDueCell() {
    if (unmade.empty() || IsBefore(Clock::Now(), unmade.begin()->first))
        return nullptr;
    return unmade.extract(unmade.begin()).mapped();
}

Ref<ScrollCell> CellPool::Take(int prefabIndex) {
    std::deque<Ref<ScrollCell>>& idle = m_CellPrefabs[prefabIndex].idle;
    if (idle.empty())
        return nullptr;
    const Ref<ScrollCell> cell = idle.front();
    idle.pop_front();
    return cell;
}

void CellPool::Return(int prefabIndex, const Ref<ScrollCell>& cell) {
    cell->SetAnchoredPosition(m_CellInitAnchoredPosition);
    // An instance that is made later must not be told of a cell that the data may no longer have.
    cell->OnIndexChanged(-1);
    m_CellPrefabs[prefabIndex].idle.push_back(cell);
}

void CellPool::Clear() {
    // The schedule goes too, or instances would still be made for dropped cells. Cells that are
    // lent out are not reached here; they have to be returned first.
    unmade.clear();
    for (const ScrollCellPrefab& prefab : std::exchange(m_CellPrefabs, {}))
        for (const Ref<ScrollCell>& cell : prefab.idle)
            cell->Destroy();
}

}
