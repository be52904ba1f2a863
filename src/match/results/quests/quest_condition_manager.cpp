#include "match/results/quests/quest_condition_manager.h"
namespace qx::CoreGame::UI::Views {

void QuestConditionManager::Init() {
    PATCHABLE();
}

}
