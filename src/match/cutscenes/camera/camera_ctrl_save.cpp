/*
 * Flies the camera from its current place to a stand behind the goal for a save, then holds it
 * there. StartSaveOperationCamera works out the end position, look-at, field of view and near
 * plane and stores them as move state. DoSaveOperationMove reads that state against real time
 * until the move ends and the stay begins, and EndSaveOperationStay starts the near plane's
 * return.
 */
#include "match/animation/ball/ball_action_executor.h"
#include "match/animation/maths/ease_type.h"
#include "match/cutscenes/camera/camera_ctrl.h"
#include "match/cutscenes/camera/camera_ctrl_utils.h"
#include "match/cutscenes/camera/camera_parameters.h"
#include "match/host/hub/game_hub.h"
#include "platform/engine/frame/time.h"
#include "platform/engine/maths/mathf.h"
#include "platform/engine/maths/quaternion.h"
#include "platform/engine/render/camera.h"

namespace qx {

using namespace Engine;

namespace {

Vector3 BallPosition() {
    const Ref<BallActionExecutor> ball = BallActionExecutor::GetInstance();
    return ball ? ball->GetBallPosition() : Vector3::zero();
}

}

void CameraCtrl::CalcSaveOperationCameraPosition(Vector3 shooterPos, Vector3 gkPos,
                                                 const Dictionary<std::string, Vector3>& goalGate, float fov,
                                                 Vector3& cameraPosition, Vector3& cameraTarget) {
    const Vector3 center = goalGate["center"];
    const Vector3 west = goalGate["westPole"];
    const Vector3 east = goalGate["eastPole"];
    const float t = Mathf::Tan(fov / 2 * 0.017453292f);
    // The camera stands back by the smaller of two distances: where the picture is 2.5 goal widths
    // wide, or 4.5 beyond the point where the lower edge of a level view meets the ground.
    // Multiplying by the sign of center.z puts it on the outer side of either goal.
    const float back = Mathf::Min(CameraParameters::goalWidth * 2.5f / GetCameraAspect() * 0.5f / t,
                                  CameraParameters::saveOperationCameraHeight / t + 4.5f);
    const float zc = center.z + back * Mathf::Sign(center.z);
    const float x1 = CameraCtrlUtils::CalcCrossPointX(gkPos, shooterPos, zc);
    const float x2 = CameraCtrlUtils::CalcCrossPointX(gkPos, BallPosition(), zc);
    const float lo = Mathf::Min(x1, x2);
    const float hi = Mathf::Max(x1, x2);
    const float limit = CameraParameters::saveOperationCameraXLimit;
    const float xl = Mathf::Clamp(lo - 1, -limit, limit);
    const float xh = Mathf::Clamp(hi + 1, -limit, limit);
    float x;
    if (Mathf::Abs(gkPos.x) >= east.x)
        x = gkPos.x > 0 ? xl : xh;
    else
        x = (xh - hi) < (lo - xl) ? xl : xh;
    cameraPosition = {x, CameraParameters::saveOperationCameraHeight, zc};

    const float lw = Vector3::Distance(cameraPosition, west);
    const float le = Vector3::Distance(cameraPosition, east);
    const float d = Mathf::Abs(east.x - west.x);
    // The cosine rule gives alpha, the angle at the camera between the posts, and beta, the angle
    // at the west post. The sine rule then finds where the bisector of alpha meets the goal line.
    // With lw and le 5 and d 6, the offset from the west post is 0.6 * 5 / 1 = 3, the middle. The
    // offset is added to west.x, so the west post must have the smaller x.
    const float alpha = Mathf::Acos((lw * lw + le * le - d * d) / (2 * lw * le));
    const float beta = Mathf::Acos((lw * lw + d * d - le * le) / (2 * lw * d));
    cameraTarget = {west.x + Mathf::Sin(alpha / 2) * lw / Mathf::Sin(Mathf::PI - beta - alpha / 2),
                    CameraParameters::saveOperationCameraHeight, west.z};
}

void CameraCtrl::StartSaveOperationCamera(int shooterId, const MoveEndCallback& callback) {
    inSaveOperation = true;
    saveStartCameraMoveEndCallback = callback;
    const Ref<GameHub> hub = GameHub::GetInstance();
    const Vector3 shooter = hub ? hub->GetPlayerPosition(shooterId) : Vector3::zero();
    const Vector3 keeper = hub ? hub->GetPlayerPosition(GameHub::GetOpponentGoalKeeper(shooterId)) : Vector3::zero();
    // The sign of the keeper's z picks the goal. Without a hub both players are at the origin,
    // which gives the north gate.
    const Dictionary<std::string, Vector3> goal =
        keeper.z < 0 ? CameraParameters::southGate() : CameraParameters::northGate();
    const float fov = CameraCtrlUtils::CalcSaveOperationFov(shooter, goal);
    Vector3 position;
    Vector3 target;
    CalcSaveOperationCameraPosition(shooter, keeper, goal, fov, position, target);
    const float nearClip = CameraCtrlUtils::CalcSaveOperationNearClipPanel(fov, position, goal);
    const Vector3 container = GetCameraContainerPosition();
    const Vector3 control = CameraCtrlUtils::CalcSaveOperationMoveControlPos(container, target);
    // The speed is about 45 units a second but the move lasts at least one second: 90 units take 2
    // s, 30 units take 1 s. The lower bound also keeps DoSaveOperationMove from dividing by zero.
    const float duration = Mathf::Max(1, Vector3::Distance(container, position) / 45);

    ResetCameraStates();
    broadcastSpot = BroadcastSpot::Special;
    rotationSpeed = 0;
    forceSwitchCamera = true;
    controlPos = control;
    SetPositionMoveStartAndEnd(container, position);
    SetLookAtMoveStartAndEnd(lookAt, target);
    SetMoveTimeInfo(Time::realtimeSinceStartup(), duration);
    StartSaveOperationMove(GetCameraFov(), CameraParameters::saveOperationFov, fov, nearClip,
                           CameraParameters::saveOperationRestoreTime);
    isNearClipPlaneChanged = true;
}

void CameraCtrl::StartSaveOperationMove(float origin, float middle, float destination, float nearClipPanel,
                                        float restoreDuration) {
    originFov = origin;
    middleFov = middle;
    destFov = destination;
    destNearClipPanel = nearClipPanel;
    restoreNearClipPanelDuration = restoreDuration;
    inSaveOperationMove = true;
}

// Must be called while inSaveOperationMove holds and not after: it doesn't test the flag itself,
// and once t reaches 1 a further call would fire the callback again. The curve shapes the
// container's path alone; look-at, field of view and near plane run on plain t.
void CameraCtrl::DoSaveOperationMove() {
    const float t = Mathf::Clamp01((Time::realtimeSinceStartup() - startTime) / moveDuration);
    PlaceContainer(EaseType::easeBezierCurve(originPos, controlPos, destPos, saveOperationMoveCurve->Evaluate(t)));
    const Vector3 ball = BallPosition();
    // The first tenth turns from the old look-at to the ball, the middle follows the ball's live
    // position, and the last tenth turns to the goal. At t = 0.05 the turn is half done. The field
    // of view below uses the same three stretches.
    if (t <= 0.1f)
        SetLookAt(CameraCtrlUtils::SlerpPositions(originLookAtPos, ball, t / 0.1f));
    else if (t <= 0.9f)
        SetLookAt(ball);
    else
        SetLookAt(CameraCtrlUtils::SlerpPositions(ball, destLookAtPos, (t - 0.9f) / 0.1f));
    TurnTowardsLookAt();
    if (t <= 0.1f)
        SetFov(originFov + (middleFov - originFov) * t / 0.1f);
    else if (t <= 0.9f)
        SetFov(middleFov);
    else
        SetFov(middleFov + (destFov - middleFov) * (t - 0.9f) / 0.1f);
    if (t >= 0.9f)
        SetNearClip(DefaultNearClipPanel() + (destNearClipPanel - DefaultNearClipPanel()) * (t - 0.9f) / 0.1f);
    if (t >= 1) {
        // The flags change before the callback runs, so the callback already finds the camera in
        // its stay.
        inSaveOperationMove = false;
        inSaveOperationStay = true;
        if (saveStartCameraMoveEndCallback)
            saveStartCameraMoveEndCallback();
    }
}

void CameraCtrl::EndSaveOperationStay() {
    inSaveOperationStay = false;
    restoreNearClipPanelStartTime = Time::realtimeSinceStartup();
    isRestoreNearClipPanel = true;
    // Clearing this keeps CheckBallPosition from starting the same near plane restore a second
    // time.
    isNearClipPlaneChanged = false;
}

}
