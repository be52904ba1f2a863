/*
 * Fills the half-time panel and runs its countdown. A click and the countdown's end both lead to
 * OnBtnHalfMatchContinueClick, which stops the routine and raises the continue event.
 */
#include "match/results/settlement/match_half_data_panel.h"

#include "match/results/settlement/results_helpers.h"
#include "match/results/settlement/settlement_match_title_view.h"
#include "match/results/statistics/settlement_data_group_view.h"
#include "platform/engine/canvas/widgets/button.h"
#include "platform/engine/scene/running_routine.h"
#include "platform/engine/scene/waits.h"
#include "platform/runtime/strings.h"

namespace qx::CoreGame::UI::Views {

using namespace Results;

void MatchHalfDataPanel::InitHalfDataView(const std::string& time) {
    PATCHABLE(time);
    if (title)
        title->InitView(time, true);
    if (datas)
        datas->InitView();
    if (btnHalfMatchContinue) {
        btnHalfMatchContinue->interactable(true);
        // One binding however often the panel is filled, so one click continues once.
        const Action<> click(this, &MatchHalfDataPanel::OnBtnHalfMatchContinueClick);
        btnHalfMatchContinue->onClick->RemoveListener(click);
        btnHalfMatchContinue->onClick->AddListener(click);
    }
    // Read once only: the countdown overwrites this text, so a second reading would find a number
    // where {0} used to be.
    if (initCutDownInfo.empty() && cutDownInfo)
        initCutDownInfo = cutDownInfo->text();
    // A countdown from the first break must not run on beside the second one's.
    if (cutDownRoutine)
        StopRoutine(cutDownRoutine);
    cutDownRoutine = StartRoutine(ShowCutDownInfo());
}

namespace {

Engine::Routine ShowCutDownInfoSteps(Ref<MatchHalfDataPanel> self) {
    // A cutDownTime of 5 shows 5, 4, 3, 2, 1, 0 and waits a second after each, so play continues
    // after six seconds.
    int timer = self->cutDownTime;
    while (timer >= 0) {
        SetText(self->cutDownInfo, Strings::Replace(self->initCutDownInfo, "{0}", std::to_string(timer)));
        --timer;
        co_yield New<Engine::WaitForSeconds>(1.0f);
    }
    // Locked before continuing, so a late click cannot raise the event again.
    if (self->btnHalfMatchContinue)
        self->btnHalfMatchContinue->interactable(false);
    self->OnBtnHalfMatchContinueClick();
}

}

Engine::Routine MatchHalfDataPanel::ShowCutDownInfo() {
    PATCHABLE();
    return ShowCutDownInfoSteps(this);
}

void MatchHalfDataPanel::OnBtnHalfMatchContinueClick() {
    PATCHABLE();
    // The field is cleared before the routine is stopped, so a repeated call finds nothing left to
    // stop.
    if (const Ref<Engine::RunningRoutine> running = std::exchange(cutDownRoutine, nullptr))
        StopRoutine(running);
    HalfMatchContinueEvent.Raise();
}

}
