#pragma once

#include "platform/engine/canvas/rect_transform.h"
#include "platform/engine/render/camera.h"

namespace qx {

/// Keeps interface labels beside objects of a 3D scene: each frame, after the updates, every followed object is seen
/// through `mainCamera` and its label placed on the layer `rectTransform`, kept inside the screen if asked, swapped
/// for an edge marker when its object has left the screen sideways, and pushed apart from overlapping labels.
/// Records whose objects are gone are skipped. Main thread only.
class REFLECT BuildingLabels : public Engine::Behaviour {
public:
    /// One followed label. Positions set on labels and markers are anchored positions within the layer.
    struct REFLECT LabelInfo {
        Ref<Engine::SceneObject> LabelObject;
        Ref<Engine::RectTransform> LabelObjectRectTransform;
        Ref<Engine::SceneObject> FollowedObject;
        /// Added to the followed object's position before it is seen.
        Engine::Vector3 DeltaPos;
        /// Added, in layer pixels, to where it is seen.
        Engine::Vector2 DeltaPixel;
        bool IsKeepInScreen = false;
        /// Takes part in edge markers and in pushing apart.
        bool NeedCollisionAvoidance = false;
        /// Labels nearer than this, in layer pixels, overlap.
        float CollisionRadius = 0;
        Ref<Engine::SceneObject> OutOfScreenObject;
        Ref<Engine::RectTransform> OutOfScreenObjectRectTransform;
        /// When not 0, the label is stretched to cover this height, in world units, above the followed point.
        float HeightInWorld = 0;
    };

    Ref<Engine::Camera> mainCamera;
    /// Its width and height scale viewport points to layer pixels.
    Ref<Engine::RectTransform> rectTransform;

    /// Appends a record, without looking for duplicates.
    void AddLabel(const Ref<Engine::SceneObject>& labelObject, const Ref<Engine::SceneObject>& followedObject,
                  Engine::Vector3 deltaPos, Engine::Vector2 deltaPixel, bool isKeepInScreen,
                  bool needCollisionAvoidance, float collisionRadius,
                  const Ref<Engine::SceneObject>& outOfScreenObject);
    /// Hides that label and drops each of its records; their markers stay as they are.
    void RemoveLabel(const Ref<Engine::SceneObject>& labelObject);
    /// Hides the labels of that object and drops their records.
    void RemoveAllLabel(const Ref<Engine::SceneObject>& followedObject);
    PROPERTY int labelCount() const { return static_cast<int>(labels.size()); }

    /// Places every record, the last first, as one frame does.
    HIDDEN static void PlaceLabels(std::vector<LabelInfo>& labels, const Engine::Camera& camera, float width,
                                   float height);

protected:
    /// Sets a shown record's label where its point is seen, stretched to its world height; gives the viewport point,
    /// kept inside the screen if asked. False when the record cannot be placed this frame.
    static bool PlaceLabel(const LabelInfo& label, const Engine::Camera& camera, float width, float height,
                           Engine::Vector3& seen);
    /// Places the edge marker of a record whose point has left the screen sideways.
    static void PlaceMarker(const LabelInfo& label, Engine::Vector3 seen, float width, float height);
    /// Pushes record k apart from each later record that overlaps where k was placed this frame.
    static void PushApart(std::vector<LabelInfo>& labels, size_t k);

    static LabelInfo MakeRecord(const Ref<Engine::SceneObject>& labelObject,
                                const Ref<Engine::SceneObject>& followedObject, Engine::Vector3 deltaPos,
                                Engine::Vector2 deltaPixel, bool isKeepInScreen, bool needCollisionAvoidance,
                                float collisionRadius, const Ref<Engine::SceneObject>& outOfScreenObject);

    std::vector<LabelInfo> labels;

private:
    void LateUpdate() override;
};

}
