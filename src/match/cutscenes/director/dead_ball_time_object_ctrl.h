#pragma once

#include "platform/engine/scene/behaviour.h"

namespace qx {

namespace Engine {
class Animator;
class Camera;
}

/// A prop of the cut-scenes (card, flag, board), and the base of the ball and camera rigs: it plays its states one
/// after another where the scene puts it, and may tell the director when the last one ends. Main thread only.
class REFLECT DeadBallTimeObjectCtrl : public Engine::Behaviour {
public:
    /// The animator beside it, taken when it wakes.
    Ref<Engine::Animator> anim;
    int sceneNO = 0;
    Engine::Vector3 startPosition;
    Engine::Quaternion startRotation;
    Array<std::string> actions = nullptr;
    bool triggerEndNotice = false;
    bool isExecuting = false;
    /// The entry of `actions` that plays.
    int idx = 0;

    /// Shows the object at the position, turned by the Euler angles, and plays the first of `actions`.
    virtual void StartNewAction(int sceneNO, Engine::Vector3 position, Engine::Vector3 rotation,
                                Array<std::string> actions, bool triggerEndNotice);
    /// Back at the start pose, the next state.
    virtual void PlayNextAction();
    /// Stops; an active object is hidden a frame later.
    void StopAction();

protected:
    void Awake() override;
    void Update() override;
    /// The rig's own start, without what a derived controller adds.
    void StartRig(int no, Engine::Vector3 position, Engine::Vector3 rotation, const Array<std::string>& names,
                  bool notice);

private:
    static Engine::Routine DelayStopAction(Weak<DeadBallTimeObjectCtrl> self);
};

/// The ball rig: the scene's ball follows the rig's ball bone while it plays.
class REFLECT DeadBallTimeBallCtrl final : public DeadBallTimeObjectCtrl {
public:
    /// The ball that the scene shows.
    Ref<Engine::Transform> ball;
    /// The ball bone of the rig's animation.
    Ref<Engine::Transform> bone_ball;

    /// "Empty" leaves the ball where it is and "Origin" puts it on the position, both at 10 cm and without the rig.
    void StartNewAction(int sceneNO, Engine::Vector3 position, Engine::Vector3 rotation, Array<std::string> actions,
                        bool triggerEndNotice) override;

private:
    void LateUpdate() override;
};

/// The scene camera rig: it moves the camera's container to its animated dummy and aims it at the animated target.
class REFLECT DeadBallTimeCameraCtrl final : public DeadBallTimeObjectCtrl {
public:
    static constexpr float DefaultFov = 32;
    static constexpr std::string_view FovParam = "fov";
    /// The real camera is set to this share of a configured field of view.
    static constexpr float FovScale = 0.65f;
    /// The animated "fov" parameter is this share of the field of view.
    static constexpr float FovParamScale = 55;

    Ref<Engine::Transform> cameraContainer;
    Ref<Engine::Camera> mainCamera;
    Ref<Engine::Transform> dummy_camera;
    Ref<Engine::Transform> dummy_target;
    /// The running scene's fields of view, one per camera action.
    Array<float> fovs = nullptr;

    using DeadBallTimeObjectCtrl::StartNewAction;
    /// Starts the rig, with the first field of view, and keeps the scene's length for the highlights.
    void StartNewAction(int sceneNO, Engine::Vector3 position, Engine::Vector3 rotation, Array<std::string> actions,
                        bool triggerEndNotice, Array<float> fovs);
    void PlayNextAction() override;
    bool IsFovsValid() const { return fovs && !fovs.IsEmpty(); }

private:
    void LateUpdate() override;
    /// A field of view only when it is a number.
    void SetFov(float value);
};

}
