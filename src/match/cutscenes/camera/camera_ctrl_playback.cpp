/*
 * Runs the camera's side of a replay. StartPlayback switches cameraScene to Playback and hands
 * over to a CameraPlaybackCtrl that PlaybackDirector builds on first use and then keeps;
 * OnPlaybackEnds returns the scene to NormalMatch. InitPlayback supplies the clip that a later
 * StartPlayback plays. OnBallFreeFly and IsPlayBackGoalView check both the scene and the pointer,
 * so outside a replay they do nothing or answer false.
 */
#include "match/cutscenes/camera/camera_ctrl.h"
#include "match/cutscenes/replay/camera_playback_ctrl.h"
#include "platform/engine/render/camera.h"
#include "platform/engine/scene/scene_object.h"

namespace qx {

using namespace Engine;

CameraPlaybackCtrl& CameraCtrl::PlaybackDirector() {
    // The camera and its container may be set after the component started: each replay takes them as they are.
    const Ref<Transform> container =
        cameraContainerTransform ? cameraContainerTransform : (camera ? camera->transform() : nullptr);
    // One controller serves successive replays, so a clip given in InitPlayback is still held when
    // StartPlayback asks for the director again.
    if (!playbackCameraCtrl)
        playbackCameraCtrl = New<CameraPlaybackCtrl>(container, camera);
    playbackCameraCtrl->container = container;
    playbackCameraCtrl->camera = camera;
    return *playbackCameraCtrl;
}

void CameraCtrl::InitPlayback(const PlaybackClip& clip) {
    PlaybackDirector().SetPlaybackClip(clip);
}

void CameraCtrl::StartPlayback(int playbackTimes) {
    ResetCameraStates();
    cameraScene = CameraScene::Playback;
    PlaybackDirector().StartPlaybackCamera(playbackTimes);
}

void CameraCtrl::OnPlaybackEnds() {
    cameraScene = CameraScene::NormalMatch;
}

void CameraCtrl::OnBallFreeFly() {
    if (cameraScene == CameraScene::Playback && playbackCameraCtrl)
        playbackCameraCtrl->OnBallSegmentExecute();
}

bool CameraCtrl::IsPlayBackGoalView() {
    return cameraScene == CameraScene::Playback && playbackCameraCtrl &&
           playbackCameraCtrl->cameraType == PlaybackCameraType::Goal;
}

float CameraCtrl::GetCameraAspect() {
    return camera ? camera->aspect() : 16.0f / 9;
}

}
