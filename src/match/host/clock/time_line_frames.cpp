/*
 * Moves the clock on each frame and holds it whenever the simulation's lead gets too short.
 * UpdateFunction adds the engine's frame time, ends elapsed pauses and lifts suspensions, and
 * LateUpdateFunction may begin a suspension. Both measure the lead as DataProvider::latestTime
 * against the timeline time. Suspending below 3 but resuming only from 5 keeps the clock from
 * switching back and forth around one limit.
 */
#include "match/animation/team/team_state_manager.h"
#include "match/host/bridge/data_provider.h"
#include "match/host/clock/time_line.h"
#include "match/host/hub/game_event.h"
#include "match/host/hub/game_hub.h"
#include "match/hud/match_ui.h"
#include "platform/engine/frame/time.h"

namespace qx {

using CoreGame::UI::Views::MatchUI;

namespace {

bool InShooting() {
    return TeamStateManager::GetInstance()->InShooting();
}

bool InManualOperateTouch() {
    const Ref<GameHub> hub = GameHub::GetInstance();
    return hub && hub->gameEvent && hub->gameEvent->inManualOperateTouch;
}

}

void TimeLine::Advance() {
    previousTime = currentTime;
    const float frameTime = Engine::Time::deltaTime();
    currentTime += frameTime;
    deltaTime = frameTime;
}

void TimeLine::UpdateFunction() {
    // A replay only advances: no pause runs out and no suspension is checked until it stops.
    if (inPlayback) {
        Advance();
        Publish();
        return;
    }
    if (ts == TimeState::running || ts == TimeState::pause) {
        Advance();
        Publish();
        // A pause whose length is not a number fails this test and ends only by unfreezing.
        if (ts == TimeState::pause && currentTime - pauseStartTime >= pauseTime) {
            // An elapsed pause releases one freeze per frame, since the test above still holds in
            // the next frame. With three freezes outstanding, the clock runs again on the third
            // frame.
            if (--freezeCounter >= 1)
                return;
            EndPause();
            CheckManualOperateResume();
            return;
        }
    }
    // A suspended clock was not advanced above, so its lead can grow. If it resumes here, the
    // choice views are checked in the same frame.
    if (ts == TimeState::suspend)
        CheckSuspension();
    if (ts == TimeState::running)
        CheckManualOperateResume();
}

void TimeLine::LateUpdateFunction() {
    if (!inPlayback && ShouldSuspend())
        DoSuspension();
}

bool TimeLine::ShouldSuspend() const {
    // At timeline time 20 the clock suspends once the latest time is below 23.
    return ts == TimeState::running && DataProvider::isRunning &&
           DataProvider::latestTime < currentTime + SUSPEND_BUFFER_TIME && !InShooting() &&
           !isWaitingResumeFromManualOperateView;
}

void TimeLine::DoSuspension() {
    preTs = ts;
    ts = TimeState::suspend;
    Publish();
    if (const Ref<GameHub> hub = GameHub::GetInstance())
        hub->FreezeAll();
}

bool TimeLine::ShouldResume() const {
    // At timeline time 20 this needs a latest time of 25. Once isRunning is false, the clock
    // resumes without that lead, unless a shot or a manual touch is in progress.
    if (DataProvider::latestTime >= currentTime + AFTER_SUSPEND_BUFFER_TIME)
        return true;
    return !DataProvider::isRunning && !InShooting() && !InManualOperateTouch();
}

void TimeLine::CheckSuspension() {
    if (!ShouldResume())
        return;
    ts = preTs;
    Publish();
    if (const Ref<GameHub> hub = GameHub::GetInstance())
        hub->UnFreezeAll();
}

void TimeLine::CheckManualOperateResume() {
    // The lead matters only while isRunning is set; otherwise a waiting view is closed at once.
    if (DataProvider::isRunning && DataProvider::latestTime < currentTime + AFTER_SUSPEND_BUFFER_TIME)
        return;
    const Ref<MatchUI> ui = MatchUI::GetInstance();
    if (isWaitingResumeFromManualOperateView) {
        // Cleared before the callback, so a new wait that the callback starts is kept. If both
        // flags are set, the other one is handled by a later call.
        isWaitingResumeFromManualOperateView = false;
        if (ui)
            ui->OnManualOperateEnd();
    } else if (isWaitingResumeFromManualDefenseOperateView) {
        isWaitingResumeFromManualDefenseOperateView = false;
        if (ui)
            ui->OnManualDefenseOperateEnd();
    }
}

}
