#pragma once

#include "platform/engine/scene/behaviour.h"
#include "platform/engine/scene/routine.h"
#include "platform/runtime/patch.h"

namespace qx::Engine {
class Animator;
}

namespace qx::Engine::UI {
class Button;
class Image;
class Text;
}

namespace qx {
class LuaBehaviour;
}

namespace qx::CoreGame::UI::Models {
class Team;
}

namespace qx::CoreGame::UI::Views {

/// One team of the pre-match comparison: logo, name and power.
class REFLECT PATCHED TeamInfoItemView final : public Engine::Behaviour {
public:
    Ref<Engine::UI::Image> teamLogo;
    Ref<Engine::UI::Text> teamName;
    Ref<Engine::UI::Text> teamPower;
    Ref<Engine::SceneObject> teamPowerPanel;
    /// Always hidden here.
    Ref<Engine::SceneObject> ladderInfoPanel;

    /// A missing logo or an empty name hides that element.
    void InitView(const Ref<Models::Team>& data);
};

/// The comparison of both teams with the match type, the stadium and who is stronger.
class REFLECT PATCHED PreMatchTeamMatchPanelView final : public Engine::Behaviour {
public:
    Ref<TeamInfoItemView> homeTeam;
    Ref<TeamInfoItemView> awayTeam;
    Ref<Engine::UI::Text> matchName;
    Ref<Engine::UI::Text> courtName;
    Ref<Engine::SceneObject> advantage;
    Ref<Engine::SceneObject> disadvantage;
    Ref<Engine::SceneObject> even;
    Ref<Engine::Animator> animator;
    std::string advantageAnimName = "TeamMatchPanelAnimationAdvantage";
    std::string disadvantageAnimName = "TeamMatchPanelAnimationDisAdvantage";
    std::string evenAnimName = "TeamMatchPanelAnimation";

    /// Writes the texts and both team rows; runs when the component starts.
    void InitView();
    /// Shows and plays the indicator of the stronger side.
    void InitPowerIndicator();

private:
    void Start() override;
};

/// The timed presentation before kick-off: the comparison, then the formations, then the opening or the match.
class REFLECT PATCHED PreMatchPanelView final : public Engine::Behaviour {
public:
    Ref<PreMatchTeamMatchPanelView> teamMatchView;
    Ref<Engine::SceneObject> formationObj;
    Ref<Engine::SceneObject> homeTeamFormationObj;
    Ref<Engine::SceneObject> awayTeamFormationObj;
    Ref<LuaBehaviour> homeFormation;
    Ref<LuaBehaviour> awayFormation;
    Ref<Engine::SceneObject> buttonBox;
    Ref<Engine::UI::Button> skipButton;
    Ref<Engine::Animator> teamAnim;
    /// Start the match now; play the opening animation.
    Event<void()> StartMatchEvent;
    Event<void()> StartPreMatchAnimation;

    void InitView();
    void InitTeamMatchView();
    void HideMatchInformation();
    void SetHomeTeamFormationViewVisible(bool isVisible);
    void SetAwayTeamFormationViewVisible(bool isVisible);
    void HidePreMatchPanel();
    void OnStartOpeningAnimation();
    /// The skip button's click, and the end of a quest match's comparison.
    void OnSkipClickOrOnPreMatchOver();
    void RegisterEvent();
    void UnregisterEvent();
    /// The presentation, in scaled time.
    Engine::Routine FakeAnimation();
    HIDDEN Engine::Routine PresentationSteps();

private:
    void Start() override;
    HIDDEN void SetFormationViewVisible(const Ref<Engine::SceneObject>& view, const Ref<LuaBehaviour>& formation,
                                        const char* side, bool isVisible);

    Action<> skipHandler;
    // Whether the presentation has run once: a retried match shows the panel again and runs it again.
    bool presented = false;
};

}
