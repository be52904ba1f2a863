#include "match/hud/fight_menu_manager.h"

namespace qx::CoreGame::UI::Views {

using namespace Engine;

void FightMenuManager::InitTrainingCampView() {
    PATCHABLE();
}

void FightMenuManager::InitTrainingInNormalMatch() {
    PATCHABLE();
}

void FightMenuManager::ClearTrainingInNormalMatch() {
    PATCHABLE();
}

bool FightMenuManager::IsClosedCommentaryPage() {
    PATCHABLE();
    return false;
}

void FightMenuManager::SetIsGoal(bool goal) {
    PATCHABLE(goal);
}

void FightMenuManager::OnNormalPlayOnAfterMakeAGoal() {
    PATCHABLE();
}

void FightMenuManager::ShowCommentaryPage(bool isShowGuideOnClose, const std::string& dialogTextKey,
                                          const std::string& audioName, const CloseCallback& closeCallback,
                                          bool isDisableTypewriter) {
    PATCHABLE(isShowGuideOnClose, dialogTextKey, audioName, closeCallback, isDisableTypewriter);
}

void FightMenuManager::ShowCommentaryPage(CommentaryType type) {
    PATCHABLE(type);
}

}
