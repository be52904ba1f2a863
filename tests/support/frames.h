#pragma once

#include "support/testing.h"

namespace qx::Testing {

/// Each frame moves the clock on by 1/30 s.
void RunFrames(int count = 1);
void RunSeconds(double seconds);
/// Runs frames, with short pauses for other threads, until the condition holds; false after a minute.
[[nodiscard]] bool RunUntil(const std::function<bool()>& condition);
/// The same, false after `limit`: for a whole match, which a sanitizer's build plays slowly.
[[nodiscard]] bool RunUntil(const std::function<bool()>& condition, std::chrono::seconds limit);

}
