#pragma once

#include "match_records.h"
#include "platform/engine/scene/behaviour.h"

namespace qx {

namespace Entity = CoreGame::Entity;

namespace CoreGame::UI::Models {
class Athlete;
}

/// The attack choice panel of a key moment: its pass, dribble and shoot choices. Main thread only.
class REFLECT ManualOperatePanel final : public Engine::Behaviour {
public:
    /// The slowed time scale of the choice, and the one that play returns to.
    float SlowdownTimeScale = 0;
    float NowTimeScale = 0;

    /// Once, when the match interface starts.
    void Init();
    /// Shows the choices of the attack moment and switches the interface's screen effect on.
    void ShowManualOperateView(const Entity::ManualOperateAction& manualOperateAction,
                               const Ref<Engine::SceneObject>& athleteObject,
                               const Ref<CoreGame::UI::Models::Athlete>& athlete);
    /// Ends a touch of the choice that is under way.
    void OnClearTouchManual();
    /// Starts the closing effect of the chosen option; its length in seconds, or -1 when there is none.
    float ShowOverEffect();
    /// Removes names, buttons and selectors, and hides the panel.
    void ClearManualOperateView();
    /// The panel's own ball-owner effect, the dribble selector, is showing.
    PROPERTY bool IsManualOperateBallOwnerEffectActive() const { return false; }
};

/// The defence choice panel of a key moment. Main thread only.
class REFLECT ManualDefenseOperatePanel final : public Engine::Behaviour {
public:
    float SlowdownTimeScale = 0;
    float NowTimeScale = 0;

    /// Once per match, when the match interface starts.
    void Init();
    void ShowManualDefenseOperateView(const Entity::ManualDefenseOperateAction& action,
                                      const Ref<Engine::SceneObject>& athleteObject,
                                      const Ref<CoreGame::UI::Models::Athlete>& athlete,
                                      int manualOperateAthleteOnfieldId, int attackerOnfieldId);
    /// Hides the dribble preview runner, removes the names and hides the panel.
    void ClearManualOperateView();
};

}
