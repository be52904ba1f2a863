#include "match/hud/athlete_labels.h"

#include "foundation/helpers/scene_helpers.h"
#include "match/cutscenes/camera/camera_ctrl.h"
#include "match/models/team/athlete.h"
#include "platform/engine/canvas/rect_transform.h"
#include "platform/engine/render/camera.h"

#include <cmath>

namespace qx::CoreGame::UI::Views {

using namespace Engine;

void AthleteLabels::AddLabel(const Ref<SceneObject>& labelObject, const Ref<SceneObject>& followedObject,
                             Vector3 deltaPos, Vector2 deltaPixel, bool isKeepInScreen, bool needCollisionAvoidance,
                             float collisionRadius, const Ref<SceneObject>& outOfScreenObject, float heightInWorld) {
    PATCHABLE(labelObject, followedObject, deltaPos, deltaPixel, isKeepInScreen, needCollisionAvoidance,
              collisionRadius, outOfScreenObject, heightInWorld);
    labels.push_back({labelObject, followedObject, deltaPos, deltaPixel, heightInWorld, isKeepInScreen,
                      needCollisionAvoidance, collisionRadius, outOfScreenObject});
}

void AthleteLabels::RemoveLabel(const Ref<SceneObject>& labelObject) {
    PATCHABLE(labelObject);
    for (int i = static_cast<int>(labels.size()) - 1; i >= 0; --i)
        if (labels[i].LabelObject == labelObject) {
            VantelGameObjectExtension::FastSetActive(labelObject, false);
            labels.erase(labels.begin() + i);
        }
}

void AthleteLabels::Start() {
    PATCHABLE();
    const Ref<CameraCtrl> camera = CameraCtrl::GetInstance();
    mainCamera = camera && camera->camera ? camera->camera : Camera::main();
}

namespace {

Ref<RectTransform> RectOf(const Ref<SceneObject>& object) {
    return object ? TryCast<RectTransform>(object->transform()) : nullptr;
}

bool IsShown(const Ref<SceneObject>& object) {
    return object && object->activeSelf();
}

}

void AthleteLabels::LateUpdate() {
    PATCHABLE();
    if (!mainCamera || !labelArea)
        return;
    const float w = labelArea->rect().width;
    const float h = labelArea->rect().height;
    for (int i = static_cast<int>(labels.size()) - 1; i >= 0; --i) {
        const LabelInfo info = labels[i];
        const Ref<RectTransform> rect = RectOf(info.LabelObject);
        if (!rect || !info.FollowedObject || !(IsShown(info.LabelObject) || IsShown(info.OutOfScreenObject)))
            continue;
        const Vector3 point = info.FollowedObject->transform()->position() + info.DeltaPos;
        Vector3 viewport = mainCamera->WorldToViewportPoint(point);
        if (info.IsKeepInScreen) {
            viewport.x = std::clamp(viewport.x, 0.02f, 0.98f);
            viewport.y = std::clamp(viewport.y, 0.0f, 1.0f);
        }
        rect->anchoredPosition(Vector2(viewport.x * w, viewport.y * h) + info.DeltaPixel);
        if (std::abs(info.HeightInWorld) > 1e-6f) {
            const Vector3 top = mainCamera->WorldToViewportPoint(point + Vector3(0, info.HeightInWorld, 0));
            rect->sizeDelta(Vector2(rect->sizeDelta().x, info.DeltaPixel.y + (top.y * h - rect->anchoredPosition().y)));
        }
        AdjustLabels(info, viewport, i);
    }
}

void AthleteLabels::AdjustLabels(const LabelInfo& info, Vector3 viewport, int index) {
    if (!info.NeedCollisionAvoidance)
        return;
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
    const Ref<RectTransform> substitute = RectOf(info.OutOfScreenObject);
    if (!substitute)
        return;
    const bool left = viewport.x < 0;
    const float x = std::clamp(viewport.x, 0.0f, 1.0f);
    const float y = std::clamp(viewport.y, 0.0f, 1.0f);
    substitute->rotation(Quaternion::Euler(left ? Vector3(0, 180, 0) : Vector3()));
    const float offset = left ? 40.0f : -40.0f;
    substitute->anchoredPosition(Vector2(offset + x * labelArea->rect().width, y * labelArea->rect().height) +
                                 info.DeltaPixel);
}

void AthleteLabels::AdjustLabelPos(const LabelInfo& info, int index) {
    const float radius = info.CollisionRadius;
    const Ref<RectTransform> own = RectOf(info.LabelObject);
    const Vector2 p = own->anchoredPosition();
    for (size_t j = index + 1; j < labels.size(); ++j) {
        const Ref<RectTransform> other = RectOf(labels[j].LabelObject);
        if (!other)
            continue;
        const Vector2 q = other->anchoredPosition();
        if ((p - q).sqrMagnitude() >= radius * radius)
            continue;
        const float half = (p.y - q.y) / 2;
        const float e = std::sqrt(radius * radius - half * half);
        const float f = (p.x < q.x ? -1.0f : 1.0f) * (e - std::abs(q.x - p.x) / 2);
        if (labels[j].NeedCollisionAvoidance) {
            own->anchoredPosition(Vector2(p.x + f, p.y));
            other->anchoredPosition(Vector2(q.x - f, q.y));
        } else {
            own->anchoredPosition(Vector2(p.x + 2 * f, p.y));
        }
    }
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
