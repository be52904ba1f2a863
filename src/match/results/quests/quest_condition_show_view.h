#pragma once

#include "match/results/settlement/results_forward.h"

namespace qx::CoreGame::UI::Views {

class SettlementMatchTitleView;

/// The page before a quest match: the conditions under both teams' names; the match starts after a wait or on the
/// start button.
class REFLECT PATCHED QuestConditionShowView final : public Engine::Behaviour {
public:
    Array<Ref<Engine::UI::Text>> conditions = nullptr;
    Array<Ref<Engine::UI::Text>> tolvConditions = nullptr;
    Ref<Engine::SceneObject> questContainer;
    Ref<Engine::SceneObject> tolvContainer;
    Ref<Engine::UI::Text> perfectTitle;
    Ref<SettlementMatchTitleView> titleView;
    Ref<Engine::UI::Button> startGame;
    Ref<Engine::Animator> animator;
    /// Scaled seconds.
    float waitTime = 3;
    Ref<Engine::RunningRoutine> timerRoutine;

    void InitConditions(const Array<Ref<Engine::UI::Text>>& texts);
    Engine::Routine StartTimer();
    /// Starts the match without the pre-match presentation and hides the page.
    void StartGame();
    void OnStartClick();
    void OnAnimationEnd(int animType);

private:
    void OnEnable() override;
};

}
