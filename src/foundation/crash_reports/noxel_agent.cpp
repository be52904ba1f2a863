/*
 * Passes console messages and unhandled errors on to a Java crash agent. The two listeners build a
 * CrashReport and hand it to _reportException, which rewrites the trace, leaves a breadcrumb
 * through PrintLog and then posts the report. Calls to Java go through TryAgent, which turns a C++
 * exception into false, so reporting does not disturb the caller. The settings are atomics because
 * callers may be on different threads.
 */
#include "foundation/crash_reports/noxel_agent.h"

#include "platform/android/java.h"
#include "platform/engine/system/system_info.h"
#include "platform/runtime/strings.h"

#include <fmt/format.h>

namespace qx {

namespace {

constexpr int crashType = 4;
constexpr int gameType = 2;
constexpr int loginBoundReporter = 2;

std::atomic<bool> _isInitialized = false;
std::atomic<bool> _debugMode = false;
std::atomic<LogSeverity> _autoReportLogLevel = LogSeverity::LogError;
std::atomic<const char*> _crashReporterPackage = "com.ombrel.noxel";
std::atomic<bool> isGameTypeSent = false;
std::atomic<bool> isPackageSent = false;

/// False when the call failed.
bool TryAgent(const char* method, std::initializer_list<Value> arguments) {
    try {
        const auto agent = Android::Java::FindClass("com.ombrel.noxel.agent.GameAgent");
        // The flag is set before the nested call, which would otherwise recurse without end. If
        // the class is not found, the flag is untouched and a later call tries again.
        if (!isGameTypeSent.exchange(true))
            TryAgent("setGameType", {gameType});
        agent->Call(method, arguments);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

void CallAgent(const char* method, std::initializer_list<Value> arguments) {
    // The flag is set only after success, so a failed attempt is repeated before the next call.
    // Once the name has been sent, a change by ConfigCrashReporter no longer reaches the SDK.
    if (!isPackageSent && TryAgent("setSdkPackageName", {_crashReporterPackage.load()}))
        isPackageSent = true;
    TryAgent(method, arguments);
}

void DebugLog(std::string_view tag, std::string_view text) {
    // This writes straight to standard output and not to the console that the listener below is
    // attached to.
    if (_debugMode && !text.empty())
        std::puts(fmt::format("[NoxelAgent] <Debug> - {} : {}", tag, text).c_str());
}

std::optional<LogSeverity> SeverityOf(LogType type) {
    switch (type) {
    case LogType::Error:
        return LogSeverity::LogError;
    case LogType::Assert:
        return LogSeverity::LogAssert;
    case LogType::Warning:
        return LogSeverity::LogWarning;
    case LogType::Log:
        return LogSeverity::LogDebug;
    case LogType::Exception:
        return LogSeverity::LogException;
    }
    // A value outside the enumeration ends up here, and the log handler then ignores the message.
    return std::nullopt;
}

}

void NoxelAgent::ConfigCrashReporter(int type, int /*logLevel*/) {
    if (type == loginBoundReporter)
        _crashReporterPackage = "com.ombrel.noxel.kuvo";
}

void NoxelAgent::ConfigDebugMode(bool enable) {
    _debugMode = enable;
    CallAgent("setLogEnable", {enable});
    DebugLog("", fmt::format("{} the log message print to console", enable ? "Enable" : "Disable"));
}

void NoxelAgent::ConfigAutoReportLogLevel(LogSeverity level) {
    _autoReportLogLevel = level;
}

void NoxelAgent::EnableExceptionHandler() {
    // The exchange lets one caller through even when two threads arrive together, so the listeners
    // are not registered twice.
    if (_isInitialized.exchange(true)) {
        DebugLog("", "NoxelAgent has already been initialized.");
        return;
    }
    DebugLog("", "Only enable the exception handler, please make sure you has initialized the sdk in the native code "
                 "in associated Android or iOS project.");
    Console::AddListener(&_OnLogCallbackHandler, Console::Threads::MainOnly);
    Console::AddUnhandledListener(&_OnUncaughtExceptionHandler);
    DebugLog("", "Registered the log callback with engine " + Engine::SystemInfo::engineVersion());
    CallAgent("setSdkConfig", {"VantelVersion", Engine::SystemInfo::engineVersion()});
}

void NoxelAgent::PrintLog(LogSeverity level, std::string_view format, const Array<Value>& args) {
    // A null array is legal and stands for no arguments.
    if (!format.empty())
        LogRecord(level, Strings::Format(format, args ? std::span(args.Items()) : std::span<Value>()));
}

void NoxelAgent::LogRecord(LogSeverity level, const std::string& text) {
    const std::string severity = Value(level).ToString();
    // Severities below a warning are also echoed as debug lines; the agent gets the line in either
    // case.
    if (level < LogSeverity::LogWarning)
        DebugLog(severity, text);
    CallAgent("printLog", {fmt::format("<{}> - {}", severity, text)});
}

void NoxelAgent::_OnLogCallbackHandler(const std::string& condition, const std::string& stackTrace, LogType type) {
    const std::optional<LogSeverity> severity = SeverityOf(type);
    if (!_isInitialized || !severity || Strings::Contains(condition, "[NoxelAgent] <Log>"))
        return;
    // The comparison relies on the order of the LogSeverity enumerators. At the default LogError,
    // warnings and asserts stop here, while errors and exceptions are reported.
    if (*severity < _autoReportLogLevel)
        DebugLog("", "Not report exception for level " + Value(*severity).ToString());
    else
        _reportException(CrashReport::FromMessage(*severity, condition, stackTrace));
}

void NoxelAgent::_OnUncaughtExceptionHandler(const Value& error) {
    // Errors of a more special kind are not reported this way.
    const Ref<ExceptionObject> exception = TryCast<ExceptionObject>(error);
    // The exact kind is compared, so a derived exception does not match.
    if (_isInitialized && exception && exception->Kind() == "System.Exception")
        _reportException({"Exception", exception->Message(), exception->StackTrace()});
}

void NoxelAgent::_reportException(CrashReport report) {
    // Without a trace of its own, the report gets the stack of this call, and the word "Empty" if
    // that yields nothing either.
    const std::string trace = report.stackTrace.empty() ? StackTrace::Capture().ToString() : report.stackTrace;
    report.stackTrace = trace.empty() ? "Empty" : CrashReport::RewriteTrace(trace);
    // The texts go in as arguments, so braces inside a message are not read as placeholders.
    PrintLog(LogSeverity::LogError, "ReportException: {0} {1}\n*********\n{2}\n*********",
             {report.name, report.reason, report.stackTrace});
    // The last argument would ask the SDK to end the process.
    CallAgent("postException", {crashType, report.name, report.reason, report.stackTrace, false});
}

}
