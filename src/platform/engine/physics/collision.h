#pragma once

#include "platform/engine/scene/behaviour.h"

namespace qx::Engine {

/// An outline in the x and y of its transform.
class REFLECT WRAPPED PolygonCollider2D final : public Behaviour {
public:
    Array<Vector2> points;
    Vector2 offset;
};

/// For a component that wants to know when something starts to touch its scene object.
class REFLECT ICollisionEnterHandler {
public:
    virtual ~ICollisionEnterHandler() = default;
    virtual void OnCollisionEnter() = 0;
};

/// Tells the handlers of an active scene object, disabled ones too. An error in one is reported.
void NotifyCollisionEnter(const Ref<SceneObject>& target);

}
