#pragma once

#include "platform/engine/maths/color.h"
#include "platform/engine/maths/quaternion.h"
#include "platform/engine/maths/vector2.h"
#include "platform/engine/maths/vector3.h"
#include "platform/engine/scene/behaviour.h"
#include "platform/runtime/patch.h"

namespace qx {

namespace CoreGame::UI::Views {
class FightMenuManager;
}

namespace Engine::UI {
class PointerEventData;
}

class CancelDribbleView;
class DribbleJoystickView;
class DribbleTargetSelector;
class HandTip;
class ManualOperateButton;
class ManualOperatePanel;

/// The dribble choice of the attack key moment: the ring under the athlete on the ball, which the pass choice also
/// colours and whose trails it shows; the joystick that aims a dribble, previewed by the ghost runner and rated by
/// its threat, and its cancel area; the skill-dribble button; and the hand that shows the joystick's gesture. Timed
/// on unscaled time, as the match stands still meanwhile. Main thread only.
class REFLECT PATCHED ManualOperateDribbleView final : public Engine::Behaviour {
public:
    /// The owning attack panel (scene).
    Ref<ManualOperatePanel> manualOperateView;
    Ref<CoreGame::UI::Views::FightMenuManager> fightMenuManager;
    Ref<DribbleJoystickView> dribbleJoystickView;
    Ref<CancelDribbleView> cancelDribbleView;
    /// The demonstrating hand, made once and kept.
    Ref<HandTip> instructionHand;
    Engine::Vector2 handStartPosition;
    Engine::Vector2 handEndPosition;
    bool isInInstruction = false;
    float startTime = 0;
    float totalTime = 0.5f;
    float waitingTime = 0.5f;
    float handUpWaitingTime = 0.4f;
    float poseChangingTime = 0.1f;
    Ref<ManualOperateButton> buttonScript;
    bool hasDribbleButton = false;

    PROPERTY Ref<DribbleTargetSelector> DribbleSelectorScript() const {
        PATCHABLE();
        return selectorScript;
    }
    PROPERTY Ref<Engine::SceneObject> DribbleSelectorObj() const {
        PATCHABLE();
        return selectorObj;
    }
    PROPERTY Engine::Quaternion DribbleIndicatorInitRotation() const {
        PATCHABLE();
        return indicatorInitRotation;
    }

    void Init();
    /// Makes the ring at the athlete on the ball, laid flat under the athlete's heading.
    void InitManualOperateDribbleUI();
    /// Destroys the ring.
    void ClearManualDribbleView();
    void OnClearTouchManual();
    void ActivatedSelectorObjs();
    /// Outside the training camp, and only for an athlete whose actions are played.
    void ShowDribbleJoystick();
    void HideDribbleJoystick();
    /// Aims the ring and the ghost at a world point and rates the dribble; a skill dribble is always level A.
    void UpdateDribbleSelector(Engine::Vector3 hitPoint, bool isSkillDribble);
    /// Shows the joystick's gesture with the hand; (0, 0) takes the record's automatic direction.
    void StartDribbleInstruction(Engine::Vector2 direction);
    void EnableDribbleInstructionObjects();
    void DisableDribbleInstructionObjects();
    void ShowDribbleSelectionComment();
    /// Does nothing of its own; scripts may patch it.
    void PlayFootPrintFinishAnimation();
    void OnTransparentPlayerReachEnd();
    /// The joystick's own handlers.
    void OnJoystickPointerDown(const Ref<Engine::UI::PointerEventData>& eventData);
    void OnJoystickDrag(const Ref<Engine::UI::PointerEventData>& eventData);
    void OnJoystickPointerUp(const Ref<Engine::UI::PointerEventData>& eventData);
    void StopDribbleSelectorAnimator();
    void EnableDribbleSelectorScript();
    void EnablePassInstructionObjects();
    void DisablePassInstructionObjects();
    /// The ground trail, the high trail and the trail's ball hidden.
    void DisablePassTrailObjs();
    void OnPassSelectorButtonDown();
    void OnPassSelectorButtonUp(bool isSuccessfulPass);
    /// Turns the indicator to the pass target and colours the ring by the panel's level.
    void OnShowingPassTargetPosition(Engine::Vector2 targetPosition2D);
    /// Shows the high or the ground trail at that length scale, the other hidden.
    void OnShowingPassTrail(bool isHighPass, float trailLengthScale);
    void SetWithBallCircleColor(Engine::Color color);

    /// One cycle of the demonstration: 2.5 s with the defaults.
    HIDDEN float InstructionCycleTime() const {
        return totalTime + 2 * (handUpWaitingTime + poseChangingTime + waitingTime);
    }

private:
    void Update() override;
    /// The unpressed ring laid flat under the athlete's heading.
    HIDDEN void LayUnpressedRingFlat();
    HIDDEN void InitDribbleSkillButton();
    HIDDEN void InitJoystick();
    /// The ghost runs from the ring to itself, and the ring shows its line and footprints.
    HIDDEN void ShowDribblePreview();
    /// The ghost shown as a dribble from that point, its end set by the aim.
    HIDDEN void ShowGhostFrom(Engine::Vector3 from);
    /// The ring's line and footprints on, its unpressed ring off.
    HIDDEN void ShowInstructionParts();
    HIDDEN void UpdateInstruction();
    HIDDEN Engine::Vector3 AthletePosition() const;
    HIDDEN void DragJoystickAt(Engine::Vector2 handPoint);

    Ref<DribbleTargetSelector> selectorScript;
    Ref<Engine::SceneObject> selectorObj;
    Engine::Quaternion indicatorInitRotation;
};

}
