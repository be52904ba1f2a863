#pragma once

#include "platform/engine/scene/routine.h"

// For routines that run other routines themselves, and do not leave that to the frame loop.
namespace qx::Engine {

/// Steps the routines that `routine` yields in its place, and yields only their waits. So their errors come to
/// whoever steps the result.
Routine Flattened(Routine routine);
/// The same, but an error ends it and goes to `onError`, which runs inside the catch block.
Routine Catching(Routine routine, std::function<void(const std::exception&)> onError);
/// At once, ignoring its waits.
void RunToEnd(const Routine& routine);

}
