/*
 * Keeps the score-change subscribers in one process-wide locked delegate and raises it with both
 * scores.
 */
#include "match/host/core_game_event.h"

#include "platform/runtime/threads/locked.h"
#include "platform/runtime/threads/threads.h"

namespace qx {

namespace {

Locked<CoreGameEvent::CoreGameScoreChangeEvent> subscribers;

}

void CoreGameEvent::add_OnMatchScoreChange(const CoreGameScoreChangeEvent& handler) {
    // The first subscription registers, once for the process, a shutdown step that drops the
    // handlers when objects are released.
    static std::once_flag once;
    std::call_once(once, [] { Shutdown::At(Shutdown::Stage::ReleaseObjects, [] { subscribers = nullptr; }); });
    subscribers.Update([&](auto& all) { all += handler; });
}

void CoreGameEvent::remove_OnMatchScoreChange(const CoreGameScoreChangeEvent& handler) {
    subscribers.Update([&](auto& all) { all -= handler; });
}

void CoreGameEvent::OnScoreChange(int playerScore, int opponentScore) {
    subscribers.Get().Raise(playerScore, opponentScore);
}

}
