/*
 * Keeps followed labels placed on the screen. AddLabel appends records to the inherited `labels`
 * list, and LateUpdate walks that list, letting PlaceLabel position each one. Where that succeeds,
 * AdjustLabels picks between the label and its edge marker, or pushes crowded labels apart.
 * Nothing is placed until Start has found a camera and rectTransform is set.
 */
#include "match/hud/athlete_labels.h"

#include "foundation/helpers/scene_helpers.h"
#include "match/cutscenes/camera/camera_ctrl.h"
#include "match/models/team/athlete.h"
#include "platform/engine/canvas/rect_transform.h"
#include "platform/engine/render/camera.h"

namespace qx::CoreGame::UI::Views {

using namespace Engine;

// A request without an athlete counts as slot 0. Slot 7 gives 7 for type 0 and 7 + 22 = 29 for
// type 1, so both kinds can queue for one athlete side by side.
int AthleteLabelData::GetDisplayId() {
    PATCHABLE();
    return (athlete ? athlete->OnfieldId() : 0) + type * 22;
}

void AthleteLabels::AddLabel(const Ref<SceneObject>& labelObject, const Ref<SceneObject>& followedObject,
                             Vector3 deltaPos, Vector2 deltaPixel, bool isKeepInScreen, bool needCollisionAvoidance,
                             float collisionRadius, const Ref<SceneObject>& outOfScreenObject, float heightInWorld) {
    PATCHABLE(labelObject, followedObject, deltaPos, deltaPixel, isKeepInScreen, needCollisionAvoidance,
              collisionRadius, outOfScreenObject, heightInWorld);
    LabelInfo info = MakeRecord(labelObject, followedObject, deltaPos, deltaPixel, isKeepInScreen,
                                needCollisionAvoidance, collisionRadius, outOfScreenObject);
    // MakeRecord takes no height, so it is filled in before the record is stored.
    info.HeightInWorld = heightInWorld;
    labels.push_back(std::move(info));
}

void AthleteLabels::RemoveLabel(const Ref<SceneObject>& labelObject) {
    PATCHABLE(labelObject);
    BuildingLabels::RemoveLabel(labelObject);
}

void AthleteLabels::RemoveAllLabel(const Ref<SceneObject>& followedObject) {
    PATCHABLE(followedObject);
    BuildingLabels::RemoveAllLabel(followedObject);
}

void AthleteLabels::Start() {
    PATCHABLE();
    const Ref<CameraCtrl> camera = CameraCtrl::GetInstance();
    mainCamera = camera && camera->camera ? camera->camera : Camera::main();
}

void AthleteLabels::LateUpdate() {
    PATCHABLE();
    if (!mainCamera || !rectTransform)
        return;
    const float w = rectTransform->rect().width;
    const float h = rectTransform->rect().height;
    // Runs from the last index down: dropping the current entry then shifts only entries already
    // handled.
    for (int i = static_cast<int>(labels.size()) - 1; i >= 0; --i) {
        // A copy: a patched step may add or remove registrations.
        const LabelInfo info = labels[i];
        Vector3 viewport;
        if (PlaceLabel(info, *mainCamera, w, h, viewport))
            AdjustLabels(info, viewport, i);
    }
}

void AthleteLabels::AdjustLabels(const LabelInfo& info, Vector3 viewport, int index) {
    PATCHABLE(info, viewport, index);
    // This comes before the edge test, so a label without collision avoidance gets no edge marker
    // from here either.
    if (!info.NeedCollisionAvoidance)
        return;
    // Only the horizontal position counts: x = 1.2 swaps in the marker, while x = 1 or a point
    // above the screen keeps the label. Without a marker object the label stays on and is still
    // pushed apart.
    if ((viewport.x < 0 || viewport.x > 1) && info.OutOfScreenObject) {
        VantelGameObjectExtension::FastSetActive(info.LabelObject, false);
        VantelGameObjectExtension::FastSetActive(info.OutOfScreenObject, true);
        AdjustOutOfScreenlabelPos(info, viewport);
        return;
    }
    VantelGameObjectExtension::FastSetActive(info.LabelObject, true);
    if (info.OutOfScreenObject)
        VantelGameObjectExtension::FastSetActive(info.OutOfScreenObject, false);
    AdjustLabelPos(info, index);
}

void AthleteLabels::AdjustOutOfScreenlabelPos(const LabelInfo& info, Vector3 viewport) {
    PATCHABLE(info, viewport);
    if (info.OutOfScreenObject && rectTransform)
        PlaceMarker(info, viewport, rectTransform->rect().width, rectTransform->rect().height);
}

void AthleteLabels::AdjustLabelPos(const LabelInfo& info, int index) {
    PATCHABLE(info, index);
    // The list may have changed since the caller copied the record, so the index is used only
    // while the same label still stands there.
    if (index >= 0 && static_cast<size_t>(index) < labels.size() && labels[index].LabelObject == info.LabelObject)
        PushApart(labels, static_cast<size_t>(index));
}

}
