#pragma once

#include "match_records.h"
#include "platform/engine/maths/color.h"
#include "platform/engine/scene/behaviour.h"
#include "platform/engine/scene/routine.h"
#include "platform/runtime/patch.h"

namespace qx::Engine {
class RectTransform;
class RunningRoutine;
}

namespace qx::Engine::UI {
class Button;
class Image;
class Text;
}

namespace qx::CoreGame::UI::Views {

class TeamScoreView;

/// One result slot of the shoot-out bar: a round number and a goal or miss mark.
class REFLECT PATCHED PenaltyResultStateView final : public Engine::Behaviour {
public:
    Ref<Engine::UI::Text> RoundNumber;
    Ref<Engine::SceneObject> Goal;
    Ref<Engine::SceneObject> Miss;

    /// The round number, no mark.
    void InitPenaltyState(int roundNumber);
    /// Idle hides both marks; the round number stays.
    void SetPenaltyState(Entity::PenaltyShootOutScore score);
};

/// The shoot-out score with five result slots for each team, during the kicks.
class REFLECT PATCHED PenaltyShootOutBarView final : public Engine::Behaviour {
public:
    Ref<TeamScoreView> teamScore;
    Array<Ref<PenaltyResultStateView>> playerRound = nullptr;
    Array<Ref<PenaltyResultStateView>> opponentRound = nullptr;

    /// Rounds 1 to 5, no marks, and the shoot-out goals.
    void InitPenaltyView();
    /// After a kick: the score, a window of the last five rounds and the marks the record covers.
    void SetPenaltyShootOutData(const Entity::MatchInfo& matchInfo);
    void ChangeShotButton(const Ref<PenaltyResultStateView>& shotButton, Entity::PenaltyShootOutScore result);

private:
    HIDDEN void ShowShootOutGoals();
};

/// One round of the shoot-out notice: both takers' numbers and names.
class REFLECT PATCHED PenaltyRoundBarView final : public Engine::Behaviour {
public:
    Ref<Engine::UI::Text> homeNumber;
    Ref<Engine::UI::Text> homeAthleteName;
    Ref<Engine::UI::Text> awayNumber;
    Ref<Engine::UI::Text> awayAthleteName;
    /// Text colours of the regular and of the sudden-death rounds.
    Engine::Color currentRouneColor;
    Engine::Color nextRouneColor;
    Ref<Engine::UI::Image> bgImg;
    /// Chosen by the round number's parity.
    Array<Engine::Color> itemBgColor = nullptr;

    void InitView(bool isPlayer, int number, const std::string& athleteName, bool isInCurrentRound);
};

/// The notice before a shoot-out: both teams over eleven rounds of takers, for five seconds or until continue.
class REFLECT PATCHED PenaltyShootOutNotify final : public Engine::Behaviour {
public:
    Ref<Engine::RectTransform> nameList;
    Ref<Engine::UI::Text> homeName;
    Ref<Engine::UI::Text> awayName;
    Ref<Engine::UI::Image> homeLogo;
    Ref<Engine::UI::Image> awayLogo;
    Ref<Engine::UI::Button> continueBtn;
    /// Empty entries are filled with new bars.
    Array<Ref<PenaltyRoundBarView>> rounds = nullptr;
    /// The round bar template, loaded once.
    Ref<Engine::SceneObject> roundBar;

    void SetPenaltyShootOutData();
    /// A new copy of the round bar template.
    Ref<Engine::SceneObject> GetPenaltyRoundBar();
    /// Five seconds of scaled time, then PlayOn.
    Engine::Routine PlayCountdown();
    HIDDEN Engine::Routine CountdownSteps();
    /// Starts the shoot-out and hides the notice.
    void PlayOn();
    void OnContinueClick();

private:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    HIDDEN void StopCountdown();

    Ref<Engine::RunningRoutine> countdown;
    Action<> continueHandler;
};

}
