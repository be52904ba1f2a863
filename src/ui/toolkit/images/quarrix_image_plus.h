#pragma once

#include "platform/engine/physics/collision.h"
#include "ui/toolkit/images/quarrix_image.h"

namespace qx::Engine::UI {

/// Takes touches only inside the polygon collider that its scene object has when it wakes, if there is one. Its second
/// texture coordinates run from 0 to 1 across the sprite, wherever that lies in its atlas.
class REFLECT WRAPPED QuarrixImagePlus : public QuarrixImage {
public:
    bool IsRaycastLocationValid(Vector2 screenPoint, const Ref<Camera>& eventCamera) override;
    /// By the even-odd rule. The polygon is in the rectangle's own space.
    bool ContainsPoint(const Array<Vector2>& polyPoints, Vector2 screenPoint, const Ref<Camera>& camera) const;

protected:
    void Awake() override;
    void OnPopulateMesh(const Ref<VertexHelper>& mesh) override;

private:
    Ref<PolygonCollider2D> regionCollider;
};

}
