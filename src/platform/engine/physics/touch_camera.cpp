/*
 * Turns each frame's touches into a zoom, a pan or a pick. One finger starts as a possible tap,
 * with its id in `tapFinger`, and becomes a pan once it strays too far; a second finger switches
 * to pinching. Forget clears this state when the touches end, the camera is missing or the
 * component is disabled.
 */
#include "platform/engine/physics/touch_camera.h"

#include "platform/engine/frame/time.h"
#include "platform/engine/input/input.h"

namespace qx::Engine {

bool TouchCamera::Pick(Vector2 screenPoint) {
    const Ref<Camera> camera = Viewer();
    if (!camera)
        return false;
    RaycastHit hit;
    if (!Physics::Raycast(camera->ScreenPointToRay({screenPoint.x, screenPoint.y, 0}), hit, maxPickDistance,
                          pickLayers & camera->cullingMask))
        return false;
    if (onItemPicked)
        Ref(onItemPicked)->Invoke(hit);
    return true;
}

void TouchCamera::Awake() {
    if (!targetCamera)
        targetCamera = GetComponent<Camera>();
}

void TouchCamera::OnDisable() {
    Forget();
}

Ref<Camera> TouchCamera::Viewer() const {
    return targetCamera ? targetCamera : GetComponent<Camera>();
}

void TouchCamera::Update() {
    const Array<Touch> touches = Input::touches();
    const Ref<Camera> camera = Viewer();
    if (touches.Count() == 0 || !camera)
        return Forget();
    if (touches.Count() >= 2) {
        // A second finger ends any tap, and the pinch lasts while two fingers stay.
        tapFinger = -1;
        const float distance = Vector2::Distance(touches[0].position, touches[1].position);
        // The first frame of a pinch only stores the distance, and a tiny one is no divisor. From
        // 100 to 110 pixels the factor is 1.1.
        if (isPinching && pinchDistance > 0.1f && zoomEnabled)
            Zoom(*camera, distance / pinchDistance);
        isPinching = true;
        pinchDistance = distance;
        return;
    }
    isPinching = false;
    const Touch touch = touches[0];
    if (touch.phase == TouchPhase::Began) {
        tapFinger = touch.fingerId;
        tapStart = touch.position;
        tapStartTime = Time::unscaledTime();
        return;
    }
    // Comes before the pan, so the frame that ends the tap already drags. A finger left over from
    // a pinch pans too.
    if (touch.fingerId == tapFinger && Vector2::Distance(touch.position, tapStart) > tapMaxMove)
        tapFinger = -1;
    if (touch.phase == TouchPhase::Moved && tapFinger != touch.fingerId && panEnabled)
        Pan(*camera, touch.deltaPosition);
    if (touch.phase == TouchPhase::Ended) {
        const bool isTap = touch.fingerId == tapFinger && Time::unscaledTime() - tapStartTime <= tapMaxDuration;
        // After `isTap`, which needs the state, and before Pick, whose listeners run arbitrary
        // code.
        Forget();
        if (isTap && pickEnabled)
            Pick(touch.position);
    }
}

// `seen` is the height of the view in world units. With an orthographic size of 5 and 1000 pixels,
// a pixel is 0.01 units, so dragging 100 pixels right moves the camera 1 unit left.
void TouchCamera::Pan(const Camera& camera, Vector2 delta) const {
    const float height = static_cast<float>(std::max(1, camera.pixelHeight()));
    const float seen = camera.orthographic ? 2 * camera.orthographicSize
                                           : 2 * focusDistance * std::tan(camera.fieldOfView * Mathf::Deg2Rad / 2);
    const Ref<Transform> moved = camera.transform();
    moved->position(moved->position() - (moved->right() * delta.x + moved->up() * delta.y) * (seen / height));
}

void TouchCamera::Zoom(Camera& camera, float factor) const {
    // Also turns away a factor that is not a number.
    if (!(factor > 0))
        return;
    if (camera.orthographic)
        camera.orthographicSize =
            Mathf::Clamp(camera.orthographicSize / factor, minOrthographicSize, maxOrthographicSize);
    else
        camera.fieldOfView = Mathf::Clamp(camera.fieldOfView / factor, minFieldOfView, maxFieldOfView);
}

void TouchCamera::Forget() {
    tapFinger = -1;
    isPinching = false;
    pinchDistance = 0;
}

}
