#include "support/match_worker.h"

#include "script/binding/services/connections.h"

namespace qx::Testing {

using CoreGame::CoreGameController;

namespace {

// A failing host call is handed to `dump`, and a failing host function raises.
constexpr std::string_view prelude =
    "local E, bridge, controller = clr.CoreGame.Entity, clr.DataProvider, clr.CoreGame.CoreGameController "
    "local b, reported = bridge.builder function dump(text) reported = text return text end "
    "local function same(actual, expected) if actual ~= expected then "
    "error(('expected %s, got %s; %s'):format(tostring(expected), tostring(actual), tostring(reported)), 2) end end "
    "local function fails(text, f, ...) reported = nil local args, count = {...}, select('#', ...) "
    "local ok, message = pcall(function() f(unpack(args, 1, count)) end) message = tostring(message or reported) "
    "if not message:find(text, 1, true) then error(('expected \"%s\", got %s'):format(text, message), 2) end end "
    "matchManager = {} function matchManager:main() ";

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
}

bool WorkerEnds() {
    return Eventually([] { return !CoreGameController::IsAlive(); });
}

bool WorkerWaits() {
    return Eventually([] { return !DataProvider::isRunning; });
}

}
