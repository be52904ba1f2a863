/*
 * Places interface labels over a 3D scene. Each LateUpdate walks the records from last to first:
 * PlaceLabel projects the followed point and sets the label there, then records with collision
 * avoidance either swap to their edge marker or are pushed apart from the records already placed.
 * Labels are given in viewport units, 0 to 1 across the screen, and scaled by the layer's width
 * and height. Adding and removing records only edits the shared list; positions change in the
 * frame pass.
 */
#include "match/scene/effects/building_labels.h"

#include "foundation/helpers/scene_helpers.h"

#include <algorithm>
#include <cmath>

namespace qx {

using namespace Engine;

namespace {

constexpr float MarkerOffset = 40;

// Null when there is no object or its transform is not a RectTransform. PlaceLabel skips a record
// without a label rectangle, and PlaceMarker leaves such a marker unmoved.
Ref<RectTransform> RectOf(const Ref<SceneObject>& object) {
    return object ? TryCast<RectTransform>(object->transform()) : nullptr;
}

bool IsShown(const Ref<SceneObject>& object) {
    return object && object->activeSelf();
}

}

void BuildingLabels::PlaceMarker(const LabelInfo& label, Vector3 seen, float width, float height) {
    const float x = std::clamp(seen.x, 0.0f, 1.0f);
    const float y = std::clamp(seen.y, 0.0f, 1.0f);
    const bool offLeft = seen.x < 0;
    label.OutOfScreenObject->transform()->rotation(Quaternion::Euler(0, offLeft ? 180.0f : 0.0f, 0));
    if (label.OutOfScreenObjectRectTransform)
        label.OutOfScreenObjectRectTransform->anchoredPosition(
            Vector2((offLeft ? MarkerOffset : -MarkerOffset) + x * width, y * height) + label.DeltaPixel);
}

void BuildingLabels::PushApart(std::vector<LabelInfo>& labels, size_t k) {
    const Ref<RectTransform> own = labels[k].LabelObjectRectTransform;
    if (!own)
        return;
    // Read once, before any push, so each later record is measured against the place k was given
    // by PlaceLabel, not against where an earlier push left it.
    const Vector2 a = own->anchoredPosition();
    const float radius = labels[k].CollisionRadius;
    for (size_t j = k + 1; j < labels.size(); ++j) {
        const Ref<RectTransform> other = labels[j].LabelObjectRectTransform;
        if (!other || !other->sceneObject())
            continue;
        const Vector2 b = other->anchoredPosition();
        // Past this test the vertical distance is below the radius, which keeps the square root
        // below from going negative. A radius of 0 never overlaps.
        if ((a - b).sqrMagnitude() >= radius * radius)
            continue;
        const float half = (a.y - b.y) * 0.5f;
        // Moves are sideways only and leave the two points twice the radius apart. With radius 50,
        // a at (100, 0) and b at (130, 0): half is 0, h is 50 and l is -(50 - 15) = -35, so a goes
        // to 65 and b to 165. With equal x, k goes right.
        const float h = std::sqrt(radius * radius - half * half);
        const float l = (a.x < b.x ? -1.0f : 1.0f) * (h - std::abs(b.x - a.x) * 0.5f);
        if (labels[j].NeedCollisionAvoidance) {
            own->anchoredPosition({a.x + l, a.y});
            other->anchoredPosition({b.x - l, b.y});
        } else {
            // The other label does not take part, so k makes the whole move: in the example above
            // it goes to 30, again 100 from b.
            own->anchoredPosition({a.x + 2 * l, a.y});
        }
    }
}

BuildingLabels::LabelInfo BuildingLabels::MakeRecord(const Ref<SceneObject>& labelObject,
                                                     const Ref<SceneObject>& followedObject, Vector3 deltaPos,
                                                     Vector2 deltaPixel, bool isKeepInScreen,
                                                     bool needCollisionAvoidance, float collisionRadius,
                                                     const Ref<SceneObject>& outOfScreenObject) {
    // The values follow the order in which LabelInfo declares its fields, so reordering them there
    // means reordering them here. HeightInWorld comes last and is left at 0, which means no
    // stretching.
    return {labelObject,    RectOf(labelObject),    followedObject,  deltaPos,          deltaPixel,
            isKeepInScreen, needCollisionAvoidance, collisionRadius, outOfScreenObject, RectOf(outOfScreenObject)};
}

void BuildingLabels::AddLabel(const Ref<SceneObject>& labelObject, const Ref<SceneObject>& followedObject,
                              Vector3 deltaPos, Vector2 deltaPixel, bool isKeepInScreen, bool needCollisionAvoidance,
                              float collisionRadius, const Ref<SceneObject>& outOfScreenObject) {
    labels.push_back(MakeRecord(labelObject, followedObject, deltaPos, deltaPixel, isKeepInScreen,
                                needCollisionAvoidance, collisionRadius, outOfScreenObject));
}

void BuildingLabels::RemoveLabel(const Ref<SceneObject>& labelObject) {
    // Walking backwards lets erase shift only records that were already looked at, so none is
    // skipped when the same label was added twice.
    for (size_t k = labels.size(); k-- > 0;)
        if (labels[k].LabelObject == labelObject) {
            VantelGameObjectExtension::FastSetActive(labels[k].LabelObject, false);
            labels.erase(labels.begin() + static_cast<std::ptrdiff_t>(k));
        }
}

void BuildingLabels::RemoveAllLabel(const Ref<SceneObject>& followedObject) {
    for (size_t k = labels.size(); k-- > 0;)
        if (labels[k].FollowedObject == followedObject) {
            VantelGameObjectExtension::FastSetActive(labels[k].LabelObject, false);
            labels.erase(labels.begin() + static_cast<std::ptrdiff_t>(k));
        }
}

void BuildingLabels::LateUpdate() {
    // The layer's size is read anew each frame, so a resized layer needs no further call.
    if (mainCamera && rectTransform)
        PlaceLabels(labels, *mainCamera, rectTransform->rect().width, rectTransform->rect().height);
}

bool BuildingLabels::PlaceLabel(const LabelInfo& label, const Camera& camera, float width, float height,
                                Vector3& seen) {
    // One of the two being shown is enough: a label swapped for its marker is hidden, yet must
    // still be followed to come back. When both have been hidden from outside, the record is left
    // alone.
    if (!IsShown(label.LabelObject) && !IsShown(label.OutOfScreenObject))
        return false;
    if (!label.LabelObject || !label.FollowedObject || !label.LabelObjectRectTransform)
        return false;
    const Vector3 point = label.FollowedObject->transform()->position() + label.DeltaPos;
    seen = camera.WorldToViewportPoint(point);
    // After this clamp x lies within 0.02 to 0.98, so a label kept in the screen never reaches the
    // marker swap in PlaceLabels.
    if (label.IsKeepInScreen) {
        seen.x = std::clamp(seen.x, 0.02f, 0.98f);
        seen.y = std::clamp(seen.y, 0.0f, 1.0f);
    }
    const Ref<RectTransform>& rect = label.LabelObjectRectTransform;
    rect->anchoredPosition(Vector2(seen.x * width, seen.y * height) + label.DeltaPixel);
    if (std::abs(label.HeightInWorld) > 1e-6f) {
        // The top is not kept inside the screen: a label whose pivot is its bottom edge spans the height as seen.
        const Vector3 top = camera.WorldToViewportPoint(point + Vector3(0, label.HeightInWorld, 0));
        // DeltaPixel.y is already part of the anchored position, so adding it here cancels it out
        // of the height. With height 500, offset 10, the point seen at 0.4 and the top at 0.6: 10
        // + (300 - 210) = 100, which is 0.2 of the layer. The width is kept.
        rect->sizeDelta(
            Vector2(rect->sizeDelta().x, label.DeltaPixel.y + (top.y * height - rect->anchoredPosition().y)));
    }
    return true;
}

void BuildingLabels::PlaceLabels(std::vector<LabelInfo>& labels, const Camera& camera, float width, float height) {
    // Last to first, because PushApart compares record k with those after it and needs their
    // positions of this frame.
    for (size_t k = labels.size(); k-- > 0;) {
        LabelInfo& label = labels[k];
        Vector3 seen;
        if (!PlaceLabel(label, camera, width, height, seen))
            continue;
        // Such a label is only positioned; its visibility stays in its owner's hands.
        if (!label.NeedCollisionAvoidance)
            continue;
        // Only x decides. A point above or below the screen keeps its label, and so does one
        // without a marker object.
        if ((seen.x < 0 || seen.x > 1) && label.OutOfScreenObject) {
            VantelGameObjectExtension::FastSetActive(label.LabelObject, false);
            VantelGameObjectExtension::FastSetActive(label.OutOfScreenObject, true);
            PlaceMarker(label, seen, width, height);
        } else {
            VantelGameObjectExtension::FastSetActive(label.LabelObject, true);
            VantelGameObjectExtension::FastSetActive(label.OutOfScreenObject, false);
            PushApart(labels, k);
        }
    }
}

}
