#pragma once

#include "match/cutscenes/replay/match_highlights_manager.h"
#include "match/hud/animation_event_listener.h"
#include "match/hud/ui_animation_event_relay.h"
#include "platform/engine/scene/behaviour.h"
#include "platform/runtime/patch.h"

namespace qx::Engine {
class Animator;
}

namespace qx::Engine::UI {
class Image;
class Text;
}

namespace qx::CoreGame::UI::Views {

/// The bar that slides in after a goal with the match's goals by side, and, as a second instance, the pre-match
/// bar with both teams, the match type and the stadium. Main thread only.
class REFLECT WRAPPED PATCHED ScoreBarGoal final : public Engine::Behaviour, public IAnimationEventListener {
public:
    static constexpr const char* GoalRowPath = "Assets/QuarrixRes/Game/UI/Match/NewFightMenu/PlayerGoalInfoBar.prefab";

    // Set in the template.
    Ref<Engine::UI::Text> homeTeamName;
    Ref<Engine::UI::Text> awayTeamName;
    Ref<Engine::UI::Image> homeTeamLogo;
    Ref<Engine::UI::Image> awayTeamLogo;
    Ref<Engine::UI::Image> homeSignImg;
    Ref<Engine::UI::Image> awaySignImg;
    Ref<Engine::UI::Text> match;
    Ref<Engine::UI::Text> court;
    Ref<Engine::Animator> animator;
    std::string moveInAnimName = "Base Layer.MoveIn";
    std::string moveOutAnimName = "Base Layer.MoveOut";
    Ref<Engine::SceneObject> shootInfoPanel;
    Ref<Engine::Transform> homeTrans;
    Ref<Engine::Transform> awayTrans;
    Ref<Engine::SceneObject> recordInfo;
    Ref<Engine::UI::Text> goalInfo;
    Ref<Engine::UI::Text> honor;
    Ref<Engine::UI::Text> goalTime;
    Ref<Engine::UI::Text> scoreText;

    /// The goal rows made so far; row i shows goal i.
    List<Ref<Engine::SceneObject>> infoBarPool;
    bool isPlayHighlight = false;
    bool isBuildTeamView = false;

    void InitPrematchInfo();
    /// Names, logos and kit colours, once per bar.
    void BuildTeamView();
    /// The team view, and the goal list outside automatic play and speed-up.
    void Init(const std::string& score, const List<MatchHighlightsInfo>& dataList);
    void BuildShootInfo(const List<MatchHighlightsInfo>& dataList);
    /// Lays the rows out from the latest goal to the earliest, 0.1 s of scaled time apart.
    Engine::Routine InitShootInfo(List<MatchHighlightsInfo> dataList);
    void OnStartPlayHighlight();
    void OnEndPlayHighlight();
    /// An animation-end event, carrying a UIAnimMoveType.
    void OnAnimationEnd(int animType) override;
    void PlayMoveOutAnimation();
    void PlayMoveInAnimation();
    void EndAnimation();
    /// The whole minutes, at least two digits, and an apostrophe.
    std::string FormatTimeForPanel(float time);
    /// The honour text's key and argument for a scorer's goal count.
    static std::string HonorText(int goalCount);

private:
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    HIDDEN static Engine::Routine LayOutGoals(Weak<ScoreBarGoal> bar, List<MatchHighlightsInfo> dataList);
    HIDDEN static Engine::Routine SlideOutLater(Weak<ScoreBarGoal> bar);
};

}
