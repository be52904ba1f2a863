/*
 * Fills one condition row of the results screen from the condition's final state. Init writes the
 * progress line, then the star and text colour, and last the title, which a Tolv match replaces
 * with its own wording. A condition without a state counts as unsatisfied with a count of 0.
 */
#include "match/results/quests/settlement_quest_condition_view.h"

#include "foundation/language/language_converter.h"
#include "match/models/quests/quest_condition.h"
#include "match/results/settlement/results_helpers.h"

#include <fmt/format.h>

namespace qx::CoreGame::UI::Views {

using namespace Results;

namespace {

Ref<Engine::UI::Text> TextOf(const Ref<Engine::Transform>& holder) {
    return holder ? holder->GetComponent<Engine::UI::Text>() : nullptr;
}

// Colour and text are set together, so a later call fully replaces an earlier title.
void SetTitle(const Ref<Engine::UI::Text>& title, Engine::Color color, const char* key) {
    if (!title)
        return;
    title->color(color);
    title->text(LanguageConverter::GetLangValue(key));
}

}

void SettlementQuestConditionView::Init(const Ref<Models::QuestCondition>& condition) {
    PATCHABLE(condition);
    if (!condition)
        return;
    const Ref<ActionLayer::QuestConditionState> state = condition->State();
    const bool satisfied = state && state->Result();
    BuildConditionTextContentString(condition->Text().value_or(""), state ? state->Count() : 0,
                                    condition->TargetCount());
    SetIsSatisfied(satisfied);
    // The title's colour follows the kind of condition, not its result.
    if (condition->IsStageClearCondition())
        SetTitle(conditionTitle, satisfiedColor, "stage_pass_contion");
    else
        SetTitle(conditionTitle, notSatisfiedColor, "stage_challenge_contion");
    // Has to come last: in a Tolv match it overwrites the title set just above, and in other
    // matches it returns without touching it.
    InitTolvConditionView(condition);
}

void SettlementQuestConditionView::BuildConditionTextContentString(const std::string& conditionTextContent, int count,
                                                                   int targetCount) {
    PATCHABLE(conditionTextContent, count, targetCount);
    stringBuilder.clear();
    // Room for a typical line, not a limit; longer text makes the string grow.
    stringBuilder.reserve(30);
    stringBuilder += conditionTextContent;
    // A count of 1 and a target of 3 append " (1/3)" to the condition's text.
    stringBuilder += fmt::format(" ({}/{})", count, targetCount);
    SetText(TextOf(conditionText), stringBuilder);
}

void SettlementQuestConditionView::SetIsSatisfied(bool isSatisfied) {
    PATCHABLE(isSatisfied);
    // The two stars are exclusive, and the progress text takes its colour from the same flag.
    Show(goldenStar, isSatisfied);
    Show(silverStar, !isSatisfied);
    if (const Ref<Engine::UI::Text> text = TextOf(conditionText))
        text->color(isSatisfied ? satisfiedColor : notSatisfiedColor);
}

void SettlementQuestConditionView::InitTolvConditionView(const Ref<Models::QuestCondition>& condition) {
    PATCHABLE(condition);
    if (!IsTolvMatch() || !condition)
        return;
    if (condition->IsStageClearCondition())
        SetTitle(conditionTitle, satisfiedColor, "quest_pass_condition");
    else
        SetTitle(conditionTitle, notSatisfiedColor, "pass_perfect_condition");
}

}
