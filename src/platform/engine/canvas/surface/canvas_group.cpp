/*
 * Works out how faded, interactable and touch-blocking the groups on and above a scene object
 * leave it. EffectOn climbs to the root, then folds the groups of each level into the inherited
 * effect on the way back down. The setters here report a structure change, and Announce also tells
 * the behaviours below.
 */
#include "platform/engine/canvas/surface/canvas_group.h"

#include "platform/engine/canvas/axes.h"
#include "platform/engine/canvas/surface/canvas_batches.h"

namespace qx::Engine {

void CanvasGroup::alpha(float value) {
    if (std::exchange(opacity, UI::Share(value)) != UI::Share(value))
        CanvasBatches::NoteStructureChange();
}

// While the group is disabled the value is only stored; OnEnable announces it later.
void CanvasGroup::interactable(bool value) {
    if (std::exchange(allowsInteraction, value) != value && isActiveAndEnabled())
        Announce();
}

void CanvasGroup::ignoreParentGroups(bool value) {
    if (std::exchange(standsAlone, value) != value && isActiveAndEnabled())
        Announce();
}

CanvasGroup::Effect CanvasGroup::EffectOn(const Transform& transform) {
    const Ref<Transform> parent = transform.parent();
    return EffectOn(*transform.sceneObject(), parent ? EffectOn(*parent) : Effect());
}

CanvasGroup::Effect CanvasGroup::EffectOn(const SceneObject& object, Effect inherited) {
    // A group that stands alone also drops what earlier groups on the same object gave. Alphas
    // multiply, so 0.5 inside 0.5 gives 0.25.
    for (const Ref<CanvasGroup>& group : ComponentsInEffect<CanvasGroup>(object)) {
        const Effect outer = group->standsAlone ? Effect() : inherited;
        inherited = {outer.alpha * group->opacity, outer.interactable && group->allowsInteraction,
                     outer.blocksRaycasts && group->blocksRaycasts};
    }
    return inherited;
}

void CanvasGroup::Announce() {
    CanvasBatches::NoteStructureChange();
    for (const Ref<UI::UIBehaviour>& behaviour : GetComponentsInChildren<UI::UIBehaviour>())
        behaviour->OnCanvasGroupChanged();
}

}
