#include "match/hud/score/score_bar_goal.h"

#pragma clang diagnostic ignored "-Wunused-parameter"

namespace qx::CoreGame::UI::Views {

namespace {
Engine::Routine Nothing() {
    co_return;
}
}

void ScoreBarGoal::InitPrematchInfo() {
    PATCHABLE();
}

void ScoreBarGoal::BuildTeamView() {
    PATCHABLE();
}

void ScoreBarGoal::Init(const std::string& score, const List<MatchHighlightsInfo>& dataList) {
    PATCHABLE(score, dataList);
}

void ScoreBarGoal::BuildShootInfo(const List<MatchHighlightsInfo>& dataList) {
    PATCHABLE(dataList);
}

Engine::Routine ScoreBarGoal::InitShootInfo(List<MatchHighlightsInfo> dataList) {
    PATCHABLE(dataList);
    return Nothing();
}

void ScoreBarGoal::OnStartPlayHighlight() {
    PATCHABLE();
}

void ScoreBarGoal::OnEndPlayHighlight() {
    PATCHABLE();
}

void ScoreBarGoal::OnAnimationEnd(UIAnimMoveType animType) {
    PATCHABLE(animType);
}

void ScoreBarGoal::PlayMoveOutAnimation() {
    PATCHABLE();
}

void ScoreBarGoal::PlayMoveInAnimation() {
    PATCHABLE();
}

void ScoreBarGoal::EndAnimation() {
    PATCHABLE();
}

std::string ScoreBarGoal::FormatTimeForPanel(float time) {
    return {};
}

std::string ScoreBarGoal::HonorText(int goalCount) {
    return {};
}

void ScoreBarGoal::Start() {
    PATCHABLE();
}

void ScoreBarGoal::OnDisable() {
    PATCHABLE();
}

void ScoreBarGoal::RegisterAsAnimationSender() {
    PATCHABLE();
}

Engine::Routine ScoreBarGoal::LayOutGoals(Weak<ScoreBarGoal> bar, List<MatchHighlightsInfo> dataList) {
    co_return;
}

Engine::Routine ScoreBarGoal::SlideOutLater(Weak<ScoreBarGoal> bar) {
    co_return;
}

}
