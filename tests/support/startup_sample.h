#pragma once

namespace qx::Testing {

/// Connects the layers and loads the first scene of the zipped sample, in this process.
void BootSample();
/// Runs frames until a scene object of that name is active; false when none comes.
[[nodiscard]] bool RunUntilShown(const char* name);

}
