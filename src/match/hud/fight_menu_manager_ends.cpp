#include "match/hud/fight_menu_manager.h"

namespace qx::CoreGame::UI::Views {

using namespace Engine;

void FightMenuManager::StartPlayback() {
    PATCHABLE();
}

void FightMenuManager::StopPlayback() {
    PATCHABLE();
}

Routine FightMenuManager::ShowScoreInfoDelay() {
    PATCHABLE();
    return ShowScoreInfoDelaySteps(Weak<FightMenuManager>(this));
}

Routine FightMenuManager::ShowScoreInfoDelaySteps(Weak<FightMenuManager> /*root*/) {
    co_return;
}

Routine FightMenuManager::PlaybackHighlightsEndSteps(Weak<FightMenuManager> /*root*/) {
    co_return;
}

List<Ref<Models::MatchHighlightInfo>> FightMenuManager::GetRecordHighlightsInfo() {
    PATCHABLE();
    return nullptr;
}

void FightMenuManager::OnMatchOverHighlightClick() {
    PATCHABLE();
}

void FightMenuManager::StartPlaybackMatchHighlights() {
    PATCHABLE();
}

void FightMenuManager::OnSingleGoalClipPlaybackStarts(int index) {
    PATCHABLE(index);
}

void FightMenuManager::OnMatchHighlightsPlaybackEnds() {
    PATCHABLE();
}

void FightMenuManager::OnPlaybackMatchHighlightsEnd() {
    PATCHABLE();
}

void FightMenuManager::ShowHalfMatchData() {
    PATCHABLE();
}

void FightMenuManager::OnHalfMatchOverContinue() {
    PATCHABLE();
}

void FightMenuManager::BuildHighlightsViewByRecords() {
    PATCHABLE();
}

void FightMenuManager::ShowMatchOverData() {
    PATCHABLE();
}

void FightMenuManager::ShowMatchOverView() {
    PATCHABLE();
}

void FightMenuManager::BuildRemainHighlightsViewByTeamEvents() {
    PATCHABLE();
}

void FightMenuManager::SetPanelOnShowSettlementSystem() {
    PATCHABLE();
}

void FightMenuManager::OnPenaltyShootOut() {
    PATCHABLE();
}

void FightMenuManager::OnPenaltyShootOutStart() {
    PATCHABLE();
}

void FightMenuManager::CheckPenaltyBarState() {
    PATCHABLE();
}

void FightMenuManager::OnPenaltyShootOutKickResult(const Entity::MatchInfo& matchInfo) {
    PATCHABLE(matchInfo);
}

}
