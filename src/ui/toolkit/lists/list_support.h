#pragma once

#include "app/components/lua_behaviour.h"
#include "ui/toolkit/lists/scroll_axis.h"

/// What the lists have in common.
namespace qx::Lists {

constexpr int maxItemCount = 1'000'000;

/// A negative count is logged and gives 0; one above maxItemCount raises.
int CheckedItemCount(int64_t count);
/// Whether cells of that size fill a view: finite, and at least one unit each way, also with the spacing.
bool IsUsableCellSize(Vector2 size, Vector2 spacing);

/// A looping list numbers its places without end in both directions. This gives the item, of `count`, at a place.
/// Raises when there is no item.
constexpr int Wrap(int64_t place, int count) {
    if (count <= 0)
        throw ArgumentOutOfRangeException("There is no item to wrap a place around.");
    return static_cast<int>((place % count + count) % count);
}

/// Of the places of an item, the one that is nearest to `from`.
constexpr int64_t NearestPlace(int index, int count, int64_t from) {
    const int ahead = Wrap(index - from, count);
    return from + (ahead * 2 <= count ? ahead : ahead - count);
}

/// Puts the anchors and the pivot at the top left corner.
void PinTopLeft(Engine::RectTransform& rect);
/// Gives the scene object a rectangle if it has none.
Ref<Engine::RectTransform> RectOf(const Ref<Engine::SceneObject>& object);

/// The script-bound component of a scene object, if any. It is initialised here unless it has been, so that the order
/// in which components wake does not matter.
Ref<LuaBehaviour> ScriptOf(const Ref<Engine::SceneObject>& object);
/// That component's instance table, or none.
Ref<Vesper::LuaTable> TableOf(const Ref<Engine::SceneObject>& object);

/// Fills an empty handler from the script's function of that name.
template <class Handler>
void BindHandler(const Ref<LuaBehaviour>& script, Handler& handler, std::string_view name) {
    if (!handler)
        handler = LuaBehaviour::FindHandler<Handler>(script, name);
}

/// The nearest T above the component's own scene object.
template <class T>
Ref<T> Enclosing(const Engine::Component& component) {
    const Ref<Engine::Transform> parent = component.transform()->parent();
    return parent ? parent->GetComponentInParent<T>() : nullptr;
}

}
