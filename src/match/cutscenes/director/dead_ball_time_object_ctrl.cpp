/*
 * Plays the animated rigs of the dead-ball scenes: props, the ball and the camera. StartRig poses
 * the object and starts the first named state; Update then polls the animator each frame, moves on
 * through PlayNextAction and reports the end of the last state to the director if asked. The ball
 * and camera controllers add their own start and, in LateUpdate, copy the animated bones to the
 * real ball and camera. isExecuting is the shared switch: Update and both LateUpdate methods do
 * nothing while it is false.
 */
#include "match/cutscenes/director/dead_ball_time_object_ctrl.h"

#include "foundation/helpers/scene_helpers.h"
#include "match/cutscenes/director/dead_ball_time_config.h"
#include "match/cutscenes/director/dead_ball_time_manager.h"
#include "match/cutscenes/replay/match_highlights_manager.h"
#include "match/models/match_info_model.h"
#include "platform/engine/animator/animator.h"
#include "platform/engine/render/camera.h"
#include "platform/engine/scene/scene_object.h"
#include "platform/engine/scene/waits.h"

#include <cmath>

namespace qx {

using namespace Engine;

namespace {

constexpr int BaseLayer = 0;
// The share of a state after which the next one starts, a little before its end: a state of 2 s
// hands over at 1.96 s. The last state has no successor and runs to 1.
constexpr float NextActionTime = 0.98f;

// The notice is dropped if the director is already gone.
void ReportEnd(int sceneNO) {
    if (const Ref<DeadBallTimeManager> director = DeadBallTimeManager::GetInstance())
        director->OnDeadBallTimeActionsDone(sceneNO);
}

}

void DeadBallTimeObjectCtrl::Awake() {
    anim = sceneObject()->GetComponent<Animator>();
    isExecuting = false;
}

// The overridable entry only forwards. Derived controllers call StartRig directly and put their
// own work around it.
void DeadBallTimeObjectCtrl::StartNewAction(int no, Vector3 position, Vector3 rotation, Array<std::string> names,
                                            bool notice) {
    StartRig(no, position, rotation, names, notice);
}

void DeadBallTimeObjectCtrl::StartRig(int no, Vector3 position, Vector3 rotation, const Array<std::string>& names,
                                      bool notice) {
    sceneNO = no;
    actions = names;
    triggerEndNotice = notice;
    // Comes before the animator is used and before isExecuting is set: Awake fills anim and clears
    // isExecuting, so if this activation wakes the object, a later call would undo the start.
    VantelGameObjectExtension::FastSetActive(sceneObject(), true);
    transform()->position(position);
    startPosition = position;
    transform()->rotation(Quaternion::Euler(rotation));
    startRotation = transform()->rotation();
    idx = 0;
    // Without actions the object is still shown at its pose, but nothing plays and no end is
    // reported, because Update stops at the same check.
    if (!actions || actions.IsEmpty())
        return;
    if (anim) {
        anim->Play(actions[0]);
        // A step of zero time makes the animator enter the state at once. The camera controller
        // reads the current clip right after StartRig and relies on this.
        anim->Update(0);
    }
    isExecuting = true;
}

void DeadBallTimeObjectCtrl::Update() {
    if (!isExecuting || !actions || idx < 0 || idx >= actions.Length() || !anim)
        return;
    const AnimatorStateInfo state = anim->GetCurrentAnimatorStateInfo(BaseLayer);
    // While the animator still blends into the state, or plays another one, nothing advances.
    if (!state.IsName(actions[idx]))
        return;
    if (idx + 1 < actions.Length()) {
        if (state.normalizedTime >= NextActionTime)
            PlayNextAction();
    } else if (state.normalizedTime >= 1) {
        // Cleared before the report, because the director may start a new scene on this object
        // from inside the call; clearing it afterwards would stop that scene.
        isExecuting = false;
        if (triggerEndNotice)
            ReportEnd(sceneNO);
    }
}

// Returns to the start pose first, so that movement left over from one state doesn't add to the
// next. The camera's override relies on idx being advanced here.
void DeadBallTimeObjectCtrl::PlayNextAction() {
    transform()->position(startPosition);
    transform()->rotation(startRotation);
    ++idx;
    if (anim && actions && idx < actions.Length())
        anim->Play(actions[idx]);
}

// Ends the rig without telling the director. The delayed hide is started only on an active object,
// since an inactive one is hidden already.
void DeadBallTimeObjectCtrl::StopAction() {
    isExecuting = false;
    if (sceneObject()->activeSelf())
        StartRoutine(DelayStopAction(Weak<DeadBallTimeObjectCtrl>(this)));
}

// Holds only a weak reference, as the controller may be destroyed during the frame that the
// routine waits.
Routine DeadBallTimeObjectCtrl::DelayStopAction(Weak<DeadBallTimeObjectCtrl> self) {
    co_yield nullptr;
    // A scene that started again in the meantime keeps its object.
    if (const Ref<DeadBallTimeObjectCtrl> ctrl = self.Lock(); ctrl && !ctrl->isExecuting)
        VantelGameObjectExtension::FastSetActive(ctrl->sceneObject(), false);
}

void DeadBallTimeBallCtrl::StartNewAction(int no, Vector3 position, Vector3 rotation, Array<std::string> names,
                                          bool notice) {
    const std::string first = names && !names.IsEmpty() ? names[0] : std::string();
    if (first == DeadBallTimeScene::IDLE_STATE || first == DeadBallTimeScene::VIRTUAL_STATE_ORIGIN) {
        if (ball) {
            // Only the height is forced in both cases. With the ball at (3, 2, 7) and the scene at
            // (10, 0, 0), the idle state gives (3, 0.1, 7) and the origin state (10, 0.1, 0).
            const Vector3 from = first == DeadBallTimeScene::IDLE_STATE ? ball->position() : position;
            ball->position({from.x, 0.1f, from.z});
        }
        // StartRig is skipped, so this call doesn't show the rig and leads to no end notice.
        return;
    }
    StartRig(no, position, rotation, names, notice);
}

// Runs after the animator has posed the bones for the frame, so the ball doesn't trail one frame
// behind its bone.
void DeadBallTimeBallCtrl::LateUpdate() {
    if (!isExecuting || !ball || !bone_ball)
        return;
    ball->position(bone_ball->position());
    ball->rotation(bone_ball->rotation());
}

void DeadBallTimeCameraCtrl::SetFov(float value) {
    if (mainCamera && std::isfinite(value))
        mainCamera->fieldOfView = value;
}

void DeadBallTimeCameraCtrl::StartNewAction(int no, Vector3 position, Vector3 rotation, Array<std::string> names,
                                            bool notice, Array<float> sceneFovs) {
    fovs = sceneFovs;
    StartRig(no, position, rotation, names, notice);
    // A configured 40 becomes 26 on the camera. Without configured values the default of 32 is set
    // unscaled, until LateUpdate reads the animated parameter.
    if (cameraContainer && mainCamera)
        SetFov(IsFovsValid() ? fovs[0] * FovScale : DefaultFov);
    const Ref<CoreGame::UI::Models::MatchInfoModel> model = CoreGame::UI::Models::MatchInfoModel::Built();
    // Lengths are not saved while highlights play back, nor in a training camp match.
    if (MatchHighlightsManager::GetInstance()->InMatchHighlightsPlayback() || (model && model->IsTrainingCampMatch()))
        return;
    if (anim) {
        // This is the clip of the first action, so for a scene of several actions the saved length
        // covers only that one.
        const Array<AnimatorClipInfo> clips = anim->GetCurrentAnimatorClipInfo(0);
        if (clips && !clips.IsEmpty() && clips[0].clip)
            MatchHighlightsManager::GetInstance()->SaveDeadBallSceneLength(no, clips[0].clip->length);
    }
}

void DeadBallTimeCameraCtrl::PlayNextAction() {
    // The base goes first because it advances idx, which then selects the matching field of view.
    // If fovs is shorter than the actions, the last value set stays.
    DeadBallTimeObjectCtrl::PlayNextAction();
    if (fovs && idx < fovs.Length())
        SetFov(fovs[idx] * FovScale);
}

void DeadBallTimeCameraCtrl::LateUpdate() {
    if (!isExecuting || !cameraContainer || !mainCamera)
        return;
    // The container is moved before it is aimed, since the direction to the target depends on
    // where it stands.
    if (dummy_camera)
        cameraContainer->position(dummy_camera->position());
    if (dummy_target)
        cameraContainer->LookAt(dummy_target->position(), Vector3::up());
    // The animated value counts only when the scene has no configured fields of view: a parameter
    // of 0.5 gives 27.5.
    if (!IsFovsValid() && anim)
        SetFov(anim->GetFloat(std::string(FovParam)) * FovParamScale);
}

}
