/*
 * Drives the match loader and the services around it through small Lua snippets, then checks in
 * C++ what they left in the queues, the mailbox and the console. Simulation snippets reach the
 * classes through clr, and the UI and match snippets through CS. Several tests put their own
 * tables into package.loaded, so a later require returns those tables instead of looking for a
 * module. The last two tests call the C++ classes directly.
 */
#include "match/host/core_game_event.h"
#include "match/host/lua_bridge.h"
#include "match/host/match_loader.h"
#include "match/host/shoot_initializer.h"
#include "match/host/user_operation.h"
#include "support/frames.h"
#include "support/match_models.h"
#include "support/match_worker.h"

namespace qx {
namespace {

using namespace Testing;

// The simulation snippet has to run first: the event it enqueues with 2 is the one the UI snippet
// dequeues and reads back as event.Time.
TEST(MatchLoader, BothWorldsFindTheBridgeInItsNamespace) {
    Simulate(R"(
        same(clr.CoreGame.DataProvider.PlayerCount, 11)
        -- Outside its namespace the name is only another namespace, which answers every key with one more.
        same(type(clr.DataProvider.PlayerCount), "table")
        clr.CoreGame.DataProvider.DeployedEventEnqueue(2)
    )");
    RunUi(R"(
        local Bridge = CS.CoreGame.DataProvider
        same(Bridge.PenaltyShootOutRound, 5)
        same(Bridge.NoSuchMember, nil)
        same(typeof(Bridge).FullName, "CoreGame.DataProvider")
        local taken, event = Bridge.deployedEventQueue:TryDequeue()
        assert(taken) same(event.Time, 2)
        same(type(CS.DataProvider.PenaltyShootOutRound), "table")
    )");
}

// The event and the tactics flag are planted before StartMatch, so the empty queue and the cleared
// flag prove that starting a match wipes what an earlier one left.
TEST(MatchLoader, FillsTheMailboxAndAsksForTheLoadingSceneAtTheFramesEnd) {
    const ConsoleCapture console;
    DataProvider::DeployedEventEnqueue(1);
    RunMatch(R"(
        res = {LoadScene = function(path) loaded = path end}
        local input = CS.EmulatorInput.GetInstance()
        input:SetIsTacticsChanged(true)
        CS.MatchLoader.StartMatch(description, false)
        same(require("sollic").decode(input:GetInitializerJson()).player.teamName, "Corvane United")
        assert(input:GetFormatonJson():find("442") and not input:GetIsTacticsChanged())
        same(require("coregame.WeatherConfig").currentWeather, "SummerSunny")
        same(loaded, nil)
    )");
    EXPECT_EQ(DataProvider::deployedEventQueue.Count(), 0);
    EXPECT_EQ(console.Count("MatchLoader StartMatch On Run ====>>>  [ MainCore ] "), 1);
    // The scene request is deferred: loaded is still nil when StartMatch returns, and holds the
    // path only after the frames have run.
    RunFrames();
    // Lua fills the missing right-hand values with nil, so this one assignment removes both
    // fields. The pcall absorbs whatever the start raises, and the check below allows exactly one
    // console error.
    RunMatch(R"(
        same(loaded, "Assets/QuarrixRes/Game/UI/Match/Loading/MatchLoading.vantel")
        res.LoadScene, description.baseInfo.isRunGuideCore = nil
        pcall(CS.MatchLoader.StartMatch, description, false)
    )");
    RunFrames();
    EXPECT_THAT(console.Errors(), testing::ElementsAre(testing::HasSubstr("[baseInfo.isRunGuideCore] is Null !!!!")));
}

TEST(MatchLoader, ATrainingCampMatchCanRunTheTutorial) {
    RunMatch(R"(
        local kits, scenes = require "data.HomeShirt", {}
        kits.Middle01Gray = kits.BrenoxHome
        package.loaded["guideEmulator.TrainingCampInitializer"] = description
        package.loaded["guideEmulator.AIUtils"] = require "emulator.AIUtils"
        package.loaded["guideEmulator.Stage1"] = scenes
        package.loaded["guideEmulator.InitializerFilter"] = {getInitializer = function() return {"guide"} end}
        CS.MatchLoader.StartTrainingCampMatch("Stage1", "Base", true, 1)
        assert(CS.MatchLoader.IsStartTrainingCamp and CS.MatchLoader.IsRunGuideCore)
        same(CS.EmulatorInput.GetInstance():GetInitializerJson(), '["guide"]')
        same(description.baseInfo.trainingCampScenesInfo, scenes)
        same(description.opponent.awayShirtID, "Middle01Gray")
    )");
}

// While the worker lives, StartMatch refuses. Stop is followed by a wait for the worker's end,
// because only then may the model be rebuilt. The second start passes nil, and the description
// then comes from the emulator.Initializer module.
TEST(MatchLoader, RebuildsTheModelOnlyOnceTheWorkerHasEnded) {
    Simulate("");
    RunMatch("fails('has not ended', CS.MatchLoader.StartMatch, description, false)");
    CoreGame::CoreGameController::Stop();
    ASSERT_TRUE(WorkerEnds());
    RunMatch(R"(
        local kits = require "data.HomeShirt"
        setmetatable(kits, {__index = function() return kits.CorvaneHome end})
        package.loaded["emulator.Initializer"] = description
        CS.MatchLoader.StartMatch(nil, false)
        same(Models.MatchInfoModel.GetInstance().InitializerInfoTable, description)
    )");
}

TEST(MatchServices, TheBridgeAsksTheSamplesModules) {
    RunMatch("require('emulator.Field').isInCrossLowArea = nil");
    // The process's bridge was bound once, maybe by an earlier test: a new one binds the modules as they are now.
    const Ref<LuaBridge> bridge = New<LuaBridge>();
    EXPECT_FALSE(bridge->IsInsideInField({74, 10}));
    // The end point lies outside the field. The segment is cut at x = 37, halfway to 74, so y is
    // half of 10.
    EXPECT_EQ(bridge->GetIntersectPointInField(bridge->SegmentNew({0, 0}, {74, 10}), {74, 10}), Engine::Vector2(37, 5));
    EXPECT_TRUE(bridge->IsInManualShootArea({0, 40}, -1));
    EXPECT_FALSE(bridge->IsInSkillArea("P01", {0, 40}, 1));
    EXPECT_TRUE(bridge->IsWithBallSkill("D01"));
    // Tests the member itself instead of calling it: the Lua function was set to nil before this
    // bridge was built, so nothing was bound.
    EXPECT_FALSE(bridge->IsInCrossLowArea);
}

TEST(MatchServices, ScoreEventAndTextForms) {
    int total = 0;
    const CoreGameEvent::CoreGameScoreChangeEvent handler = [&](int player, int opponent) {
        total += 10 * player + opponent;
    };
    // The handler refers to the local total, so it must be removed before the test returns. The
    // first score adds 10 * 2 + 1 = 21; a handler still registered for the second would add 31
    // more.
    CoreGameEvent::add_OnMatchScoreChange(handler);
    CoreGameEvent::OnScoreChange(2, 1);
    CoreGameEvent::remove_OnMatchScoreChange(handler);
    CoreGameEvent::OnScoreChange(3, 1);
    EXPECT_EQ(total, 21);

    ShootInitializer shot;
    shot.EndPoint = {1, 2, 3};
    shot.FlyDuration = 0.5f;
    shot.IsGoal = true;
    EXPECT_THAT(
        shot.ToString(),
        testing::HasSubstr("(1.0, 2.0, 3.0), control point: (0.0, 0.0, 0.0), fly duration: 0.5, is goal: True"));
    EXPECT_THAT(Value::From(Tactics{1, 2, 3, 4, 5}).ToString(),
                testing::EndsWith("defenseStrategy: 4, defenseAggression:5"));
}

}
}
