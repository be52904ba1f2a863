#pragma once

#include "foundation/logging/glog.h"

namespace qx::Fuzzing {

/// Lets the log build its texts, as in a real run, but write them nowhere: a reader that warns of every bad input
/// would otherwise spend the run writing. It comes after StartEngine, which gives the log its folder.
inline void QuietLog() {
    GLog::SetLogToConsoleEnabled(false);
    GLog::SetLogToFileEnabled(false);
}

}
