#pragma once

#include "foundation/crash_reports/crash_report.h"
#include "platform/runtime/console.h"

namespace qx {

/// The client side of the publisher's crash-report SDK. Where its Java class is missing or fails, nothing happens.
/// Any thread may call it.
class REFLECT NoxelAgent {
public:
    /// Type 2 chooses the variant of the SDK that is bound to the login SDK. `logLevel` has no effect here.
    static void ConfigCrashReporter(int type, int logLevel);
    /// Debug lines go to standard output.
    static void ConfigDebugMode(bool enable);
    /// Console messages below this severity are not reported.
    static void ConfigAutoReportLogLevel(LogSeverity level);
    /// From now on the main thread's console messages, and errors that escape a thread, are reported.
    static void EnableExceptionHandler();
    /// Hands the SDK a breadcrumb line. Text from outside belongs in `args`, never in the format.
    static void PrintLog(LogSeverity level, std::string_view format, VARIADIC const Array<Value>& args = {});

private:
    static void LogRecord(LogSeverity level, const std::string& text);
    static void _OnLogCallbackHandler(const std::string& condition, const std::string& stackTrace, LogType type);
    static void _OnUncaughtExceptionHandler(const Value& error);
    static void _reportException(CrashReport report);
};

}
