#include "match/hud/athlete_labels.h"

#include "match/models/team/athlete.h"

namespace qx::CoreGame::UI::Views {

using namespace Engine;

void AthleteLabels::AddLabel(const Ref<SceneObject>& labelObject, const Ref<SceneObject>& followedObject,
                             Vector3 deltaPos, Vector2 deltaPixel, bool isKeepInScreen, bool needCollisionAvoidance,
                             float collisionRadius, const Ref<SceneObject>& outOfScreenObject, float heightInWorld) {
    PATCHABLE(labelObject, followedObject, deltaPos, deltaPixel, isKeepInScreen, needCollisionAvoidance,
              collisionRadius, outOfScreenObject, heightInWorld);
}

void AthleteLabels::RemoveLabel(const Ref<SceneObject>& labelObject) {
    PATCHABLE(labelObject);
}

void LabelManager::ShowSuggestPassTargets() {
    PATCHABLE();
}

void LabelManager::HideSuggestPassTargets() {
    PATCHABLE();
}

void LabelManager::OnUnselectedPassTarget(int onfieldId, bool flag) {
    PATCHABLE(onfieldId, flag);
}

void LabelManager::ClearSelectedAndSuggested() {
    PATCHABLE();
}

}
