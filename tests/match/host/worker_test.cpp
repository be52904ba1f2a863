/*
 * Runs the simulation's worker thread for real and checks how it starts, waits, paces itself,
 * restarts and ends. A test places a Lua script as the simulation, starts the controller and then
 * steers the worker through the static signals and queues of DataProvider, or through marker files
 * that the script polls. The script runs on another thread, so its progress is read from the
 * captured log and from the published time, and is polled for instead of assumed. The provider and
 * the controller are static, so a worker must be stopped or replaced before the next one can run.
 */
#include "match/host/bridge/core_game_entry.h"
#include "platform/engine/frame/application.h"
#include "platform/engine/frame/clock.h"
#include "platform/engine/scene/scene_object.h"
#include "platform/runtime/threads/threads.h"
#include "support/frames.h"
#include "support/match_worker.h"

#include <random>

namespace qx {
namespace {

using namespace Testing;
using CoreGame::CoreGameController;

struct WorkerThreads : testing::Test {
    /// Whether the log has messages with these texts, in this order.
    testing::AssertionResult Logged(std::initializer_list<std::string_view> texts) const {
        // The messages are held in one vector for the whole search, so lines the worker logs
        // meanwhile cannot disturb the iterators.
        const std::vector<std::string> messages = console.Messages();
        auto next = messages.begin();
        for (const std::string_view text : texts) {
            // The search goes on from the last hit, so other messages may stand between the texts
            // but the order must hold.
            next = std::find_if(next, messages.end(),
                                [&](const std::string& line) { return line.find(text) != std::string::npos; });
            // The step past a hit keeps one message from answering two texts: "DataProvider
            // continue on StopWorkerThread" cannot also stand for the "DataProvider continue"
            // expected after it.
            if (next++ == messages.end())
                return testing::AssertionFailure() << text << " is not in " << testing::PrintToString(messages);
        }
        return testing::AssertionSuccess();
    }

    const ConsoleCapture console;
};

TEST_F(WorkerThreads, LivesAsLongAsItsComponent) {
    // With no worker running, a stop must leave no stop message behind.
    CoreGameController::Stop();
    EXPECT_EQ(console.Count("Stop Worker Thread"), 0);
    PlaceSimulation("same(self, matchManager) bridge.DeployedEventEnqueue(1) bridge.Wait() "
                    "print(tostring(controller.NeedToStop()))");
    DataProvider::Reset();
    // Nothing here calls Start: the component brings its worker up during the frames that follow.
    const auto entry = New<Engine::SceneObject>("Entry")->AddComponent<CoreGameEntry>();
    RunFrames();
    ASSERT_TRUE(WorkerWaits());
    EXPECT_EQ(DataProvider::deployedEventQueue.Count(), 1);
    DataProvider::MatchEnqueue({});
    // Called while the worker still waits, so its lines are expected between "DataProvider wait"
    // and "Stop Worker Thread".
    entry->DebugInfo(5);
    // Destroying the component is the whole stop request. The "true" expected below is printed
    // after the wait returns, so the stop flag must be set before the waiter is woken.
    Engine::EngineObject::Destroy(entry);
    RunFrames();
    ASSERT_TRUE(WorkerEnds());
    EXPECT_EQ(DataProvider::deployedEventQueue.Count(), 0);
    EXPECT_TRUE(Logged({"started successfully.", "DataProvider wait", "Player 21 key frame list count = 0",
                        "Time: 0, Event: Invalid", "Stop Worker Thread", "DataProvider continue on StopWorkerThread",
                        "DataProvider continue", "true", "state disposing...", "state disposed.", "DataProvider stop",
                        "Core game thread ended. Execution time: "}));
}

TEST_F(WorkerThreads, AFailingSimulationEndsCleanly) {
    // The worker fails while loading, inside main, with an error that carries no value, on a main
    // that cannot be called, without a manager, and by starting the controller from its own
    // thread. Where there is no error text to look for, the start message stands in its place.
    const std::pair<const char*, const char*> cases[] = {
        {"error('no pitch')", "Core game thread failed to start."},
        {"dump = tostring matchManager = {main = function() error('own goal') end}", "own goal"},
        {"dump = tostring matchManager = {main = function() error() end}", "started successfully."},
        {"matchManager = {main = 5}", "attempt to call"},
        {"matchManager = nil", "started successfully."},
        {"clr.CoreGame.CoreGameController.Start() matchManager = {main = print}", "main thread"},
    };
    for (const auto& [script, line] : cases) {
        // The log keeps the messages of the earlier cases, so the end is checked as one more than
        // before.
        const int ended = console.Count("Core game thread ended.");
        PlaceScript("coregame.entry", script);
        CoreGameController::Start();
        ASSERT_TRUE(WorkerEnds());
        EXPECT_TRUE(Logged({line, "state disposed.", "DataProvider stop"})) << script;
        EXPECT_EQ(console.Count("Core game thread ended."), ended + 1);
    }
}

TEST_F(WorkerThreads, ASecondStartWaitsForTheFirstWorkerWhichKeepsItsStop) {
    const std::string gate = ScratchFolder() / "gate";
    // The script spins until the gate file exists, which keeps the first worker alive through both
    // Start calls.
    PlaceSimulation("while not io.open('" + gate +
                    "') do end print('stop is ' .. tostring(controller.NeedToStop())) bridge.Wait() bridge.Wait()");
    CoreGameController::Start();
    CoreGameController::Start();
    WriteFile(gate, "");
    // The first worker, already told to stop, runs through both of its waits, and the second
    // blocks in its first one: 2 + 1 = 3.
    ASSERT_TRUE(Eventually([&] { return console.Count("DataProvider wait") == 3; }));
    EXPECT_TRUE(Logged({"stop is true", "Core game thread ended.", "started successfully.", "stop is false"}));
    EXPECT_TRUE(CoreGameController::IsAlive());
}

TEST_F(WorkerThreads, SignalsAreKeptOnceAndStopWakesAWaiter) {
    // Two signals come before any wait. The first wait uses up the one that is kept and lets the
    // time become 1; had both been kept, the second wait would pass too and the script would end.
    PlaceSimulation("bridge.Continue() bridge.Continue() bridge.Wait() FuncSetLatestTime(1) bridge.Wait()");
    CoreGameController::Start();
    ASSERT_TRUE(Eventually([] { return DataProvider::latestTime == 1; }));
    ASSERT_TRUE(WorkerWaits());
    // A wait from the test's own thread is refused with an exception and must not disturb the
    // worker.
    EXPECT_THROW(DataProvider::Wait(), InvalidOperationException);
    EXPECT_TRUE(CoreGameController::IsAlive());
    // Each Stop takes its own signal back, so only one that reaches the waiter ends the worker.
    EXPECT_TRUE(Eventually([] {
        DataProvider::Stop();
        return !CoreGameController::IsAlive();
    }));
}

// A wait that has been released no longer shows as waiting, even before its thread has woken: nothing answers it
// twice, which would pass the next wait at once.
TEST_F(WorkerThreads, AReleasedWaitIsOverBeforeItsThreadWakes) {
    const std::string gate = ScratchFolder() / "gate";
    constexpr int rounds = 30;
    // After each wait the script spins on that round's own file, so it cannot reach the next wait
    // before the test has read the flag. The stop check lets the loop end when an assertion leaves
    // the test early.
    PlaceSimulation("for i = 1, " + std::to_string(rounds) + " do bridge.Wait() while not io.open('" + gate +
                    "' .. i) and not controller.NeedToStop() do end end bridge.Wait()");
    CoreGameController::Start();
    for (int round = 1; round <= rounds; ++round) {
        // A fresh worker may not have reached its first wait yet, and a signal given before it would be kept.
        ASSERT_TRUE(Eventually([&] { return console.Count("DataProvider wait") == round && !DataProvider::isRunning; }))
            << round;
        DataProvider::Continue();
        // Read while the worker is still held by its gate, so the value belongs to this release
        // and not to a later wait.
        const bool released = DataProvider::isRunning;
        // The worker goes on either way.
        WriteFile(gate + std::to_string(round), "");
        ASSERT_TRUE(released) << round;
    }
    // 30 waits in the loop and the one behind it make 31.
    EXPECT_TRUE(Eventually([&] { return console.Count("DataProvider wait") == rounds + 1; }));
}

TEST_F(WorkerThreads, PacingSleepsOnTheGameClockUntilAStop) {
    DataProvider::publishedMatchTime = 10;
    PlaceSimulation("for _, time in ipairs{20, 20.5, 21} do FuncSetLatestTime(time) FuncCoreGameSleep() end "
                    "while not controller.NeedToStop() do FuncCoreGameSleep() end");
    const double start = Engine::Clock::Now();
    CoreGameController::Start();
    // 20.5 has an exact float value, so comparing for equality works.
    ASSERT_TRUE(Eventually([] { return DataProvider::latestTime == 20.5f; }));
    ASSERT_TRUE(RunUntil([] { return DataProvider::latestTime == 21; }));
    // The step from 20.5 to 21 alone has to take half a second of the engine clock; 0.49 leaves
    // room for rounding.
    EXPECT_GT(Engine::Clock::Now() - start, 0.49);
    CoreGameController::Stop();
    EXPECT_TRUE(WorkerEnds());
}

/// The shutdown runs once in a process, so each of these is a test of its own.
struct EndlessSimulationThreads : testing::TestWithParam<const char*> {};

TEST_P(EndlessSimulationThreads, TheShutdownEndsIt) {
    // It ends the process's own life, which the tests after it still need.
    Testing::InOwnProcess([&] {
        // The time is published before the loop begins, which tells the test that the script is
        // running when the shutdown comes.
        PlaceSimulation(std::string("FuncSetLatestTime(1) ") + GetParam());
        CoreGameController::Start();
        ASSERT_TRUE(Eventually([] { return DataProvider::latestTime == 1; }));
        Shutdown::Run();
        EXPECT_FALSE(CoreGameController::IsAlive());
    });
}

// In Lua, pcall, xpcall and coroutine.resume catch errors, so a stop raised once as an error would
// be swallowed and the loop would go on. The other scripts try to clear the debug hook, or loop
// inside an error handler.
INSTANTIATE_TEST_SUITE_P(Loops, EndlessSimulationThreads,
                         testing::Values("while true do end",
                                         "while true do pcall(function() while true do end end) end",
                                         "while true do xpcall(function() while true do end end, dump) end",
                                         "while true do coroutine.resume(coroutine.create(function() "
                                         "while true do pcall(error) end end)) end",
                                         "while true do pcall(debug.sethook) end",
                                         "while true do xpcall(error, function() while true do end end) end",
                                         "dump = function() while true do end end while true do end"));

TEST_F(WorkerThreads, OsExitQuitsTheClientAndTheHookStays) {
    // The exit call is recorded as a requested status, so the test process lives on and can read
    // the 4.
    Simulate("fails('hook must stay in place', debug.sethook) os.exit(4)");
    EXPECT_EQ(Engine::Application::RequestedExitStatus(), 4);
    EXPECT_THAT(console.Errors(), testing::IsEmpty());
    CoreGameController::Stop();
    EXPECT_TRUE(WorkerEnds());
}

TEST_F(WorkerThreads, RestartsAtRandomMomentsNeverHangAndKeepNothing) {
    PlaceSimulation("repeat FuncAthleteSkillEnqueue(1, 1, 'a') b.Clear() b.CreateString('b') bridge.Wait() until "
                    "controller.NeedToStop()");
    // The fixed seed repeats the same choices on every run; what varies is the timing of the
    // threads.
    std::mt19937 random(11);
    const auto runRounds = [&](int rounds) {
        for (int round = 0; round < rounds; ++round) {
            // Taken before the start, so that a higher count proves a wait reached since then.
            const int waits = console.Count("DataProvider wait");
            CoreGameController::Start();
            if (random() % 3 == 0)
                ASSERT_TRUE(Eventually([&] { return console.Count("DataProvider wait") > waits; }));
            std::this_thread::sleep_for(std::chrono::microseconds(random() % 1000));
            DataProvider::athleteSkillQueue.TryDequeue();
            if (random() % 2 == 0)
                CoreGameController::Stop();
            // This may stop a worker that was stopped just above, so a repeated stop is covered
            // too.
            if (random() % 4 == 0) {
                CoreGameController::Stop();
                ASSERT_TRUE(WorkerEnds());
            }
        }
        CoreGameController::Stop();
        ASSERT_TRUE(WorkerEnds());
    };
    // The first rounds fill whatever is kept for good, so the later count measures growth alone.
    runRounds(20);
    const auto objects = Object::LiveCount();
    runRounds(480);
    EXPECT_EQ(console.Count("Core game thread ended."), 500);
    EXPECT_THAT(console.Errors(), testing::IsEmpty());
    // One object left behind in each of the 480 rounds would go far past the slack of 20.
    EXPECT_LE(Object::LiveCount(), objects + 20);
}

}
}
