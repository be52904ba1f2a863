#pragma once

#include "platform/engine/canvas/listener_event.h"
#include "platform/engine/physics/physics.h"
#include "platform/engine/render/camera.h"

namespace qx::Engine {

/// Calls its persistent calls with the hit, and then its listeners.
class REFLECT WRAPPED SERIALIZED RaycastHitEvent : public UI::ListenerEventBase {
public:
    void AddListener(const Action<RaycastHit>& listener) { Add(listener.AsObject()); }
    void RemoveListener(const Action<RaycastHit>& listener) { Remove(listener.AsObject()); }
    void Invoke(const RaycastHit& hit) { Raise(Value::From(hit)); }
};

/// Lets fingers move the camera of a 3D interface scene: one finger drags the picture along, two fingers pinch to
/// zoom, and a tap picks what is drawn under it. Touches count on unscaled time, so it works at time scale 0.
class REFLECT WRAPPED TouchCamera final : public Behaviour {
public:
    /// The camera that moves and picks; the one beside this component when left empty.
    Ref<Camera> targetCamera;

    bool panEnabled = true;
    /// The distance in front of the camera at which the scene follows the finger exactly.
    float focusDistance = 10;

    bool zoomEnabled = true;
    /// Spreading the fingers narrows the view by the factor that their distance grew by, within these bounds.
    float minFieldOfView = 10;
    float maxFieldOfView = 90;
    float minOrthographicSize = 0.5f;
    float maxOrthographicSize = 50;

    bool pickEnabled = true;
    /// Taken together with the camera's culling mask.
    int pickLayers = Physics::DefaultRaycastLayers;
    float maxPickDistance = Mathf::Infinity;
    /// A touch is a tap while it moves no farther than this many pixels and lifts within this many seconds.
    float tapMaxMove = 10;
    float tapMaxDuration = 0.5f;

    /// Raised with the nearest hit of a tap.
    Ref<RaycastHitEvent> onItemPicked = New<RaycastHitEvent>();

    /// Casts through that point of the screen and raises `onItemPicked` when the ray hits. False for a miss.
    bool Pick(Vector2 screenPoint);

private:
    void Awake() override;
    void OnDisable() override;
    void Update() override;

    Ref<Camera> Viewer() const;
    void Pan(const Camera& camera, Vector2 delta) const;
    void Zoom(Camera& camera, float factor) const;
    void Forget();

    int tapFinger = -1;
    Vector2 tapStart;
    float tapStartTime = 0;
    bool isPinching = false;
    float pinchDistance = 0;
};

}
