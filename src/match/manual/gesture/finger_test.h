#pragma once

#include "match/animation/layer/action_layer_utils.h"
#include "match_records.h"
#include "platform/engine/canvas/events/handlers.h"
#include "platform/engine/scene/behaviour.h"

namespace qx {

namespace Entity = CoreGame::Entity;

class PathRenderer;

namespace Engine {
class Camera;
class LineRenderer;
class RectTransform;
}

namespace CoreGame::UI::Views {
class FightMenuManager;
}

/// The finger-drawn shot and save on the match interface, armed by the match interface for one shot record. A shot
/// stroke starts on the ball and ends on the goal plane; it is checked as it is drawn and becomes a curved shot at
/// the goal. A save stroke starts on the saving goalkeeper and ends where he should reach. Points are in canvas
/// units of the HUD rectangle, from its lower left corner. Main thread only.
class REFLECT WRAPPED FingerTest final : public Engine::Behaviour,
                                         public Engine::UI::IDragHandler,
                                         public Engine::UI::IPointerDownHandler,
                                         public Engine::UI::IPointerUpHandler {
public:
    /// Called when the touch phase ends.
    using DeactivatedCallback = Delegate<void()>;
    /// Stops the hand hint of the panel that is showing.
    using InstructAction = Delegate<void()>;

    /// A full turn: a stroke that winds this far is no shot.
    static constexpr float MaxAccumulatedAngle = 6.2831855f;
    /// Below this share of the shorter screen side the stroke's direction is not judged.
    static constexpr float MinJudgedChord = 0.2f;

    /// The gesture is armed; pointer events are ignored while false.
    bool touchable = false;
    /// Show the raw finger path; the refined one stays empty during play.
    Ref<Engine::LineRenderer> lineRenderer;
    Ref<Engine::LineRenderer> refinedLineRenderer;
    Ref<Engine::LineRenderer> debugLineRenderer;
    /// The HUD rectangle, whose units the canvas points are in.
    Ref<Engine::RectTransform> fightMenuManagerRectTransform;
    /// The HUD root, through which the shoot and save panels are reached.
    Ref<CoreGame::UI::Views::FightMenuManager> fightMenuManager;
    /// The largest curve angle of a shot, in degrees.
    float MaxAlpha = 10;
    /// Installed by the shoot or save panel that is showing, cleared when it times out.
    InstructAction StopInstructAction;

    /// The match ball, found by its tag when first read while unset.
    PROPERTY Ref<Engine::Transform> ball();
    void ball(const Ref<Engine::Transform>& value) { ballTransform = value; }

    /// The drawn path and the refined one, made when the component starts.
    Ref<PathRenderer> rawPath;
    Ref<PathRenderer> refinedPath;
    /// The stroke's canvas points.
    Engine::Vector3 ScreenStartPoint;
    Engine::Vector3 ScreenEndPoint;
    Engine::Vector3 ScreenMidPoint;
    Engine::Vector3 ScreenControlPoint;
    /// The curve angles of the last refined shot, in radians, and its side: counter-clockwise on the screen.
    float alpha = 0;
    float beta = 0;
    bool isLeft = false;
    /// Unscaled time of the accepted touch-down.
    float touchStartTime = 0;
    /// What the last shot hands over.
    ShootPath shootPath;
    /// Where the release ray met the goal plane.
    Engine::Vector3 touchEndPoint;
    /// The current touch started on the ball (shot) or the saving goalkeeper (save) and has not been refused.
    bool isValidTouch = false;
    /// Set by a training shot, for the life of the component.
    bool isTraining = false;
    bool isSaveOperation = false;
    bool isUseBallEffect = false;
    Ref<Engine::SceneObject> effectShoot;
    Ref<Engine::SceneObject> effectShootArea;
    Ref<Engine::SceneObject> effectShootSelect;
    /// The corners of the goal under attack, looked up at arming.
    Ref<Engine::Transform> goalLowerLeftCorner;
    Ref<Engine::Transform> goalLowerRightCorner;
    /// The match camera, taken by Init.
    Ref<Engine::Camera> mainCamera;

    /// Once, when the match interface starts: takes the match camera.
    void Init();
    /// Empties the drawn path.
    void RemovePath();
    /// Arms the drawn shot for the shot record, and keeps the callback for the end of the touch phase.
    void OnTouchShootActivated(const Entity::Action& shootAction,
                               const DeactivatedCallback& touchShootDeactivatedCallback);
    /// The same for the save.
    void OnSaveOperationActivated(const Entity::Action& shootAction,
                                  const DeactivatedCallback& saveOperationDeactivatedCallback);
    /// A shot of the training camp at that goal, raised as the match world's script event "train_start_shoot".
    void OnTrainTouchShootActivated(const Ref<Engine::Transform>& goal);
    /// With a ball, keeps the three effects, attaches the area and select effects to the ball and hides all three.
    void AddBallEffect(const Ref<Engine::SceneObject>& shoot, const Ref<Engine::SceneObject>& shootArea,
                       const Ref<Engine::SceneObject>& shootSelect);
    /// Hides the three effects, when they were added.
    void InitBallEffect();
    /// Moves the shot effect to the ball and shows it.
    void PlayShootBallEffect();

    /// While armed: disarms and makes the automatic shot, straight at the record's target.
    void OnTouchShootTimedOut();
    /// While armed: disarms and reports that no save was drawn.
    void OnSaveOperationTimedOut();
    bool GetIsValidTouch() const { return isValidTouch; }
    Engine::Vector2 GetScreenEndPoint() const { return {ScreenEndPoint.x, ScreenEndPoint.y}; }
    Engine::Vector2 GetScreenMidPoint() const { return {ScreenMidPoint.x, ScreenMidPoint.y}; }
    Engine::Vector2 GetBallPosOnCanvas();
    /// The canvas point of the current shot's target, inside the goal mouth.
    Engine::Vector2 GetShootTargetPosition();
    /// The canvas point of the saving goalkeeper's pelvis bone; (0, 0) without one.
    Engine::Vector2 GetGoalkeeperPosition();
    /// Both (0, 0) without the HUD rectangle or the match camera.
    Engine::Vector2 ScreenPointToCanvasPoint(Engine::Vector2 screenPoint);
    Engine::Vector2 CanvasPointToScreenPoint(Engine::Vector2 canvasPoint);

    void OnDrag(const Ref<Engine::UI::PointerEventData>& eventData) override;
    void OnPointerDown(const Ref<Engine::UI::PointerEventData>& eventData) override;
    void OnPointerUp(const Ref<Engine::UI::PointerEventData>& eventData) override;

    /// The apex of the triangle over the base start to end with the angles alpha at the start and beta at the end,
    /// right of the base (y up) when isLeft; on x and y, with the start's z.
    static Engine::Vector3 CalcControlPoint(Engine::Vector3 startPoint, Engine::Vector3 endPoint, float alpha,
                                            float beta, bool isLeft);
    /// Metres per second of a stroke drawn in so many seconds: 40 up to 0.25 s, 30 from 1 s.
    static float ShotSpeed(float strokeSeconds);
    /// The checks of a shot stroke under way; the first that fails is logged.
    bool TestValidPathOnFingerMove();

private:
    void Start() override;

    void OnShootFingerDown(Engine::Vector2 screenPoint);
    void OnSaveFingerDown(Engine::Vector2 screenPoint);
    void OnShootFingerUp(Engine::Vector2 screenPoint);
    void OnSaveFingerUp(Engine::Vector2 screenPoint);
    bool TestTouchEnd(Engine::Vector2 screenPoint);
    bool TestSaveTouchEnd(Engine::Vector2 screenPoint);
    /// The lifted finger's point ends the stroke of a shot or a save: false, with the stroke dropped, where it may not.
    bool StrokeEndsAt(Engine::Vector2 screenPoint, bool isShoot);
    void RefinePath();
    void PrepareShootInitializer();
    void SubmitShoot();
    void ShowInstructionOfPanel();
    void FindGoalCorners(const Ref<Engine::Transform>& goal);
    void AimShootArea();
    static Engine::Routine KeepShootAreaAimed(Weak<FingerTest> self);

    Ref<Engine::Camera> MatchCamera();
    Ref<Engine::Transform> SaverBone();
    Engine::Vector3 CanvasPoint(Engine::Vector3 world);
    Engine::Vector3 CanvasPoint(Engine::Vector2 screenPoint);
    Engine::Vector3 ScreenPoint(Engine::Vector3 canvasPoint);
    /// The first hit named "GoalPlane" of the ray through the screen point; false without one.
    bool GoalPlaneHit(Engine::Vector2 screenPoint, OUT Engine::Vector3& point);

    Entity::Action shootAction;
    DeactivatedCallback touchShootDeactivatedCallback;
    DeactivatedCallback saveOperationDeactivatedCallback;
    Ref<Engine::Transform> ballTransform;
};

}
