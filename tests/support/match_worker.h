#pragma once

#include "match/host/bridge/core_game_controller.h"
#include "match/host/bridge/data_provider.h"
#include "support/uiworld_scripts.h"

namespace qx::Testing {

/// Makes `body` the simulation's `main`, and connects the bridge. The body has `E` (the records' namespace), `bridge`,
/// `controller`, `b` (the builder), `same(actual, expected)` and `fails(text, function, ...)`.
void PlaceSimulation(std::string_view body);

/// Runs the body on the worker, which then waits, so that its records stay queued. An error fails the test.
void Simulate(std::string_view body);

[[nodiscard]] bool WorkerEnds();
[[nodiscard]] bool WorkerWaits();

}
