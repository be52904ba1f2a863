#pragma once

#include "platform/runtime/host_types.h"

namespace qx::ChatUI {

/// Hours and minutes.
std::string ClockLabel(DateTime time);
/// The clock for today, a translated word with the time for the two days before, and the date for any other day.
/// Both times are local.
std::string TimeLineLabel(DateTime time, DateTime now);

}
