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

class DribbleTargetSelector;
class ManualOperatePanel;

/// The dribble choice of the attack key moment: the ring under the athlete on the ball, which the pass choice also
/// colours and whose trails it shows. Main thread only.
class REFLECT PATCHED ManualOperateDribbleView final : public Engine::Behaviour {
public:
    /// The owning attack panel (scene).
    Ref<ManualOperatePanel> manualOperateView;
    Ref<CoreGame::UI::Views::FightMenuManager> fightMenuManager;

    PROPERTY Ref<DribbleTargetSelector> DribbleSelectorScript() const { return selectorScript; }
    PROPERTY Ref<Engine::SceneObject> DribbleSelectorObj() const { return selectorObj; }
    PROPERTY Engine::Quaternion DribbleIndicatorInitRotation() const { return indicatorInitRotation; }

    void Init();
    /// Makes the ring at the athlete on the ball, laid flat under the athlete's heading.
    void InitManualOperateDribbleUI();
    /// Destroys the ring.
    void ClearManualDribbleView();
    void ActivatedSelectorObjs();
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

private:
    /// The unpressed ring laid flat under the athlete's heading.
    void LayUnpressedRingFlat();

    Ref<DribbleTargetSelector> selectorScript;
    Ref<Engine::SceneObject> selectorObj;
    Engine::Quaternion indicatorInitRotation;
};

}
