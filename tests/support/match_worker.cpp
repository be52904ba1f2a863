#include "support/match_worker.h"

#include "match/host/match_loader.h"
#include "match/models/match_info_model.h"
#include "platform/runtime/strings.h"
#include "script/binding/services/connections.h"
#include "support/frames.h"
#include "support/process_setup.h"

namespace qx::Testing {

using CoreGame::CoreGameController;

namespace {

// A host function raises to the script. A failing call through `clr` tells `dump`, and gives its reason only to the
// log.
constexpr std::string_view prelude =
    "local E, bridge, controller = clr.CoreGame.Entity, clr.CoreGame.DataProvider, clr.CoreGame.CoreGameController "
    "local b, reported = bridge.builder function dump(text) reported = text return text end "
    "local function same(actual, expected) if actual ~= expected then "
    "error(('expected %s, got %s; %s'):format(tostring(expected), tostring(actual), tostring(reported)), 2) end end "
    "local function fails(text, ...) reported = nil local ok, message = pcall(...) "
    "if ok and reported then print('expected in the last error: ' .. text) "
    "elseif ok or not message:find(text, 1, true) then error(('expected %s, got %s'):format(text, tostring(message)), "
    "2) end end "
    "matchManager = {} function matchManager:main() ";

/// A test may leave its worker running, its model built and the tutorial chosen; the next one starts with none.
void EndMatch() {
    // A worker that ended by itself still counts as started until it is stopped.
    CoreGameController::Stop();
    if (!WorkerEnds())
        std::fputs("The worker of the last test did not end.\n", stderr);
    DataProvider::Reset();
    CoreGame::UI::Models::MatchInfoModel::ClearInstance();
    // A tutorial's description chooses its own simulation for the rest of the process.
    MatchLoader::IsRunGuideCore(false);
}

// Before the restorations of the lower layers, which the worker may still use.
[[maybe_unused]] const bool isEnded = ProcessSetup::AddAroundEachTest([] {}, EndMatch);

/// How far ahead of the match's clock the simulation runs before it sleeps.
constexpr float simulationLead = 10;

// The frames of a test run far faster than the clock's pace: a simulation that runs would fall behind them, and each
// moment of a match would find it with less of a lead than a player's client gives it. They give it time to keep its
// lead. A worker that has been asked to stop takes a moment to end, while the match that it leaves goes on playing
// until a frame finds it gone (a retry waits so for it): frames run meanwhile as fast as they go would play that match
// on by as many moments as the worker happened to take, so that each retry reached other clips, meshes and glyphs.
[[maybe_unused]] const bool isPaced = ProcessSetup::Add(
    [] {
        PauseFramesWhile([] {
            if (!CoreGameController::IsAlive())
                return false;
            return CoreGameController::NeedToStop() ||
                   (DataProvider::isRunning &&
                    DataProvider::latestTime < DataProvider::publishedMatchTime + simulationLead);
        });
    },
    [] { PauseFramesWhile(nullptr); });

}

void PlaceSimulation(std::string_view body) {
    Script::TheConnections().initDataProvider = DataProvider::Init;
    PlaceScript("coregame.entry", std::string(prelude).append(body).append(" end"));
}

void Simulate(std::string_view body) {
    const ConsoleCapture console;
    PlaceSimulation(std::string(body) + " bridge.Wait()");
    CoreGameController::Start();
    ASSERT_TRUE(Eventually([&] { return console.Count("DataProvider wait") > 0 || !CoreGameController::IsAlive(); }));
    ASSERT_TRUE(CoreGameController::IsAlive()) << testing::PrintToString(console.Messages());

    constexpr std::string_view marker = "expected in the last error: ";
    std::string previous;
    for (const std::string& message : console.Messages()) {
        if (message.starts_with(marker))
            EXPECT_THAT(previous, testing::HasSubstr(std::string(Strings::Trim(message).substr(marker.size()))));
        previous = message;
    }
}

bool WorkerEnds() {
    return Eventually([] { return !CoreGameController::IsAlive(); });
}

bool WorkerWaits() {
    return Eventually([] { return !DataProvider::isRunning; });
}

}
