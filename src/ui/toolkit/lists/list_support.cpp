/*
 * Checks and lookups that lists share, for counts, cell sizes, anchors and the scripts on scene
 * objects.
 */
#include "ui/toolkit/lists/list_support.h"

#include "foundation/logging/log.h"

namespace qx::Lists {

using namespace Engine;

int CheckedItemCount(int64_t count) {
    // Too many items throw, while a negative count is logged and taken as 0.
    if (count > maxItemCount)
        throw ArgumentOutOfRangeException(fmt::format("A list holds at most {} items.", maxItemCount));
    if (count < 0)
        Log::Error("Item Count cann't be negative!");
    return static_cast<int>(std::max<int64_t>(count, 0));
}

bool IsUsableCellSize(Vector2 size, Vector2 spacing) {
    // The spacing may be negative as long as cells still advance by at least 1: a size of 50 with
    // -49 passes, with -49.5 it does not. NaN fails too.
    return std::ranges::all_of(std::array{size.x, size.y, size.x + spacing.x, size.y + spacing.y},
                               [](float extent) { return std::isfinite(extent) && extent >= 1; });
}

void PinTopLeft(RectTransform& rect) {
    // With both anchors in one point, sizeDelta is the size itself, whatever the parent's.
    rect.anchorMin(Vector2::up());
    rect.anchorMax(Vector2::up());
    rect.pivot(Vector2::up());
}

Ref<RectTransform> RectOf(const Ref<SceneObject>& object) {
    return object->EnsureComponent<RectTransform>();
}

Ref<LuaBehaviour> ScriptOf(const Ref<SceneObject>& object) {
    const Ref<LuaBehaviour> script = object ? object->GetComponent<LuaBehaviour>() : nullptr;
    // A script that has no Lua table yet is initialised here, so that callers can use its table at
    // once.
    if (script && !script->lua())
        script->Init();
    return script;
}

Ref<Vesper::LuaTable> TableOf(const Ref<SceneObject>& object) {
    const Ref<LuaBehaviour> script = ScriptOf(object);
    return script ? script->lua() : nullptr;
}

}
