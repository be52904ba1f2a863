/*
 * Animates the hand in a repeating cycle timed from startTime. The StartInstruction overloads
 * first fix the two canvas points, then let PrepareInstruction reset the pose, the pace and the
 * clock, and lastly build the guide line if they have one. From then on Update turns the time
 * since startTime into a phase, places the hand and tells the line how much of itself to show.
 * StopInstruction ends this by clearing isInInstruction.
 */
#include "match/manual/gesture/instruction_hand.h"

#include "match/cutscenes/camera/camera_ctrl.h"
#include "match/manual/gesture/hand.h"
#include "match/manual/gesture/shoot_line_manager.h"
#include "platform/engine/canvas/rect_transform.h"
#include "platform/engine/frame/time.h"
#include "platform/engine/render/camera.h"
#include "platform/engine/render/line_renderer.h"

#include <cmath>

namespace qx {

using namespace Engine;

Vector2 InstructionHand::canvasEndPos() const {
    PATCHABLE();
    return endPosition;
}

void InstructionHand::canvasEndPos(Vector2 value) {
    PATCHABLE(value);
    endPosition = value;
}

void InstructionHand::Start() {
    PATCHABLE();
    if (const Ref<CameraCtrl> cameraCtrl = CameraCtrl::GetInstance())
        mainCamera = cameraCtrl->camera;
    // The hand and the line begin hidden. An instruction begun before this point would be ended
    // here.
    StopInstruction();
}

Vector3 InstructionHand::GetZZeroWorldToScreenPoint(Vector3 worldPosition) {
    PATCHABLE(worldPosition);
    if (!mainCamera)
        return Vector3::zero();
    Vector3 screen = mainCamera->WorldToScreenPoint(worldPosition);
    screen.z = 0;
    return screen;
}

// Scales pixels to the size of the overlay area: with a camera 1920 pixels wide and an area 1280
// wide, x = 960 becomes 640. No pivot or anchor offset is added. Without a camera, an area or a
// positive pixel size the point comes back unscaled, which also avoids a division by zero.
Vector2 InstructionHand::ScreenPointToCanvasPoint(Vector2 screenPos) {
    PATCHABLE(screenPos);
    if (!mainCamera || !rectTransform || mainCamera->pixelWidth() <= 0 || mainCamera->pixelHeight() <= 0)
        return screenPos;
    const Vector2 size = rectTransform->rect().size();
    return {size.x * screenPos.x / static_cast<float>(mainCamera->pixelWidth()),
            size.y * screenPos.y / static_cast<float>(mainCamera->pixelHeight())};
}

Vector2 InstructionHand::CanvasPointOfWorld(Vector3 worldPosition) {
    const Vector3 screen = GetZZeroWorldToScreenPoint(worldPosition);
    return ScreenPointToCanvasPoint({screen.x, screen.y});
}

void InstructionHand::PlaceHand(Vector2 canvasPoint) {
    if (hand)
        hand->anchoredPosition(canvasPoint);
}

// Both canvas points must be set before this call, since the mirroring and the travel time are
// worked out from them. At the default 1100 units per second, points 2200 apart give a travel of 2
// seconds.
void InstructionHand::PrepareInstruction() {
    if (hand) {
        hand->sceneObject()->SetActive(true);
        if (const Ref<Hand> pose = hand->sceneObject()->GetComponent<Hand>()) {
            pose->OnHandUp();
            pose->SetLeftOrRightHand(canvasStartPos, canvasEndPos());
        }
    }
    // Each start goes back to the default pace, so a custom pace has to be set after
    // StartInstruction.
    SetInstructionHandSpeed();
    totalTime = Vector2::Distance(canvasStartPos, canvasEndPos()) / speed2D;
    isInInstruction = true;
    startTime = Time::unscaledTime();
    // The curve overloads set this to true again after the call; the others rely on the reset.
    isBezierCurve = false;
}

void InstructionHand::StartInstruction(Vector3 lineStartPos, Vector3 lineEndPos, Vector3 handStartPos,
                                       Vector3 handEndPosition, float lineWidth) {
    PATCHABLE(lineStartPos, lineEndPos, handStartPos, handEndPosition, lineWidth);
    canvasStartPos = CanvasPointOfWorld(handStartPos);
    canvasEndPos(CanvasPointOfWorld(handEndPosition));
    PrepareInstruction();
    PlaceHand(canvasStartPos);
    // The returned points are not kept, because the hand goes straight between its own two canvas
    // points.
    if (line) {
        line->SetShootLine(lineStartPos, lineEndPos, lineWidth);
        line->ShowShootLine();
    }
    ShowLine();
}

void InstructionHand::StartInstruction(Vector3 startPos, Vector3 endPos, Vector2 intersectStartPoint,
                                       Vector2 intersectEndPoint, float lineWidth, bool isLeftCurve) {
    PATCHABLE(startPos, endPos, intersectStartPoint, intersectEndPoint, lineWidth, isLeftCurve);
    canvasStartPos = CanvasPointOfWorld(startPos);
    canvasEndPos(CanvasPointOfWorld(endPos));
    PrepareInstruction();
    PlaceHand(canvasStartPos);
    if (line) {
        // The points are kept so that CurvePoint can lead the hand along the same curve that the
        // line draws.
        bezierPoints =
            line->SetShootLine(startPos, endPos, intersectStartPoint, intersectEndPoint, lineWidth, isLeftCurve);
        line->ShowShootLine();
    }
    ShowLine();
    isBezierCurve = true;
}

void InstructionHand::StartInstruction(Vector3 startPos, Vector3 endPos, float lineWidth, bool isLeftCurve) {
    PATCHABLE(startPos, endPos, lineWidth, isLeftCurve);
    canvasStartPos = CanvasPointOfWorld(startPos);
    canvasEndPos(CanvasPointOfWorld(endPos));
    PrepareInstruction();
    PlaceHand(canvasStartPos);
    if (line) {
        bezierPoints = line->SetShootLine(startPos, endPos, lineWidth, isLeftCurve);
        line->ShowShootLine();
    }
    ShowLine();
    isBezierCurve = true;
}

// Neither builds nor enables the line, but Update still sets how much of it is drawn while its
// object is active.
void InstructionHand::StartInstruction(Vector2 startPos, Vector2 endPos) {
    PATCHABLE(startPos, endPos);
    canvasStartPos = startPos;
    canvasEndPos(endPos);
    PrepareInstruction();
    PlaceHand(canvasStartPos);
}

void InstructionHand::StopInstruction() {
    PATCHABLE();
    if (hand)
        hand->sceneObject()->SetActive(false);
    if (line)
        line->HideShootLine();
    isInInstruction = false;
}

void InstructionHand::SetInstructionHandSpeed() {
    PATCHABLE();
    speed2D = DefaultSpeed2D;
    handUpWaitingTime = DefaultHandUpWaitingTime;
    waitingTime = DefaultWaitingTime;
    poseChangingTime = DefaultPoseChangingTime;
}

void InstructionHand::SetInstructionHandSpeed(float newSpeed2D, float newHandUpWaitingTime, float newWaitingTime,
                                              float newPoseChangingTime) {
    PATCHABLE(newSpeed2D, newHandUpWaitingTime, newWaitingTime, newPoseChangingTime);
    // Keeps the distance and changes the time: 1 second at 1100 becomes 2 seconds at 550. This
    // must come before speed2D is overwritten, and the new speed must not be 0. startTime stays,
    // so a running cycle goes on at the same elapsed time under the new durations.
    totalTime = totalTime * speed2D / newSpeed2D;
    speed2D = newSpeed2D;
    handUpWaitingTime = newHandUpWaitingTime;
    waitingTime = newWaitingTime;
    poseChangingTime = newPoseChangingTime;
}

void InstructionHand::ShowLine() {
    PATCHABLE();
    if (!line || !line->shootLineRenderer)
        return;
    const Ref<LineRenderer> renderer = line->shootLineRenderer;
    // Only the alphas change; the line keeps its own colours.
    Color start = renderer->startColor;
    start.a = 0;
    renderer->startColor = start;
    Color end = renderer->endColor;
    end.a = 1;
    renderer->endColor = end;
}

bool InstructionHand::IsDuringHandDownTime() {
    PATCHABLE();
    const float t = Time::unscaledTime() - startTime;
    const float w = handUpWaitingTime;
    const float p = poseChangingTime;
    // With the default pace and 1 second of travel this holds from 0.2 to 1.5 seconds of a cycle
    // that lasts 1.6.
    return t >= w + p && t <= w + 2 * p + totalTime + 2 * waitingTime;
}

void InstructionHand::SetLineProportion(float proportion) {
    if (line && line->sceneObject()->activeSelf())
        line->SetShootLineDataByProportion(proportion);
}

// Maps the travelled share onto the 101 points of the curve: 0.255 gives 25.5, halfway between
// points 25 and 26. The points are world positions projected anew at each call, so the hand
// follows the curve when the camera moves, while the straight path uses canvas points fixed at the
// start. Without at least two points it falls back to that straight path.
Vector2 InstructionHand::CurvePoint(float travelled) {
    if (!bezierPoints || bezierPoints.Length() < 2)
        return Vector2::LerpUnclamped(canvasStartPos, canvasEndPos(), travelled);
    const int last = bezierPoints.Length() - 1;
    const float along = travelled * 100;
    const int k = static_cast<int>(std::floor(along));
    // At the end of the travel there is no next point to blend with.
    if (k >= last)
        return CanvasPointOfWorld(bezierPoints[last]);
    return Vector2::LerpUnclamped(CanvasPointOfWorld(bezierPoints[k]), CanvasPointOfWorld(bezierPoints[k + 1]),
                                  along - static_cast<float>(k));
}

void InstructionHand::Update() {
    PATCHABLE();
    if (!isInInstruction)
        return;
    const float now = Time::unscaledTime();
    float t = now - startTime;
    if (t >= CycleTime()) {
        startTime = now;
        t -= CycleTime();
    }
    // With the default pace and 1 second of travel the phases end at 0.1 (raised), 0.2 (pressing),
    // 0.3 (pressed wait), 1.3 (travel), 1.4 (pressed wait), 1.5 (lift) and 1.6 (raised).
    const float w = handUpWaitingTime;
    const float p = poseChangingTime;
    const float g = waitingTime;
    const Ref<Hand> pose = hand ? hand->sceneObject()->GetComponent<Hand>() : nullptr;
    if (t < w + p + g) {
        PlaceHand(canvasStartPos);
        if (pose) {
            if (t < w + p)
                pose->SetViewByUpHandProportion(1 - (t - w) / p);
            else
                pose->OnHandDown();
        }
        SetLineProportion(0);
    } else if (t <= w + p + g + totalTime) {
        // Points that coincide give no travel time; the share is then 1, which avoids dividing by
        // zero.
        const float travelled = totalTime > 0 ? (t - w - p - g) / totalTime : 1;
        PlaceHand(isBezierCurve ? CurvePoint(travelled)
                                : Vector2::LerpUnclamped(canvasStartPos, canvasEndPos(), travelled));
        SetLineProportion(travelled);
    } else {
        PlaceHand(canvasEndPos());
        const float liftStart = w + p + 2 * g + totalTime;
        // During the pressed wait at the end the line keeps the length that the last travel step
        // gave it.
        if (t < liftStart)
            return;
        if (t < liftStart + p) {
            if (pose)
                pose->SetViewByUpHandProportion((t - liftStart) / p);
        } else if (pose) {
            pose->OnHandUp();
        }
        SetLineProportion(1);
    }
}

}
