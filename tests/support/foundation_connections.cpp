/*
 * Registers, while the process's static objects are being set up, what has to hold between tests:
 * the shared connections stay, and the log switches return to their earlier state.
 */
#include "foundation/connections.h"
#include "foundation/logging/glog.h"
#include "support/process_setup.h"

#include <array>

namespace qx::Testing {
namespace {

[[maybe_unused]] const bool isKept = ProcessSetup::KeepAcrossTests(Foundation::TheConnections());

// A test that silences the log gives it back as it found it.
std::array<bool, 7> logSwitches;
[[maybe_unused]] const bool areSwitchesKept = ProcessSetup::AddAroundEachTest(
    [] {
        logSwitches = {GLog::IsAllLogEnabled(),   GLog::IsLogInfoEnabled(),      GLog::IsLogWarningEnabled(),
                       GLog::IsLogErrorEnabled(), GLog::IsLogToConsoleEnabled(), GLog::IsLogStackTraceEnabled(),
                       GLog::IsLogToFileEnabled()};
    },
    [] {
        // The names must follow the order in which the array was filled; since all seven are bool,
        // a swap would still compile.
        const auto& [all, info, warnings, errors, toConsole, stackTraces, toFile] = logSwitches;
        GLog::SetProperties(all, info, warnings, errors, toConsole, stackTraces, toFile);
    });

}
}
