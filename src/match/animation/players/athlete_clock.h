#pragma once

#include <optional>

// The match clock as the athletes read it: the TimeLine's times, unless a test has pinned them.
namespace qx::AthleteClock {

float TLTime();
float TLMatchTime();
bool IsDuring();
/// Both times read `time` until it is pinned again or unpinned with none. For tests of the athletes alone.
void PinForTests(std::optional<float> time);

}
