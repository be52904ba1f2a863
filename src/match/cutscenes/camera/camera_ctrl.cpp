#include "match/cutscenes/camera/camera_ctrl.h"

#include "match/cutscenes/replay/camera_playback_ctrl.h"
#include "match/host/singletons.h"
#include "platform/engine/render/camera.h"

namespace qx {

using namespace Engine;

Ref<CameraCtrl> CameraCtrl::GetInstance() {
    return SceneRegistration<CameraCtrl>::Get();
}

void CameraCtrl::Awake() {
    SceneRegistration<CameraCtrl>::Set(this);
}

void CameraCtrl::OnDestroy() {
    SceneRegistration<CameraCtrl>::Clear(this);
}

void CameraCtrl::InitCameraStates() {}

Vector3 CameraCtrl::GetCameraLookAt() {
    return {};
}

Vector3 CameraCtrl::GetCameraContainerPosition() {
    return {};
}

void CameraCtrl::SetCameraByMatchEvent(Entity::MatchEventType, int) {}

void CameraCtrl::OnBallActionStart(BallSegment segment) {
    if (inPlaybackScene && cameraPlaybackCtrl)
        cameraPlaybackCtrl->OnBallSegmentStart(segment);
}

void CameraCtrl::CheckBroadcastSpotSwitch(BallSegment) {
    if (inPlaybackScene && cameraPlaybackCtrl)
        cameraPlaybackCtrl->OnBallSegmentExecute();
}

void CameraCtrl::OnShootViewStart(Vector3, Vector3, const MoveEndCallback&) {}

void CameraCtrl::OnShootViewEnd() {}

void CameraCtrl::StartSaveOperationCamera(int, const MoveEndCallback&) {}

void CameraCtrl::OnBallFreeFly() {
    if (inPlaybackScene && cameraPlaybackCtrl)
        cameraPlaybackCtrl->OnBallSegmentExecute();
}

void CameraCtrl::CheckGoalViewCameraShake() {}

void CameraCtrl::OnPreManualOperateViewStart(Vector3, const Entity::Action&) {}

void CameraCtrl::OnManualOperateViewStart(Vector3, const Entity::Action&) {}

void CameraCtrl::OnManualOperateViewPass(BallSegment) {}

void CameraCtrl::OnManualOperateViewPrepass(BallSegment) {}

void CameraCtrl::OnManualOperateViewDribble(BallSegment, bool) {}

void CameraCtrl::OnFingerRotate(Vector2) {}

void CameraCtrl::OnManualOperateShowSkillZone(const MoveEndCallback&) {}

void CameraCtrl::OnManualOperateHideSkillZone(const MoveEndCallback&) {}

void CameraCtrl::OnPreManualDefenseOperateViewStart(Vector3, const Entity::Action&) {}

void CameraCtrl::OnManualDefenseOperateViewStart(Vector3, Vector3, const Entity::Action&) {}

void CameraCtrl::OnManualDefenseOperateEnd() {}

void CameraCtrl::OnManualDefenseOperateAdjustView(BallSegment) {}

void CameraCtrl::OnManualDefenseOperateAdjustViewEnd(bool) {}

}
