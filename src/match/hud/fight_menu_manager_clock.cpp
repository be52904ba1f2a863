/*
 * Turns the running match time into the score panel's clock text and leads the HUD through the
 * opening of play. UpdateMatchClock reads timeLine, takes off displayTimeOffset and has ClockTime
 * hold the result within the current stage before it is formatted, while previousTime carries the
 * raw time from one update to the next. One clock second counts as 30 match seconds. The opening
 * hides panels at once and a routine brings them back two seconds later, so a panel added to the
 * first list belongs in the second too.
 */
#include "foundation/diagnostics/frame_rate.h"
#include "foundation/helpers/scene_helpers.h"
#include "match/cutscenes/director/dead_ball_time_manager.h"
#include "match/host/clock/time_line.h"
#include "match/host/hub/game_hub.h"
#include "match/hud/fight_menu_manager.h"
#include "match/hud/pre_match_panels.h"
#include "match/hud/score/score_bar_goal.h"
#include "match/hud/score/team_score_view.h"
#include "platform/engine/scene/running_routine.h"
#include "platform/engine/scene/waits.h"

#include <cmath>
#include <fmt/format.h>

namespace qx::CoreGame::UI::Views {

using namespace Engine;
using Panel = MatchConstants::CurrentUIPanel;

namespace {

// Two digits at least.
std::string TwoDigits(long long value) {
    return value >= 0 && value < 10 ? fmt::format("0{}", value) : fmt::format("{}", value);
}

// The clock seconds that the score panel shows at this raw match time: held at the ends of the stage, and at the
// match's end once it is over.
float ClockTime(const FightMenuManager& root, float raw) {
    // Stage 2 runs from stops[1] to stops[2]. A finished match is held at stops[4] if the stage is
    // past 2, else at stops[2]; with fewer than five stops it goes on to the clamp.
    const int stage = static_cast<int>(root.matchStage);
    const Array<int>& stops = root.stopTimes;
    const int count = stops ? stops.Length() : 0;
    if (root.isGameOver && count > 4)
        return static_cast<float>(stage > 2 ? stops[4] : stops[2]);
    if (stage < 1 || stage >= count)
        return 0;
    // std::clamp needs a lower bound no greater than the upper one, so stopTimes must not fall.
    // With stops 0, 90, 180 and stage 2, a raw 185 gives 180.
    return std::clamp(raw, static_cast<float>(stops[stage - 1]), static_cast<float>(stops[stage]));
}

}

std::string FightMenuManager::FormatTime(float time) {
    PATCHABLE(time);
    // The seconds round up, and a minute that they fill is carried: 59.4 match seconds read 01 : 00, never 00 : 60.
    const double matchSeconds = std::ceil(static_cast<double>(time) * 30);
    const auto minutes = Truncate<long long>(std::floor(matchSeconds / 60));
    const auto seconds = Truncate<long long>(matchSeconds - static_cast<double>(minutes) * 60);
    return TwoDigits(minutes) + " : " + TwoDigits(seconds);
}

std::string FightMenuManager::FormatTimeForPanel(float time) {
    PATCHABLE(time);
    // Minutes are cut here, not rounded up: a time of 91 is 45.5 minutes and reads 45'.
    return TwoDigits(Truncate<long long>(std::floor(static_cast<double>(time) * 30 / 60))) + "'";
}

std::string FightMenuManager::CurrentMatchTime() {
    PATCHABLE();
    // previousTime is the raw time, so this minute is not held at the stage's end and can run past
    // the score panel.
    return FormatTimeForPanel(previousTime);
}

void FightMenuManager::InitMatchTime(const std::string& gameTime) {
    PATCHABLE(gameTime);
    if (teamScoreComponent)
        teamScoreComponent->InitTime(gameTime);
}

void FightMenuManager::HideMatchAddTime() {
    PATCHABLE();
    if (teamScoreComponent)
        teamScoreComponent->HideMatchAddTime();
}

void FightMenuManager::UpdateMatchClock() {
    PATCHABLE();
    const Ref<TimeLine> clock = timeLine;
    if (!clock)
        return;
    const float raw = clock->TLMatchTime() - displayTimeOffset;
    const int stage = static_cast<int>(matchStage);
    const int count = stopTimes ? stopTimes.Length() : 0;
    // Outside a valid stage the limit is 0, and the added time below then needs a negative
    // previousTime to show.
    const float upper = stage >= 1 && stage < count ? static_cast<float>(stopTimes[stage]) : 0;
    const float time = ClockTime(*this, raw);
    DisplayTime(time * 30 / 60);
    if (teamScoreComponent)
        teamScoreComponent->UpdateMatchTime(FormatTime(time));
    // The added time shows once, in the frame that reaches the end of the stage.
    if (upper <= raw && previousTime < upper && teamScoreComponent)
        teamScoreComponent->SetMatchAddTime(FormatTime(stoppageTime), 4);
    // Written after the test above, which compares two frames: with a limit of 90, going from 89.9
    // to 90.1 passes, and the next frame, starting from 90.1, does not.
    previousTime = raw;
}

// Rewrites the text but leaves previousTime alone, so the next UpdateMatchClock can still notice
// the end of the stage.
void FightMenuManager::RefreshClockText() {
    const Ref<TimeLine> clock = timeLine;
    if (clock && teamScoreComponent)
        teamScoreComponent->UpdateMatchTime(FormatTime(ClockTime(*this, clock->TLMatchTime() - displayTimeOffset)));
}

void FightMenuManager::SetGameOver() {
    // Set before the update, because ClockTime reads it to pick the final time.
    isGameOver = true;
    UpdateMatchClock();
}

void FightMenuManager::EnablePreMatch() {
    PATCHABLE();
    if (!isDisablePreMatch && preMatchPanelView)
        VantelGameObjectExtension::FastSetActive(preMatchPanelView->sceneObject(), true);
}

void FightMenuManager::DisablePreMatch() {
    PATCHABLE();
    if (preMatchPanelView)
        VantelGameObjectExtension::FastSetActive(preMatchPanelView->sceneObject(), false);
}

void FightMenuManager::InitPreMatchView() {
    PATCHABLE();
    if (preMatchPanelView)
        preMatchPanelView->InitView();
}

void FightMenuManager::StartMatch() {
    PATCHABLE();
    FpsCtrl::Open("On MatchStart", -1);
    if (const Ref<GameHub> hub = GameHub::GetInstance())
        hub->MatchOpening();
    if (const Ref<DeadBallTimeManager> director = DeadBallTimeManager::GetInstance())
        director->SetSkipMatchOpening();
    ShowCommentaryOnMatchStart();
}

void FightMenuManager::StartOpeningAnimation() {
    PATCHABLE();
    if (const Ref<GameHub> hub = GameHub::GetInstance())
        hub->DoMatchStart();
}

void FightMenuManager::ShowCommentaryOnMatchStart() {
    PATCHABLE();
    ShowCommentaryPage(CommentaryType::ShowAccelerateTip);
    ShowCommentaryPage(CommentaryType::ShowChangeTip);
}

void FightMenuManager::ShowTeamsInformationOnStart() {
    PATCHABLE();
    if (preMatchBar) {
        VantelGameObjectExtension::FastSetActive(preMatchBar->sceneObject(), true);
        preMatchBar->InitPrematchInfo();
    }
    SetPanelActive(Panel::TEAM_SCORE_PANEL, false);
    SetPanelActive(Panel::QUEST_CONDITIONS, false);
    SetPanelActive(Panel::PLAYER_NAME_PANEL, false);
    // Finished displays are dropped first, so the list does not grow with each call.
    std::erase_if(matchInfoDisplays, [](const Ref<RunningRoutine>& display) { return !display || display->isDone(); });
    matchInfoDisplays.push_back(StartRoutine(DisplayMatchInfoDelay()));
}

Routine FightMenuManager::DisplayMatchInfoDelay() {
    PATCHABLE();
    return DisplayMatchInfoDelaySteps(Weak<FightMenuManager>(this));
}

// Holds the manager weakly across the wait, so a pending display does not keep it alive; if it is
// gone by then, nothing is shown.
Routine FightMenuManager::DisplayMatchInfoDelaySteps(Weak<FightMenuManager> root) {
    co_yield New<WaitForSeconds>(2.0f);
    const Ref<FightMenuManager> self = root.Lock();
    if (!self)
        co_return;
    self->ShowCommentaryOnMatchStart();
    for (const Panel panel :
         {Panel::TEAM_SCORE_PANEL, Panel::QUEST_CONDITIONS, Panel::NOTE_MENU_PANEL, Panel::PLAYER_NAME_PANEL})
        self->SetPanelActive(panel, true);
}

}
