#include "match/cutscenes/camera/camera_ctrl.h"
#include "match/cutscenes/replay/camera_playback_ctrl.h"
#include "platform/engine/render/camera.h"
#include "platform/engine/scene/scene_object.h"

namespace qx {

using namespace Engine;

void CameraCtrl::InitPlayback(const PlaybackClip& clip) {
    // The camera and its container may be set after the first replay: each replay takes them as they are.
    const Ref<Transform> container =
        cameraContainerTransform ? cameraContainerTransform : (camera ? camera->transform() : nullptr);
    if (!cameraPlaybackCtrl)
        cameraPlaybackCtrl = New<CameraPlaybackCtrl>(container, camera);
    cameraPlaybackCtrl->container = container;
    cameraPlaybackCtrl->camera = camera;
    cameraPlaybackCtrl->SetPlaybackClip(clip);
}

void CameraCtrl::StartPlayback(int playbackTimes) {
    ResetCameraStates();
    cameraScene = CameraScene::Playback;
    if (!cameraPlaybackCtrl)
        return;
    const bool wasInPlayback = inPlaybackScene;
    inPlaybackScene = true;
    cameraPlaybackCtrl->StartPlaybackCamera(playbackTimes);
    if (!wasInPlayback && sceneObject()->activeInHierarchy())
        StartRoutine(UpdatePlaybackCamera(Weak<CameraCtrl>(this)));
}

void CameraCtrl::OnPlaybackEnds() {
    inPlaybackScene = false;
    cameraScene = CameraScene::NormalMatch;
}

void CameraCtrl::OnBallFreeFly() {
    if (inPlaybackScene && cameraPlaybackCtrl)
        cameraPlaybackCtrl->OnBallSegmentExecute();
}

bool CameraCtrl::IsPlayBackGoalView() {
    return inPlaybackScene && cameraPlaybackCtrl && cameraPlaybackCtrl->cameraType == PlaybackCameraType::Goal;
}

float CameraCtrl::GetCameraAspect() {
    return camera ? camera->aspect() : 16.0f / 9;
}

Routine CameraCtrl::UpdatePlaybackCamera(Weak<CameraCtrl> self) {
    for (;;) {
        {
            const Ref<CameraCtrl> ctrl = self.Lock();
            if (!ctrl || !ctrl->inPlaybackScene || !ctrl->cameraPlaybackCtrl)
                co_return;
            ctrl->cameraPlaybackCtrl->Update();
        }
        co_yield nullptr;
    }
}

}
