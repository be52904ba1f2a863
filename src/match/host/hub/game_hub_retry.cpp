/*
 * Restarts the match within the same hub: it stops the simulation, waits frame by frame until its
 * worker has ended, clears what the old match left and starts again. The order matters, since the
 * new worker must find the model, the input and the hub already reset.
 */
#include "match/cutscenes/director/dead_ball_time_manager.h"
#include "match/cutscenes/replay/playback_center.h"
#include "match/host/bridge/core_game_controller.h"
#include "match/host/bridge/data_provider.h"
#include "match/host/hub/game_hub.h"
#include "match/host/match_loader.h"
#include "match/models/match_info_model.h"
#include "match/scene/commentary/commentary_manager.h"
#include "platform/engine/scene/waits.h"

namespace qx {

using namespace Engine;
using CoreGame::CoreGameController;
using CoreGame::UI::Models::MatchInfoModel;

void GameHub::RetryMatch() {
    StartRoutine(RetryMatchRoutine(Weak<GameHub>(this)));
}

Routine GameHub::RetryMatchRoutine(Weak<GameHub> hub) {
    CoreGameController::Stop();
    // The old worker reads the model and the input until it ends: nothing is rebuilt before that.
    while (CoreGameController::IsAlive())
        co_yield New<WaitForEndOfFrame>();
    // Locked only after the wait; if the hub has gone meanwhile, the routine ends with the
    // simulation stopped and nothing reset.
    const Ref<GameHub> self = hub.Lock();
    if (!self)
        co_return;
    DataProvider::Stop();
    MatchInfoModel::GetInstance()->Reset();
    // Follows the model's reset because the initializer and the formation are read from the model.
    MatchLoader::InitEmulatorInput();
    if (const Ref<DeadBallTimeManager> director = DeadBallTimeManager::GetInstance())
        director->ResetOnGameRetry();
    if (const Ref<CommentaryManager> commentary = CommentaryManager::GetInstance())
        commentary->ResetOnGameRetry();
    PlaybackCenter::GetInstance()->ResetOnGameRetry();
    self->Reset();
    CoreGameController::Start();
    self->StartMatch();
}

}
