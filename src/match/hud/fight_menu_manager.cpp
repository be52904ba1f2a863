#include "match/hud/fight_menu_manager.h"

#include "match/host/singletons.h"
#include "match/hud/athlete_labels.h"
#include "match/models/team/athlete.h"

namespace qx::CoreGame::UI::Views {

using namespace Engine;

Ref<FightMenuManager> FightMenuManager::GetInstance() {
    PATCHABLE_STATIC();
    return SceneRegistration<FightMenuManager>::Get();
}

void FightMenuManager::Awake() {
    PATCHABLE();
    SceneRegistration<FightMenuManager>::Set(this);
}

void FightMenuManager::OnDestroy() {
    PATCHABLE();
    SceneRegistration<FightMenuManager>::Clear(this);
}

void FightMenuManager::StartMatch() {
    PATCHABLE();
}

void FightMenuManager::ResetMatch(const Entity::MatchNotice& notice) {
    PATCHABLE(notice);
}

void FightMenuManager::StartGameRetry() {
    PATCHABLE();
}

void FightMenuManager::ShowTeamsInformationOnStart() {
    PATCHABLE();
}

void FightMenuManager::SetPanelActive(MatchConstants::CurrentUIPanel panelType, bool isActive) {
    PATCHABLE(panelType, isActive);
}

void FightMenuManager::ShowShootBallEffect() {
    PATCHABLE();
}

void FightMenuManager::HideShootFloatPanel() {
    PATCHABLE();
}

void FightMenuManager::ShowCommentaryPage(bool isShowGuideOnClose, const std::string& dialogTextKey,
                                          const std::string& audioName, const CloseCallback& closeCallback,
                                          bool isDisableTypewriter) {
    PATCHABLE(isShowGuideOnClose, dialogTextKey, audioName, closeCallback, isDisableTypewriter);
}

void FightMenuManager::ShowTrainingCampOperationTips() {
    PATCHABLE();
}

void FightMenuManager::ShowQuestConditionTargetsNames() {
    PATCHABLE();
}

void FightMenuManager::DisplayLabel(const Ref<AthleteLabelData>& labelData) {
    PATCHABLE(labelData);
}

void FightMenuManager::RemoveLabel(int onfieldId) {
    PATCHABLE(onfieldId);
}

}
