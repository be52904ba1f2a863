#pragma once

#include "match/hud/animation_event_listener.h"
#include "match/hud/ui_animation_event_relay.h"
#include "match_records.h"
#include "platform/engine/scene/behaviour.h"
#include "platform/runtime/patch.h"

namespace qx::Engine {
class Animator;
}

namespace qx::Engine::UI {
class Image;
class Text;
}

namespace qx::CoreGame::UI::Models {
class Athlete;
}

namespace qx::CoreGame::UI::Views {

/// The panel that slides in for a goal, a foul or a substitution with the athlete, the minute and the team's logo.
/// The interface root holds one of each look. Main thread only.
class REFLECT WRAPPED PATCHED PlayerEventPanel final : public Engine::Behaviour, public IAnimationEventListener {
public:
    /// Seconds of scaled time after a slide-in until the panel hides itself.
    float waitTime = 3;
    // Set in the template.
    Ref<Engine::UI::Text> playerName;
    Ref<Engine::UI::Text> playerNumber;
    Ref<Engine::UI::Text> eventTime;
    Ref<Engine::SceneObject> homeTeamLogoBox;
    Ref<Engine::SceneObject> awayTeamLogoBox;
    Ref<Engine::UI::Image> homeTeamLogo;
    Ref<Engine::UI::Image> awayTeamLogo;
    Ref<Engine::SceneObject> yellowSign;
    /// Only the foul panel has one.
    Ref<Engine::SceneObject> offSideSign;
    Ref<Engine::SceneObject> arrowUp;
    Ref<Engine::SceneObject> arrowDown;
    Ref<Engine::UI::Text> infoCount;
    Ref<Engine::SceneObject> goalSign;
    Ref<Engine::SceneObject> redSign;
    Ref<Engine::SceneObject> infoBar;
    Ref<Engine::Animator> animator;
    std::string moveInAnimName;
    std::string moveOutAnimName;
    /// The display steps still to come, one at each end of a slide-out.
    List<Action<>> callBackList;

    void InitTeamLogo();
    void DisplayGoalInfo(const Ref<Models::Athlete>& athlete, bool isPlayer, const std::string& time);
    void DisplayFoulInfo(const Ref<Models::Athlete>& athlete, bool isPlayer, const std::string& time,
                         Entity::FoulType foulType);
    /// Pair k: entry k of the leaving ids, then entry k of the entering ids. Only whole pairs are shown.
    void DisplaySubstituteInfo(const List<int>& upAthleteIdList, const List<int>& downAthleteIdList);
    void DisplayDownAthleteInfo(int downAthleteId);
    void DisplayUpAthleteInfo(int upAthleteId);
    /// Slides in, with a new hide timer; earlier timers still run.
    void PlayMoveInAnimation();
    Engine::Routine StartTimer();
    void PlayMoveOutAnimation();
    /// An animation-end event, carrying a UIAnimMoveType.
    void OnAnimationEnd(int animType) override;

private:
    void OnEnable() override;
    void Start() override;
    void ShowAthlete(const Ref<Models::Athlete>& athlete, bool isPlayer, const std::string& time);
    /// Waits for a goal or foul panel still showing, then runs the first step.
    void HandOverOrRun();
    HIDDEN static Engine::Routine HideAfter(Weak<PlayerEventPanel> panel, float seconds);
};

}
