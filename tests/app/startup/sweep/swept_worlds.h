#pragma once

#include "app/startup/sweep/member_sweep.h"

namespace qx::Testing {

/// Sweeps one slice of the registry in the menus' world, on the main thread, with frames in between.
SweepTally SweepMenus(const SweepOptions& options);

/// Sweeps one slice in the match world, on a worker thread of its own as the simulation runs, and closes that world
/// at the end. The main thread waits meanwhile.
SweepTally SweepMatch(const SweepOptions& options);

}
