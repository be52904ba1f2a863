/*
 * Shows the conditions before a quest match and starts the match on the timer, the start button or
 * the end of an animation. Each of these paths ends in StartGame, which hides the page; OnEnable
 * sets the page up again for the next showing.
 */
#include "match/results/quests/quest_condition_show_view.h"

#include "foundation/language/language_converter.h"
#include "match/host/hub/game_hub.h"
#include "match/models/quests/quest_conditions.h"
#include "match/results/settlement/results_helpers.h"
#include "match/results/settlement/settlement_match_title_view.h"
#include "platform/engine/canvas/widgets/button.h"
#include "platform/engine/scene/running_routine.h"
#include "platform/engine/scene/waits.h"

namespace qx::CoreGame::UI::Views {

using namespace Results;

void QuestConditionShowView::OnEnable() {
    PATCHABLE();
    if (titleView)
        titleView->InitView("", false);
    const bool tolv = IsTolvMatch();
    Show(questContainer, !tolv);
    Show(tolvContainer, tolv);
    if (tolv)
        SetText(perfectTitle, LanguageConverter::GetLangValue("tolv_perfectTitle"));
    InitConditions(tolv ? tolvConditions : conditions);
    // The button clears timerRoutine but the animation's end does not, so an old timer may still
    // be noted here.
    if (timerRoutine)
        StopRoutine(timerRoutine);
    timerRoutine = StartRoutine(StartTimer());
    if (startGame) {
        startGame->interactable(true);
        // One handler however often the page is shown, so one click starts the match once.
        const Action<> click(this, &QuestConditionShowView::OnStartClick);
        startGame->onClick->RemoveListener(click);
        startGame->onClick->AddListener(click);
    }
}

void QuestConditionShowView::InitConditions(const Array<Ref<Engine::UI::Text>>& texts) {
    PATCHABLE(texts);
    const Ref<Models::QuestConditions> stage = StageConditions();
    if (!texts || !stage)
        return;
    // Slots beyond the last condition are left as they are; a condition without text empties its
    // slot.
    const Array<Ref<Models::QuestCondition>> all = stage->Conditions();
    // More conditions than slots: the first ones are shown.
    for (int i = 0; i < std::min(all.Length(), texts.Length()); ++i)
        SetText(texts[i], all[i]->Text().value_or(""));
}

namespace {

Engine::Routine StartTimerSteps(Ref<QuestConditionShowView> self) {
    co_yield New<Engine::WaitForSeconds>(self->waitTime);
    // Cleared first, so that nothing later tries to stop a routine that has already run out.
    self->timerRoutine = nullptr;
    self->StartGame();
}

}

Engine::Routine QuestConditionShowView::StartTimer() {
    PATCHABLE();
    return StartTimerSteps(this);
}

void QuestConditionShowView::StartGame() {
    PATCHABLE();
    if (const Ref<GameHub> hub = GameHub::GetInstance())
        hub->StartWithoutPreMatch();
    // Hiding also ends the timer.
    sceneObject()->SetActive(false);
}

void QuestConditionShowView::OnStartClick() {
    PATCHABLE();
    // Stopped before the start, so the timer cannot start the match a second time; the exchange
    // leaves no stale handle behind.
    if (const Ref<Engine::RunningRoutine> running = std::exchange(timerRoutine, nullptr))
        StopRoutine(running);
    StartGame();
}

// `animType` is not looked at: whichever animation reports its end starts the match.
void QuestConditionShowView::OnAnimationEnd(int animType) {
    PATCHABLE(animType);
    StartGame();
}

}
