/*
 * Places the panel of quest conditions at a height that depends on whether the coach-skill HUD has
 * skills to show.
 */
#include "match/results/quests/quest_condition_manager.h"

#include "match/hud/coach/coach_skill_manager.h"
#include "match/hud/fight_menu_manager.h"
#include "platform/engine/canvas/rect_transform.h"

namespace qx::CoreGame::UI::Views {

void QuestConditionManager::Init() {
    PATCHABLE();
    // A HUD set beforehand is kept; with none set and no root to take one from, the panel gets the
    // -96 place.
    if (!coachSkillManager)
        if (const Ref<FightMenuManager> root = FightMenuManager::GetInstance())
            coachSkillManager = root->coachSkillManager;
    const Ref<Engine::RectTransform> rect = rectTransform ? rectTransform : TryCast<Engine::RectTransform>(transform());
    if (!rect)
        return;
    // Below the coach skills when either team has one.
    const bool hasCoachSkills = coachSkillManager && coachSkillManager->IsCoachSkillExist();
    rect->anchoredPosition({36, hasCoachSkills ? -186.0f : -96.0f});
}

}
