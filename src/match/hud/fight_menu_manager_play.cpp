#include "match/hud/fight_menu_manager.h"

namespace qx::CoreGame::UI::Views {

using namespace Engine;

void FightMenuManager::DisplayLabel(const Ref<AthleteLabelData>& labelData) {
    PATCHABLE(labelData);
}

void FightMenuManager::RemoveLabel(int onfieldId) {
    PATCHABLE(onfieldId);
}

void FightMenuManager::RemoveAllLabel() {
    PATCHABLE();
}

void FightMenuManager::OnSkillLabelDisplay(const Ref<Models::Athlete>& athlete, const Ref<SceneObject>& obj,
                                           const Entity::AthleteSkill& skill) {
    PATCHABLE(athlete, obj, skill);
}

void FightMenuManager::OnAthleteBuff(const Entity::AthleteBuff& buff) {
    PATCHABLE(buff);
}

void FightMenuManager::UpdateBallOwnerName(const Ref<Models::Athlete>& athlete, bool isPlayer) {
    PATCHABLE(athlete, isPlayer);
}

void FightMenuManager::HighlightBallOwner(int onfieldId) {
    PATCHABLE(onfieldId);
}

void FightMenuManager::UpdateBallOwnerEffectState() {
    PATCHABLE();
}

void FightMenuManager::InitMatchTeamLogo() {
    PATCHABLE();
}

void FightMenuManager::UpdateMatchScore() {
    PATCHABLE();
}

void FightMenuManager::MoveTeamScorePanel() {
    PATCHABLE();
}

void FightMenuManager::InitScoreBarGoal(const std::string& score) {
    PATCHABLE(score);
}

void FightMenuManager::ShowPlayerGoalPanel(const Ref<Models::Athlete>& athlete, bool isPlayer, float time) {
    PATCHABLE(athlete, isPlayer, time);
}

void FightMenuManager::InitFoulInfo(const Ref<Models::Athlete>& athlete, bool isPlayer, float time,
                                    Entity::FoulType foulType) {
    PATCHABLE(athlete, isPlayer, time, foulType);
}

void FightMenuManager::InitSubstituteInfo(const List<int>& upAthleteIdList, const List<int>& downAthleteIdList) {
    PATCHABLE(upAthleteIdList, downAthleteIdList);
}

void FightMenuManager::InitDeployedInfo() {
    PATCHABLE();
}

void FightMenuManager::ShowTacticsArrow() {
    PATCHABLE();
}

void FightMenuManager::SetStatePanelVisible(bool visible) {
    PATCHABLE(visible);
}

void FightMenuManager::InitPlayerShootPanel(float goalProbability) {
    PATCHABLE(goalProbability);
}

void FightMenuManager::InitPlayerShootData(float playerShootData) {
    PATCHABLE(playerShootData);
}

void FightMenuManager::ShowPlayerShootPanel(int shooter, const Entity::ShootAction& shootAction, bool isManualShoot) {
    PATCHABLE(shooter, shootAction, isManualShoot);
}

void FightMenuManager::UpdatePlayerShootPanel(float goalProbability) {
    PATCHABLE(goalProbability);
}

void FightMenuManager::InitSaveOperationPanel(const Entity::ShootAction& shootAction) {
    PATCHABLE(shootAction);
}

void FightMenuManager::ShowSaveOperationPanel(bool isManualSave) {
    PATCHABLE(isManualSave);
}

void FightMenuManager::UpdateSaveOperationPanel(float goalProbability) {
    PATCHABLE(goalProbability);
}

void FightMenuManager::DisableShootTargetIndicator() {
    PATCHABLE();
}

void FightMenuManager::ShowShootFloatPanel(const Ref<Models::Athlete>& athleteData, float goalProbability,
                                           int shooterId, bool isSaveOperation) {
    PATCHABLE(athleteData, goalProbability, shooterId, isSaveOperation);
}

void FightMenuManager::HideShootFloatPanel() {
    PATCHABLE();
}

void FightMenuManager::ShowShootBallEffect() {
    PATCHABLE();
}

void FightMenuManager::PlayGoalAnimation() {
    PATCHABLE();
}

void FightMenuManager::StopGoalAnimation() {
    PATCHABLE();
}

void FightMenuManager::CloseViewsOnCertainTime() {
    PATCHABLE();
}

void FightMenuManager::ShowTrainingCampOperationTips() {
    PATCHABLE();
}

void FightMenuManager::HideTrainingCampOperationTips() {
    PATCHABLE();
}

}
