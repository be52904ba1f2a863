#pragma once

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

/// The score panel of play: both teams with logo and kit colour, the scores, the clock and the added time. Main
/// thread only.
class REFLECT WRAPPED PATCHED TeamScoreView final : public Engine::Behaviour {
public:
    // Set in the template.
    Ref<Engine::UI::Text> homeName;
    Ref<Engine::UI::Text> awayName;
    Ref<Engine::UI::Image> playerLogo;
    Ref<Engine::UI::Image> opponentLogo;
    Ref<Engine::UI::Image> homeSign;
    Ref<Engine::UI::Image> awaySign;
    Ref<Engine::UI::Text> leftScore;
    Ref<Engine::UI::Text> rightScore;
    Ref<Engine::UI::Text> time;
    Ref<Engine::SceneObject> addTimeBar;
    Ref<Engine::UI::Text> addTime;
    Ref<Engine::Animator> animator;
    std::string moveInAnim = "Base Layer.MoveIn";
    std::string moveOutAnim = "Base Layer.MoveOut";

    /// Names, logos and kit colours of both teams.
    void InitTeamInfo();
    /// "00:00" for an empty text.
    void InitTime(const std::optional<std::string>& gameTime);
    void UpdateMatchTime(const std::string& displayTime);
    void UpdateTeamScore();
    /// The shoot-out goals of both teams.
    void UpdateTeamPenaltyScore();
    /// "+" and the added time; an empty one changes nothing.
    void SetMatchAddTime(const std::optional<std::string>& overtime, float deltaTime);
    void HideMatchAddTime();
    void PlayMoveOutAnim();
    void PlayMoveInAnim();
    void OnAnimEnd(UIAnimMoveType animMoveType);
    /// Waits that long in scaled time, and does nothing more.
    Engine::Routine PlayMoveInDelay(float delayTime);

private:
    void Start() override;
};

}
