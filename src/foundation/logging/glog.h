#pragma once

#include "platform/runtime/console.h"
#include "platform/runtime/runtime.h"

namespace qx {

/// The process's logger. It writes "log/cs/log<MMdd>.txt" of the persistent data folder in the background, and on its
/// first use removes the logs of earlier runs. Any thread may call it, and it never raises.
/// Host code logs through log.h, which builds no text for a level that is off.
class REFLECT WRAPPED GLog {
public:
    static void Init();

    static void LogInfo(const Value& message, const Value& context = nullptr);
    static void LogWarning(const Value& message, const Value& context = nullptr);
    static void LogError(const Value& message, const Value& context = nullptr);
    static void LogException(const Value& message, const Value& context = nullptr);

    PROPERTY static bool IsAllLogEnabled() { return IsOn(All); }
    PROPERTY static bool IsLogInfoEnabled() { return IsOn(Info); }
    PROPERTY static bool IsLogWarningEnabled() { return IsOn(Warnings); }
    /// Errors, failed assertions and exceptions.
    PROPERTY static bool IsLogErrorEnabled() { return IsOn(Errors); }
    /// Messages go through the console, and from there to the file, in place of straight to the file.
    PROPERTY static bool IsLogToConsoleEnabled() { return IsOn(ToConsole); }
    /// Warnings and info lines that go through the console carry a stack trace too.
    PROPERTY static bool IsLogStackTraceEnabled() { return IsOn(StackTraces); }
    PROPERTY static bool IsLogToFileEnabled() { return IsOn(ToFile); }

    static void SetAllLogEnabled(bool value) { Turn(All, value); }
    static void SetLogInfoEnabled(bool value) { Turn(Info, value); }
    static void SetLogWarningEnabled(bool value) { Turn(Warnings, value); }
    static void SetLogErrorEnabled(bool value) { Turn(Errors, value); }
    static void SetLogToConsoleEnabled(bool value) { Turn(ToConsole, value); }
    static void SetLogStackTraceEnabled(bool value) { Turn(StackTraces, value); }
    static void SetLogToFileEnabled(bool value) { Turn(ToFile, value); }
    static void SetProperties(bool allLog, bool logInfo, bool logWarning, bool logError, bool logToConsole,
                              bool logStackTrace, bool logToFile);

    /// Gets each record that is taken for the file, normally on the writer's thread. What it raises is ignored.
    static void SetCallLogBack(const Action<std::string>& callback);

    /// Between these two the log file, whose path the first gives, is complete and left alone; what is logged
    /// meanwhile is not written.
    static std::string SendLogBegin();
    static void SendLogEnd();

private:
    enum HIDDEN Switch { All, Info, Warnings, Errors, ToConsole, StackTraces, ToFile, SwitchCount };

    static bool IsOn(Switch which) {
        if (!_isInit.load(std::memory_order_acquire)) [[unlikely]]
            Init();
        return !isOff[which].load(std::memory_order_relaxed);
    }
    static void Turn(Switch which, bool value);

    static bool IsWanted(LogType level);
    static bool IsExportStackTrace(LogType level);
    static std::string GetLogFlag(LogType level);
    static void LogBase(const Value& message, const Value& context, LogType level);
    static void LogMessageReceivedThreaded(const std::string& condition, const std::string& stackTrace, LogType level);
    static void LogToFile(const std::string& text, LogType level);

    HIDDEN static constinit inline std::atomic<bool> _isInit = false;
    static constinit inline std::array<std::atomic<bool>, SwitchCount> isOff{};
};

}
