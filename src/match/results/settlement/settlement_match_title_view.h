#pragma once

#include "match/results/settlement/results_forward.h"

namespace qx::CoreGame::UI::Views {

/// The strip with both teams' logos, names, score and clock; the user's team is always on the left.
class REFLECT PATCHED SettlementMatchTitleView final : public Engine::Behaviour {
public:
    Ref<Engine::UI::Image> playerLogo;
    Ref<Engine::UI::Image> opponentLogo;
    Ref<Engine::UI::Text> playerTeamName;
    Ref<Engine::UI::Text> opponentTeamName;
    Ref<Engine::UI::Text> leftScore;
    Ref<Engine::UI::Text> rightScore;
    /// May be missing on a template.
    Ref<Engine::UI::Text> matchTime;

    /// Logos and names always; with `isNormal` also the score (goals with shoot-out goals in brackets during a
    /// shoot-out) and the clock text.
    void InitView(const std::string& time, bool isNormal);
};

}
