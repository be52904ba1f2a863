/*
 * Writes the match model's teams and scores, and the clock texts handed in by callers, into the
 * score panel. Start fills in the teams; the other updates happen when they are called, as nothing
 * here polls the model. Normal and shoot-out scores share the same two text fields, so the last of
 * the two updates to run decides what is seen.
 */
#include "match/hud/score/team_score_view.h"

#include "match/hud/hud_view_helpers.h"
#include "match/models/match_info_model.h"
#include "platform/engine/animator/animator.h"
#include "platform/engine/canvas/graphics/image.h"
#include "platform/engine/scene/waits.h"

namespace qx::CoreGame::UI::Views {

using namespace HudView;
using Models::MatchInfoModel;
using Models::Team;

namespace {

void ShowTeam(const Ref<Team>& team, const Ref<Engine::UI::Image>& logo, const Ref<Engine::UI::Text>& name,
              const Ref<Engine::UI::Image>& sign) {
    // A missing team leaves its half of the panel as it is, and a missing shirt leaves the colour
    // of the sign unchanged.
    if (!team)
        return;
    if (logo)
        logo->overrideSprite(team->GetTeamLogo());
    SetText(name, team->TeamName().value_or(""));
    if (team->CurrentUseShirt())
        SetColor(sign, team->CurrentUseShirt()->MaskRedChannel());
}

// Holds nothing but the number of seconds, so the wait does not depend on the panel's lifetime.
Engine::Routine WaitScaled(float seconds) {
    co_yield New<Engine::WaitForSeconds>(seconds);
}

}

void TeamScoreView::Start() {
    PATCHABLE();
    InitTeamInfo();
}

void TeamScoreView::InitTeamInfo() {
    PATCHABLE();
    const Ref<MatchInfoModel> model = MatchInfoModel::GetInstance();
    ShowTeam(model->PlayerTeam(), playerLogo, homeName, homeSign);
    ShowTeam(model->OpponentTeam(), opponentLogo, awayName, awaySign);
}

void TeamScoreView::InitTime(const std::optional<std::string>& gameTime) {
    PATCHABLE(gameTime);
    // The fallback applies to the opening text alone; UpdateMatchTime shows what it is given, even
    // an empty text.
    SetText(time, gameTime && !gameTime->empty() ? *gameTime : "00:00");
}

void TeamScoreView::UpdateMatchTime(const std::string& displayTime) {
    PATCHABLE(displayTime);
    SetText(time, displayTime);
}

void TeamScoreView::UpdateTeamScore() {
    PATCHABLE();
    const Ref<MatchInfoModel> model = MatchInfoModel::GetInstance();
    SetText(leftScore, std::to_string(model->PlayerScore()));
    SetText(rightScore, std::to_string(model->OpponentScore()));
}

void TeamScoreView::UpdateTeamPenaltyScore() {
    PATCHABLE();
    const Ref<MatchInfoModel> model = MatchInfoModel::GetInstance();
    const auto penalties = [](const Ref<Team>& team) {
        // A team without statistics counts as 0, so the shoot-out score can be shown before the
        // first penalty.
        return team && team->Stats() ? team->Stats()->PenaltyScore() : 0;
    };
    SetText(leftScore, std::to_string(penalties(model->PlayerTeam())));
    SetText(rightScore, std::to_string(penalties(model->OpponentTeam())));
}

void TeamScoreView::SetMatchAddTime(const std::optional<std::string>& overtime, float deltaTime) {
    PATCHABLE(overtime, deltaTime);
    // Returning before Show keeps the bar from appearing with a bare plus sign. With "3" the bar
    // shows +3 and stays until HideMatchAddTime.
    if (!overtime || overtime->empty())
        return;
    Show(addTimeBar, true);
    SetText(addTime, "+" + *overtime);
}

void TeamScoreView::HideMatchAddTime() {
    PATCHABLE();
    Show(addTimeBar, false);
}

void TeamScoreView::PlayMoveOutAnim() {
    PATCHABLE();
    if (animator)
        animator->Play(moveOutAnim);
}

void TeamScoreView::PlayMoveInAnim() {
    PATCHABLE();
    if (animator)
        animator->Play(moveInAnim);
}

void TeamScoreView::OnAnimEnd(UIAnimMoveType animMoveType) {
    PATCHABLE(animMoveType);
}

Engine::Routine TeamScoreView::PlayMoveInDelay(float delayTime) {
    PATCHABLE(delayTime);
    return WaitScaled(delayTime);
}

}
