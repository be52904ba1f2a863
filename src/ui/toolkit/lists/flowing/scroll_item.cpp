/*
 * Keeps an item's position and size in a record that outlasts its scene object, so that a list can
 * be laid out while items have no object to ask.
 */
#include "ui/toolkit/lists/flowing/scroll_item.h"

#include "platform/engine/canvas/layout/content_size_fitter.h"
#include "ui/toolkit/lists/list_support.h"

namespace qx::Vesper::UI {

using namespace Engine;

namespace {

Vector2 Sound(Vector2 size) {
    // NaN, infinity and negative extents become 0, so (NaN, 50) gives (0, 50).
    const auto sound = [](float extent) { return std::isfinite(extent) && extent > 0 ? extent : 0; };
    return {sound(size.x), sound(size.y)};
}

Vector2 GetItemSize(const Ref<SceneObject>& object) {
    if (const auto fitter = object->GetComponent<Engine::UI::ContentSizeFitter>()) {
        fitter->SetLayoutHorizontal();
        fitter->SetLayoutVertical();
    }
    return Sound(Lists::RectOf(object)->rect().size());
}

}

void ScrollItemBase::SetPosition(Vector2 value) {
    SetPositionRecord(value);
    RefreshPosition();
}

void ScrollItemBase::RefreshPosition() const {
    if (m_SceneObject)
        Lists::RectOf(m_SceneObject)->anchoredPosition(m_Position);
}

ScrollItem::ScrollItem(Vector2 size) : m_Size(Sound(size)) {}

void ScrollItem::gameObject(const Ref<SceneObject>& value) {
    ScrollItemBase::gameObject(value);
    // A null value stops before the exchange, so taking the object away does not use up the one
    // measurement.
    if (value && !std::exchange(m_Init, true))
        m_Size = GetItemSize(value);
}

}
