/*
 * Shows a match's quest conditions as rows of views and as name labels over the athletes they
 * concern. TryToInitQuestConditions builds the rows and attaches handlers to the models, and from
 * then on changes in the models drive the views and labels. After a substitution the existing rows
 * are filled again and the athletes' handlers are set anew. The handlers hold weak references,
 * because the models can outlive the interface.
 */
#include "foundation/helpers/scene_helpers.h"
#include "match/hud/athlete_labels.h"
#include "match/hud/fight_menu_manager.h"
#include "match/hud/hud_scripts.h"
#include "match/hud/prefab_cache.h"
#include "match/models/match_base_info.h"
#include "match/models/match_info_model.h"
#include "match/models/quests/quest_condition.h"
#include "match/models/quests/quest_conditions.h"
#include "match/models/team/athlete.h"
#include "match/models/team/team.h"
#include "match/results/quests/quest_condition_view.h"
#include "match/scene/players/player_manager.h"

namespace qx::CoreGame::UI::Views {

using namespace Engine;

namespace {

bool HasConditionsToShow(const Ref<Models::MatchInfoModel>& model) {
    // The match must be described before the model can be asked anything, so Described comes first
    // and the rest is skipped without it. A GLOBALCHALLENGE match passes even when it has no end
    // condition.
    return HudScripts::Described(model) &&
           (model->HasEndCondition() || HudScripts::IsMatchType(model, MatchConstants::MatchType::GLOBALCHALLENGE));
}

Array<Ref<Models::QuestCondition>> ConditionsOf(const Ref<Models::MatchInfoModel>& model) {
    const Ref<Models::MatchBaseInfo> info = model ? model->MatchBaseInfo() : nullptr;
    const Ref<Models::QuestConditions> conditions = info ? info->QuestConditions() : nullptr;
    // The result is none when any link from the model to the conditions is missing, so callers
    // test the array before they use its length or elements.
    return conditions ? conditions->Conditions() : nullptr;
}

}

void FightMenuManager::TryToInitQuestConditions() {
    PATCHABLE();
    if (!HasConditionsToShow(matchInfoModel))
        return;
    isDisablePreMatch = true;
    if (preMatchConditions)
        VantelGameObjectExtension::FastSetActive(preMatchConditions, true);
    InitQuestConditionViews();
    InitConditionAthleteNames();
}

// Rebuilds the rows from nothing. The old ones are destroyed before the other checks, so a match
// without conditions ends with an empty list instead of the previous match's rows.
void FightMenuManager::InitQuestConditionViews() {
    PATCHABLE();
    DestroyQuestConditionsChildren();
    const Array<Ref<Models::QuestCondition>> conditions = ConditionsOf(matchInfoModel);
    if (!conditions || !questConditions || !PrefabCache::questCondition)
        return;
    for (const Ref<Models::QuestCondition>& condition : conditions) {
        if (!condition)
            continue;
        const Ref<SceneObject> row = TryCast<SceneObject>(
            EngineObject::Instantiate(PrefabCache::questCondition, questConditions->transform(), false));
        const Ref<QuestConditionView> view = row ? row->GetComponent<QuestConditionView>() : nullptr;
        if (!view)
            continue;
        // A condition keeps its handlers after the row is destroyed. The weak reference turns such
        // a handler into a no-op, and without it an old row would be kept alive by the model.
        const Weak<QuestConditionView> weak(view);
        condition->OnSatisfiedStateChange += ValueChangeHandler<bool>([weak](bool isSatisfied) {
            if (const Ref<QuestConditionView> target = weak.Lock())
                target->SetIsSatisfied(isSatisfied);
        });
        condition->OnCountChange += ValueChangeHandler<int>([weak](int count) {
            if (const Ref<QuestConditionView> target = weak.Lock())
                target->UpdateCount(count);
        });
        view->Init(condition);
    }
}

void FightMenuManager::DestroyQuestConditionsChildren() {
    PATCHABLE();
    if (!questConditions)
        return;
    const Ref<Transform> parent = questConditions->transform();
    // Counting down keeps the remaining indices valid even if a destroyed child leaves the list at
    // once. Counting up would then skip every second row.
    for (int i = parent->childCount() - 1; i >= 0; --i)
        EngineObject::Destroy(parent->GetChild(i)->sceneObject());
}

void FightMenuManager::RefreshQuestConditionViews() {
    PATCHABLE();
    const Array<Ref<Models::QuestCondition>> conditions = ConditionsOf(matchInfoModel);
    if (!conditions || !questConditions)
        return;
    const Ref<Transform> parent = questConditions->transform();
    // Rows and conditions are paired by position, and the loop stops at the shorter of the two:
    // with 3 rows and 2 conditions, rows 0 and 1 are filled and row 2 is left as it was. No row is
    // created or destroyed here.
    for (int i = 0; i < parent->childCount() && i < conditions.Length(); ++i)
        if (const Ref<QuestConditionView> view = parent->GetChild(i)->GetComponent<QuestConditionView>())
            view->Init(conditions[i]);
}

void FightMenuManager::InitConditionAthleteNames() {
    PATCHABLE();
    const Ref<Models::MatchInfoModel> model = HudScripts::Described(matchInfoModel);
    const Ref<Models::Team> team = model ? model->PlayerTeam() : nullptr;
    if (!team || !team->Athletes())
        return;
    const Weak<FightMenuManager> weak(this);
    for (const Ref<Models::Athlete>& athlete : team->Athletes()) {
        if (!athlete)
            continue;
        const Weak<Models::Athlete> target(athlete);
        // Assignment replaces the handler where the rows use +=. This method runs again after a
        // substitution, and with += one change would then show or remove the label several times.
        athlete->OnHasUncompletedConditionStateChange = ValueChangeHandler<bool>([weak, target](bool uncompleted) {
            const Ref<FightMenuManager> root = weak.Lock();
            const Ref<Models::Athlete> who = target.Lock();
            if (!root || !who)
                return;
            if (uncompleted)
                root->DisplayQuestConditionTargetName(who);
            else
                root->RemoveLabel(who->OnfieldId());
        });
    }
}

// Shows the names for the conditions that are open at this moment. The handlers from
// InitConditionAthleteNames react to changes alone, so a state that was set before them needs this
// call.
void FightMenuManager::ShowQuestConditionTargetsNames() {
    PATCHABLE();
    const Ref<Models::MatchInfoModel> model = HudScripts::Described(matchInfoModel);
    const Ref<Models::Team> team = model && model->HasQuestConditions() ? model->PlayerTeam() : nullptr;
    if (!team || !team->Athletes())
        return;
    for (const Ref<Models::Athlete>& athlete : team->Athletes())
        if (athlete && athlete->HasUncompletedQuestCondition())
            DisplayQuestConditionTargetName(athlete);
}

void FightMenuManager::DisplayQuestConditionTargetName(const Ref<Models::Athlete>& athlete) {
    PATCHABLE(athlete);
    // An on-field id of -1 means that the athlete is not on the pitch, so there is no one to put
    // the label on.
    if (!athlete || athlete->OnfieldId() == -1)
        return;
    const Ref<AthleteLabelData> label = New<AthleteLabelData>();
    label->athlete = athlete;
    if (const Ref<PlayerManager> players = PlayerManager::GetInstance())
        label->athleteObj = players->GetAthleteObject(athlete->OnfieldId());
    label->labelText = athlete->DisplayName().value_or("");
    // The skill labels use 1 here. This name has to stay while the condition is open, and the
    // state handler takes it away through RemoveLabel.
    label->displayTime = 100;
    DisplayLabel(label);
}

void FightMenuManager::OnSubstitute() {
    PATCHABLE();
    if (!HasConditionsToShow(matchInfoModel))
        return;
    RefreshQuestConditionViews();
    InitConditionAthleteNames();
}

}
