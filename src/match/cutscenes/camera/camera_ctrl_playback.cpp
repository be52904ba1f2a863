#include "match/cutscenes/camera/camera_ctrl.h"
#include "platform/engine/render/camera.h"

namespace qx {

void CameraCtrl::StartPlayback(int) {
    ResetCameraStates();
    cameraScene = CameraScene::Playback;
}

void CameraCtrl::OnPlaybackEnds() {
    cameraScene = CameraScene::NormalMatch;
}

bool CameraCtrl::IsPlayBackGoalView() {
    // Only the replay's own cameras have a goal view.
    return false;
}

void CameraCtrl::OnBallFreeFly() {}

float CameraCtrl::GetCameraAspect() {
    return camera ? camera->aspect() : 16.0f / 9;
}

}
