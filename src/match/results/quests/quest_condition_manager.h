#pragma once

#include "match/results/settlement/results_forward.h"

namespace qx::CoreGame::UI::Views {

class CoachSkillManager;

/// The in-match panel of quest conditions; the HUD root owns its rows.
class REFLECT PATCHED QuestConditionManager final : public Engine::Behaviour {
public:
    Ref<Engine::RectTransform> rectTransform;
    /// The coach-skill HUD; the HUD root's when none is set.
    Ref<CoachSkillManager> coachSkillManager;

    /// Places the panel below the coach skills when there are any.
    void Init();
};

}
