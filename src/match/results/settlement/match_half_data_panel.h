#pragma once

#include "match/results/settlement/results_forward.h"

namespace qx::CoreGame::UI::Views {

class SettlementDataGroupView;
class SettlementMatchTitleView;

/// The half-time panel: both teams with score and clock, the statistics and a continue button whose countdown
/// continues by itself.
class REFLECT PATCHED MatchHalfDataPanel final : public Engine::Behaviour {
public:
    Ref<SettlementMatchTitleView> title;
    Ref<SettlementDataGroupView> datas;
    Ref<Engine::UI::Button> btnHalfMatchContinue;
    /// Its template text is the countdown format, whose {0} takes the seconds left.
    Ref<Engine::UI::Text> cutDownInfo;
    int cutDownTime = 5;
    /// The format, taken from `cutDownInfo` the first time the panel is filled.
    std::string initCutDownInfo;
    /// The running countdown, else none.
    Ref<Engine::RunningRoutine> cutDownRoutine;

    /// Play goes on after the break.
    Event<void()> HalfMatchContinueEvent;

    void InitHalfDataView(const std::string& time);
    /// Shows the seconds from `cutDownTime` down to 0, a second of game time each, then continues.
    Engine::Routine ShowCutDownInfo();
    /// Stops the countdown and raises HalfMatchContinueEvent.
    void OnBtnHalfMatchContinueClick();
};

}
