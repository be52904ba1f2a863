#pragma once

#include "platform/engine/maths/vector2.h"
#include "platform/engine/maths/vector3.h"
#include "platform/engine/scene/behaviour.h"
#include "platform/runtime/patch.h"

namespace qx {

namespace Engine {
class Camera;
class RectTransform;
}

class ShootLineManager;

/// The tutorial hand on the match overlay: raised at a start point, it presses, travels to an end point (straight
/// or along the guide curve) while the guide line grows behind it, lifts, and starts again until it is stopped. It
/// runs on unscaled time, so it moves while the match stands still. Main thread only.
class REFLECT PATCHED InstructionHand final : public Engine::Behaviour {
public:
    static constexpr float DefaultSpeed2D = 1100;
    static constexpr float DefaultHandUpWaitingTime = 0.1f;
    static constexpr float DefaultWaitingTime = 0.1f;
    static constexpr float DefaultPoseChangingTime = 0.1f;

    /// The overlay area into which screen points are mapped.
    Ref<Engine::RectTransform> rectTransform;
    /// The hand widget, which carries a Hand.
    Ref<Engine::RectTransform> hand;
    Ref<ShootLineManager> line;
    bool isInInstruction = false;
    /// Travel time from start to end, in seconds.
    float totalTime = 0;
    /// Unscaled start of the current cycle.
    float startTime = 0;
    Engine::Vector2 canvasStartPos;
    /// Canvas units per second.
    float speed2D = DefaultSpeed2D;
    /// Raised wait at the start, pressed wait at each end, and the length of a press or a lift, in seconds.
    float handUpWaitingTime = DefaultHandUpWaitingTime;
    float waitingTime = DefaultWaitingTime;
    float poseChangingTime = DefaultPoseChangingTime;
    bool isBezierCurve = false;
    /// The guide curve, the same points that the line holds.
    Array<Engine::Vector3> bezierPoints = nullptr;
    /// Taken when the component starts.
    Ref<Engine::Camera> mainCamera;

    PROPERTY Engine::Vector2 canvasEndPos() const;
    void canvasEndPos(Engine::Vector2 value);

    /// A straight guide line; the hand may travel between other points than the line's.
    void StartInstruction(Engine::Vector3 lineStartPos, Engine::Vector3 lineEndPos, Engine::Vector3 handStartPos,
                          Engine::Vector3 handEndPosition, float lineWidth);
    /// A curve through a point beyond one end of the ground segment.
    void StartInstruction(Engine::Vector3 startPos, Engine::Vector3 endPos, Engine::Vector2 intersectStartPoint,
                          Engine::Vector2 intersectEndPoint, float lineWidth, bool isLeftCurve);
    /// A curve bent to one side.
    void StartInstruction(Engine::Vector3 startPos, Engine::Vector3 endPos, float lineWidth, bool isLeftCurve);
    /// The hand alone between two canvas points; the line is left as it is.
    void StartInstruction(Engine::Vector2 startPos, Engine::Vector2 endPos);
    /// Hides the hand and the line.
    void StopInstruction();
    /// The default pace.
    void SetInstructionHandSpeed();
    /// A new pace for the running instruction: the travel time follows the speed.
    void SetInstructionHandSpeed(float newSpeed2D, float newHandUpWaitingTime, float newWaitingTime,
                                 float newPoseChangingTime);
    /// The line fades in from its start.
    void ShowLine();
    /// From the end of the press to the end of the lift.
    bool IsDuringHandDownTime();
    /// The match camera's pixel point, at depth 0.
    Engine::Vector3 GetZZeroWorldToScreenPoint(Engine::Vector3 worldPosition);
    Engine::Vector2 ScreenPointToCanvasPoint(Engine::Vector2 screenPos);

    /// One cycle: the travel and twice the raised wait, a pose change and the pressed wait.
    HIDDEN float CycleTime() const { return totalTime + 2 * (handUpWaitingTime + poseChangingTime + waitingTime); }

private:
    void Start() override;
    void Update() override;
    HIDDEN void PrepareInstruction();
    HIDDEN void PlaceHand(Engine::Vector2 canvasPoint);
    HIDDEN void SetLineProportion(float proportion);
    HIDDEN Engine::Vector2 CanvasPointOfWorld(Engine::Vector3 worldPosition);
    HIDDEN Engine::Vector2 CurvePoint(float travelled);

    Engine::Vector2 endPosition;
};

}
