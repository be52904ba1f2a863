/*
 * Retries a match from the menu while its simulation worker is still blocked, then checks that
 * worker, presentation and records all begin again. The state of a finished match is set by hand
 * first, and frames are run until the second start has been logged.
 */
#include "match/host/bridge/core_game_controller.h"
#include "match/host/bridge/data_provider.h"
#include "match/host/hub/game_hub.h"
#include "match/host/scheduler/behavior_scheduler.h"
#include "match/hud/fight_menu_manager.h"
#include "match/hud/match_ui.h"
#include "platform/engine/canvas/rect_transform.h"
#include "platform/engine/scene/scene_object.h"
#include "support/frames.h"
#include "support/match_models.h"
#include "support/match_worker.h"

namespace qx {
namespace {

using CoreGame::CoreGameController;
using CoreGame::UI::Views::FightMenuManager;
using CoreGame::UI::Views::MatchUI;
using namespace Testing;

TEST(HudRetry, WaitsForTheOldWorkerBeforeItRebuildsAndStartsAgain) {
    const ConsoleCapture console;
    RunMatch("res = {LoadScene = function() end} CS.MatchLoader.StartMatch(description, false)");
    // The worker queues 7 and blocks; 8 follows once that first wait returns to the script. A
    // queue holding a single 7 at the end therefore means a fresh run stopped at its first wait.
    PlaceSimulation("bridge.DeployedEventEnqueue(7) bridge.Wait() bridge.DeployedEventEnqueue(8) bridge.Wait()");
    const auto hub = New<Engine::SceneObject>("GameHub")->AddComponent<GameHub>();
    const auto hud = New<Engine::SceneObject>("FightMenu");
    hud->AddComponent<Engine::RectTransform>();
    const auto root = hud->AddComponent<FightMenuManager>();
    const auto ui = hud->AddComponent<MatchUI>();
    ui->fightMenuManager = root;
    CoreGameController::Start();
    ASSERT_TRUE(WorkerWaits());
    RunFrames();
    // Both flags are set opposite to what the retry must leave, so the later checks cannot pass on
    // untouched state.
    hub->isOpening = false;
    hub->GetBehaviorSchedulerInstance()->IsStarted = true;
    ui->OnGameOver();
    root->isGameOver = true;

    // The old worker is still inside its wait when the retry asks it to stop; the models raise when they are
    // rebuilt under a live worker.
    root->StartGameRetry();
    // The count of 2 covers the first start and the retry's. Waiting for the worker to block again
    // keeps the queue still while it is read.
    ASSERT_TRUE(RunUntil([&] { return console.Count("started successfully.") == 2 && WorkerWaits(); }));
    EXPECT_TRUE(console.Errors().empty()) << testing::PrintToString(console.Errors());
    EXPECT_TRUE(hub->isOpening) << "the presentation was reset";
    EXPECT_FALSE(hub->GetBehaviorSchedulerInstance()->IsStarted) << "and started again";
    EXPECT_FALSE(ui->hasShownGameOverUI) << "the facade can end the new match";
    EXPECT_FALSE(root->isGameOver);
    const std::deque<Entity::DeployedEvent> queued = DataProvider::deployedEventQueue.Snapshot();
    ASSERT_EQ(queued.size(), 1u) << "the old worker's records are gone";
    EXPECT_EQ(queued.front().Time(), 7);

    // The worker has to end before the hub and menu objects are destroyed.
    CoreGameController::Stop();
    ASSERT_TRUE(WorkerEnds());
    Engine::EngineObject::Destroy(hud);
    Engine::EngineObject::Destroy(hub->sceneObject());
    RunFrames();
}

}
}
