#pragma once

#include "app/startup/sweep/member_sweep.h"

namespace qx::Testing {

/// Sweeps one slice of the registry in the menus' world, on the main thread, with frames in between. Its non-public
/// members are those that `vesper.private_accessible` opens.
SweepTally SweepMenus(const SweepOptions& options);

/// Sweeps one slice in the match world, on a worker thread of its own as the simulation runs, and closes that world
/// at the end. The main thread waits meanwhile. That world shows no non-public members.
SweepTally SweepMatch(const SweepOptions& options);

}
