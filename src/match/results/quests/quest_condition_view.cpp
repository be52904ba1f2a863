/*
 * Fills one quest condition row and keeps it current. Init caches the condition's text and target,
 * sets the satisfied look and, for athlete conditions, builds the foldable detail list. Later
 * updates take two separate paths: UpdateCount rewrites the progress line from the cached values,
 * while SetIsSatisfied changes the look and plays the transition. Neither goes back to the
 * condition, so Init has to come first. Absent widgets are skipped one by one instead of aborting
 * the row.
 */
#include "match/results/quests/quest_condition_view.h"

#include "app/binding/lua_table.h"
#include "foundation/language/language_converter.h"
#include "match/hud/fight_menu_manager.h"
#include "match/models/dressing/asset_finder.h"
#include "match/models/quests/quest_condition.h"
#include "match/models/team/athlete.h"
#include "match/models/team/team.h"
#include "match/results/quests/quest_condition_item_view.h"
#include "match/results/settlement/results_helpers.h"
#include "platform/engine/animator/animator.h"
#include "platform/engine/canvas/graphics/image.h"
#include "platform/engine/canvas/widgets/button.h"

namespace qx::CoreGame::UI::Views {

using namespace Results;
using Models::Athlete;

namespace {

Ref<Engine::UI::Text> TextOf(const Ref<Engine::SceneObject>& holder) {
    return holder ? holder->GetComponent<Engine::UI::Text>() : nullptr;
}

// The table row supplies a translation key for the name and a picIndex for the icon. If the row is
// missing, the item stays as it was and an error is logged; if only the translation table is
// missing, the icon is still set.
void ShowSkill(const Ref<QuestConditionItemView>& view, const Ref<Models::QuestCondition>& condition) {
    const Ref<FightMenuManager> root = FightMenuManager::GetInstance();
    if (!view || !root || !root->SkillsTable)
        return;
    const Ref<Vesper::LuaTable> row = root->SkillsTable->Get<Vesper::LuaTable>(condition->SkillId().value_or(""));
    if (!row) {
        Log::Error("QuestConditionView: no skill row for {}", condition->SkillId().value_or(""));
        return;
    }
    if (root->translation)
        SetText(view->Name, root->translation->Get<std::string>(row->Get<std::string>("t_skillName")));
    if (view->Icon)
        view->Icon->overrideSprite(AssetFinderCs::GetMatchSkillIcon(row->Get<std::string>("picIndex")));
}

void ShowAthlete(const Ref<QuestConditionItemView>& view, const Ref<Athlete>& athlete) {
    // PictureID wins over Cid when both are present.
    const std::string id = athlete->PictureID().value_or(athlete->Cid().value_or(""));
    if (const Ref<Engine::Sprite> portrait = AssetFinderCs::GetPlayerIcon(id)) {
        if (view->Icon)
            view->Icon->overrideSprite(portrait);
    } else {
        Log::Error("QuestConditionView: no portrait, NULL CardID = [{}]", id);
    }
    // Set even when the portrait was not found, so the entry still names its athlete.
    SetText(view->Name, athlete->DisplayName().value_or(""));
}

}

// Can run repeatedly on the same row: list entries are reused, the fold listener is bound afresh
// and SkillView is taken back out of the list. A null condition leaves the row untouched.
void QuestConditionView::Init(const Ref<Models::QuestCondition>& condition) {
    PATCHABLE(condition);
    if (!condition)
        return;
    // Both fields are read by BuildConditionTextContentString, here and in every later
    // UpdateCount, so they are set before the first text is built.
    conditionTextContent = condition->Text().value_or("");
    targetCount = condition->TargetCount();
    // Must precede InitTolvConditionView, which decides by whether clearSign is active.
    Show(clearSign, condition->IsStageClearCondition());
    InitTolvConditionView();
    const Ref<ActionLayer::QuestConditionState> state = condition->State();
    const bool satisfied = state && state->Result();
    // A condition without a state yet shows a count of 0 and the unsatisfied look.
    BuildConditionTextContentString(state ? state->Count() : 0);
    SetRuntimeAnimatorController(satisfied);
    SetConditionTextColor(satisfied);
    if (const Ref<Engine::Animator> animator = GetComponent<Engine::Animator>())
        animator->enabled(true);
    if (!condition->IsAthleteCondition()) {
        Show(FoldButton, false);
        Show(DetailPanel, false);
        return;
    }
    Show(FoldButton, true);
    Show(DetailPanel, true);
    IsFolded = false;
    if (FoldButton) {
        const Action<> click(this, &QuestConditionView::OnFoldToggle);
        // Removing before adding keeps a single binding. With two, one click would flip IsFolded
        // twice and the panel would seem not to react.
        FoldButton->onClick->RemoveListener(click);
        FoldButton->onClick->AddListener(click);
    }
    const bool isSkill = condition->IsAthleteSkillCondition();
    Show(SkillView, isSkill);
    // An earlier Init may have left SkillView as the first child of PlayersPanel. It is moved back
    // to the row before the children are counted, or the loop below would take it for an athlete
    // entry.
    if (SkillView)
        SkillView->transform()->SetParent(transform(), false);
    if (isSkill)
        ShowSkill(SkillView, condition);

    // Both the number of matching athletes and the index of the next entry to fill. With 3
    // existing children and 2 matches, children 0 and 1 are refilled and child 2 is hidden; with 4
    // matches, the fourth entry is instantiated from PlayerTemplate.
    int taken = 0;
    const Ref<Models::MatchInfoModel> model = Model();
    const Ref<Models::Team> team = model ? model->PlayerTeam() : nullptr;
    if (team && PlayersPanel && PlayerTemplate) {
        const Ref<Engine::Transform> list = PlayersPanel->transform();
        for (const Ref<Athlete>& athlete : team->Athletes()) {
            if (!athlete->IsOnFieldAthlete() || !condition->IsTargetAthlete(athlete))
                continue;
            Ref<Engine::SceneObject> entry;
            if (taken < list->childCount())
                entry = list->GetChild(taken)->sceneObject();
            else
                entry = TryCast<Engine::SceneObject>(Engine::EngineObject::Instantiate(PlayerTemplate, list, false));
            // Counted before the entry is checked, so the choice between the two panels depends on
            // matching athletes, not on entries created.
            ++taken;
            if (!entry)
                continue;
            Show(entry, true);
            if (const Ref<QuestConditionItemView> item = entry->GetComponent<QuestConditionItemView>())
                ShowAthlete(item, athlete);
        }
        for (int i = taken; i < list->childCount(); ++i)
            Show(list->GetChild(i)->sceneObject(), false);
    }
    Show(PlayersPanel, taken > 0);
    Show(NoPlayerPanel, taken == 0);
    // Only now, with the entries settled, may SkillView join the list; it goes on top of whichever
    // panel is visible.
    if (isSkill && SkillView) {
        const Ref<Engine::SceneObject> holder = taken > 0 ? PlayersPanel : NoPlayerPanel;
        if (holder) {
            SkillView->transform()->SetParent(holder->transform(), false);
            SkillView->transform()->SetAsFirstSibling();
        }
    }
    // Skill is tested first, then position; other athlete conditions get the general player
    // message.
    if (taken == 0)
        SetText(NoPlayerText, LanguageConverter::GetLangValue(isSkill ? "questCondition_noSuchSkill"
                                                              : condition->IsAthletePositionCondition()
                                                                  ? "questCondition_noSuchPosition"
                                                                  : "questCondition_noSuchPlayer"));
}

// Unlike Init, which only picks the starting controller, this also plays the change between the
// two looks. The controller is assigned first, so Play acts on the new one.
void QuestConditionView::SetIsSatisfied(bool isSatisfied) {
    PATCHABLE(isSatisfied);
    SetRuntimeAnimatorController(isSatisfied);
    SetConditionTextColor(isSatisfied);
    if (const Ref<Engine::Animator> animator = GetComponent<Engine::Animator>())
        animator->Play(isSatisfied ? "QuestConditionSilverToGold" : "QuestConditionGoldToSilver");
}

void QuestConditionView::UpdateCount(int count) {
    PATCHABLE(count);
    BuildConditionTextContentString(count);
}

void QuestConditionView::InitTolvConditionView() {
    PATCHABLE();
    if (!IsTolvMatch())
        return;
    // The stage-clear condition already carries its own sign, so the perfect mark is kept for the
    // others.
    if (clearSign && clearSign->activeSelf()) {
        Show(perfectGo, false);
        return;
    }
    Show(perfectGo, true);
    SetText(perfectTxt, LanguageConverter::GetLangValue("pass_perfect_condition"));
}

// The language entry receives text, count and target in that order: a count of 1 with a target of
// 3 passes the text, "1" and "3".
void QuestConditionView::BuildConditionTextContentString(int count) {
    PATCHABLE(count);
    const Ref<Engine::UI::Text> text = TextOf(conditionText);
    if (!text)
        return;
    text->text(LanguageConverter::GetLangValue(
        "questCondition_Text",
        Array<std::string>({conditionTextContent, std::to_string(count), std::to_string(targetCount)})));
}

void QuestConditionView::SetRuntimeAnimatorController(bool isSatisfied) {
    PATCHABLE(isSatisfied);
    if (const Ref<Engine::Animator> animator = GetComponent<Engine::Animator>())
        animator->runtimeAnimatorController(isSatisfied ? QuestConditionACStartWithGold
                                                        : QuestConditionACStartWithSilver);
}

void QuestConditionView::SetConditionTextColor(bool isSatisfied) {
    PATCHABLE(isSatisfied);
    if (const Ref<Engine::UI::Text> text = TextOf(conditionText))
        text->color(isSatisfied ? satisfiedColor : dissatisfiedColor);
}

void QuestConditionView::OnFoldToggle() {
    PATCHABLE();
    IsFolded = !IsFolded;
    Show(DetailPanel, !IsFolded);
    // A y scale of -1 turns the arrow upside down while the details are open.
    if (FoldArrow)
        FoldArrow->transform()->localScale(IsFolded ? Engine::Vector3{1, 1, 1} : Engine::Vector3{1, -1, 1});
}

}
