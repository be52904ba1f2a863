#pragma once

#include "match_records.h"
#include "platform/engine/scene/behaviour.h"

namespace qx {

namespace Entity = CoreGame::Entity;

class PathRenderer;

namespace Engine {
class RectTransform;
}

/// The finger-drawn shot and save on the match interface, armed by the match interface for one shot. Main thread
/// only.
class REFLECT WRAPPED FingerTest final : public Engine::Behaviour {
public:
    /// Called when the touch phase ends.
    using DeactivatedCallback = Delegate<void()>;
    /// Stops the hand hint of the panel that is showing.
    using InstructAction = Delegate<void()>;

    /// A drawn shot or save is in progress.
    bool touchable = false;
    /// The drawn path, or none.
    Ref<PathRenderer> rawPath;
    /// Installed by the shoot or save panel that is showing, cleared when it times out.
    InstructAction StopInstructAction;
    /// The match ball.
    Ref<Engine::Transform> ball;
    /// The HUD rectangle, whose units the canvas points are in.
    Ref<Engine::RectTransform> fightMenuManagerRectTransform;
    /// A stroke under way has passed every check so far.
    bool isValidTouch = false;
    /// The stroke's last and middle points, in canvas units.
    Engine::Vector3 ScreenEndPoint;
    Engine::Vector3 ScreenMidPoint;

    /// Once, when the match interface starts.
    void Init();
    /// Removes the drawn path.
    void RemovePath();
    /// Arms the drawn shot for the shot record, and keeps the callback for the end of the touch phase.
    void OnTouchShootActivated(const Entity::Action& shootAction,
                               const DeactivatedCallback& touchShootDeactivatedCallback);
    /// The same for the save.
    void OnSaveOperationActivated(const Entity::Action& shootAction,
                                  const DeactivatedCallback& saveOperationDeactivatedCallback);
    /// With a ball, keeps the three effects, attaches the area and select effects to the ball and hides all three.
    void AddBallEffect(const Ref<Engine::SceneObject>& shoot, const Ref<Engine::SceneObject>& shootArea,
                       const Ref<Engine::SceneObject>& shootSelect);
    /// Hides the three effects, when they were added.
    void InitBallEffect();
    /// Moves the shot effect to the ball and shows it.
    void PlayShootBallEffect();

    /// While armed for a shot: disarms and makes the automatic shot, straight at the record's target.
    void OnTouchShootTimedOut();
    /// While armed for a save: disarms and reports that no save was drawn.
    void OnSaveOperationTimedOut();
    bool GetIsValidTouch() const { return isValidTouch; }
    Engine::Vector2 GetScreenEndPoint() const { return {ScreenEndPoint.x, ScreenEndPoint.y}; }
    Engine::Vector2 GetScreenMidPoint() const { return {ScreenMidPoint.x, ScreenMidPoint.y}; }
    /// The canvas point of the current shot's target, inside the goal mouth.
    Engine::Vector2 GetShootTargetPosition();
    /// The canvas point of the saving goalkeeper's pelvis bone; (0, 0) without one.
    Engine::Vector2 GetGoalkeeperPosition();
    /// A world point on the canvas; (0, 0) without the HUD rectangle or the match camera.
    Engine::Vector2 WorldToCanvasPoint(Engine::Vector3 world);

private:
    HIDDEN Entity::Action shootAction;
    DeactivatedCallback touchShootDeactivatedCallback;
    DeactivatedCallback saveOperationDeactivatedCallback;
    bool isSaveOperation = false;
};

}
