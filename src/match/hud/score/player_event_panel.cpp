#include "match/hud/score/player_event_panel.h"

#pragma clang diagnostic ignored "-Wunused-parameter"

namespace qx::CoreGame::UI::Views {

namespace {
Engine::Routine Nothing() {
    co_return;
}
}

void PlayerEventPanel::InitTeamLogo() {
    PATCHABLE();
}

void PlayerEventPanel::DisplayGoalInfo(const Ref<Models::Athlete>& athlete, bool isPlayer, const std::string& time) {
    PATCHABLE(athlete, isPlayer, time);
}

void PlayerEventPanel::DisplaySubstituteInfo(const List<int>& upAthleteIdList, const List<int>& downAthleteIdList) {
    PATCHABLE(upAthleteIdList, downAthleteIdList);
}

void PlayerEventPanel::DisplayDownAthleteInfo(int downAthleteId) {
    PATCHABLE(downAthleteId);
}

void PlayerEventPanel::DisplayUpAthleteInfo(int upAthleteId) {
    PATCHABLE(upAthleteId);
}

void PlayerEventPanel::PlayMoveInAnimation() {
    PATCHABLE();
}

Engine::Routine PlayerEventPanel::StartTimer() {
    PATCHABLE();
    return Nothing();
}

void PlayerEventPanel::PlayMoveOutAnimation() {
    PATCHABLE();
}

void PlayerEventPanel::OnAnimationEnd(UIAnimMoveType animType) {
    PATCHABLE(animType);
}

void PlayerEventPanel::Start() {
    PATCHABLE();
}

void PlayerEventPanel::ShowAthlete(const Ref<Models::Athlete>& athlete, bool isPlayer, const std::string& time) {
    PATCHABLE(athlete, isPlayer, time);
}

void PlayerEventPanel::HandOverOrRun() {
    PATCHABLE();
}

void PlayerEventPanel::RegisterAsAnimationSender() {
    PATCHABLE();
}

Engine::Routine PlayerEventPanel::HideAfter(Weak<PlayerEventPanel> panel, float seconds) {
    co_return;
}

}
