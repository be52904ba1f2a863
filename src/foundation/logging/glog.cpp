/*
 * Filters messages by level and passes them to the console or straight to the file writer. Both
 * routes end in one LogWriter, since Init registers a listener that brings console messages back
 * here. Reading or turning a switch runs Init first, so callers need no explicit start. The
 * switches are stored inverted, so the zeroed array means that everything is on.
 */
#include "foundation/logging/glog.h"

#include "foundation/logging/log_writer.h"
#include "platform/engine/frame/application.h"

#include <fmt/format.h>

#include <filesystem>

namespace qx {

namespace {

LogWriter& Writer() {
    // Other threads may still log while statics are destroyed.
    static auto& writer = *new LogWriter;
    return writer;
}

std::string TimeOfDay() {
    return DateTime::Now().ToString("HH-mm-ss.ff");
}

// Each run starts with an empty folder of its own. It is made here, so that a new data folder is no failure for the
// writer's first open to report; a folder that cannot be made still shows as that open's failure.
void PrepareFolder(const std::string& folder) {
    try {
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    } catch (const std::exception& error) {
        GLog::LogInfo(FullText(error));
    }
}

}

void GLog::Init() {
    // Starting up logs, and so comes back here.
    static std::recursive_mutex mutex;
    static bool hasBegun = false;
    const std::lock_guard lock(mutex);
    // A nested call, made by a message logged during the start, returns here while _isInit is
    // still false. Other threads wait at the mutex until the start is over.
    if (std::exchange(hasBegun, true))
        return;

    // Registered before the first message below, so the start's own messages can reach the file;
    // the writer queues them until it is started.
    Console::AddListener(&LogMessageReceivedThreaded);
    const std::string folder = Engine::Application::persistentDataPath() + "/log/cs/";
    // On 5 March the name is "log0305.txt". It is fixed here, so a run that passes midnight stays
    // in the same file.
    const std::string path = fmt::format("{}log{}.txt", folder, DateTime::Now().ToString("MMdd"));
    Console::Log("日志文件地址：" + path);
    // Must come before the writer starts, or it could delete a file already being written.
    PrepareFolder(folder);
    Writer().Start(path);
    // Set last: once IsOn sees true, it skips Init and its mutex.
    _isInit = true;
}

void GLog::LogInfo(const Value& message, const Value& context) {
    LogBase(message, context, LogType::Log);
}

void GLog::LogWarning(const Value& message, const Value& context) {
    LogBase(message, context, LogType::Warning);
}

void GLog::LogError(const Value& message, const Value& context) {
    LogBase(message, context, LogType::Error);
}

void GLog::LogException(const Value& message, const Value& context) {
    LogBase(message, context, LogType::Exception);
}

void GLog::SetProperties(bool allLog, bool logInfo, bool logWarning, bool logError, bool logToConsole,
                         bool logStackTrace, bool logToFile) {
    SetAllLogEnabled(allLog);
    SetLogInfoEnabled(logInfo);
    SetLogWarningEnabled(logWarning);
    SetLogErrorEnabled(logError);
    SetLogToConsoleEnabled(logToConsole);
    SetLogStackTraceEnabled(logStackTrace);
    SetLogToFileEnabled(logToFile);
}

void GLog::SetCallLogBack(const Action<std::string>& callback) {
    Init();
    Writer().SetLineCallback(callback);
}

std::string GLog::SendLogBegin() {
    // Turned off first, so that new messages stop before Pause writes what is queued. A record
    // from a thread already past the check stays in the queue until Resume.
    SetLogToFileEnabled(false);
    return Writer().Pause();
}

void GLog::SendLogEnd() {
    Writer().Resume();
    SetLogToFileEnabled(true);
}

void GLog::Turn(Switch which, bool value) {
    Init();
    isOff[which] = !value;
}

bool GLog::IsWanted(LogType level) {
    return IsOn(All) && IsOn(level == LogType::Log ? Info : level == LogType::Warning ? Warnings : Errors);
}

bool GLog::IsExportStackTrace(LogType level) {
    // Whatever is neither an info line nor a warning keeps its stack trace, whatever the switch
    // says.
    return (level != LogType::Log && level != LogType::Warning) || IsLogStackTraceEnabled();
}

std::string GLog::GetLogFlag(LogType level) {
    return fmt::format("    [{}]   ", Value(level).ToString());
}

void GLog::LogBase(const Value& message, const Value& context, LogType level) {
    if (!IsWanted(level))
        return;
    // Declared outside the guarded step, so a message whose conversion raises still goes out, with
    // an empty text.
    std::string text;
    Guarded("the text of a log message",
            [&] { text = fmt::format("{}\n{}", message.IsNull() ? "NULL" : message.ToString(), context.ToString()); });
    // Only one route is taken. Console messages reach the file through the listener, so writing
    // them here as well would record them twice.
    if (!IsLogToConsoleEnabled())
        LogToFile(text, level);
    else if (level == LogType::Exception)
        Console::Error(" [Exception] " + text);
    else
        Console::Write(level, text);
}

void GLog::LogMessageReceivedThreaded(const std::string& condition, const std::string& stackTrace, LogType level) {
    // Messages written directly to the console, such as the path in Init, have not passed LogBase,
    // so their level is checked here.
    if (IsWanted(level) && IsLogToFileEnabled())
        Writer().Enqueue(fmt::format("{}{}{}\n{}\n", TimeOfDay(), GetLogFlag(level), condition,
                                     IsExportStackTrace(level) ? stackTrace : "(omitted)"));
}

void GLog::LogToFile(const std::string& text, LogType level) {
    if (IsAllLogEnabled() && IsLogToFileEnabled())
        Writer().Enqueue(fmt::format("{}{}\n{}\n", TimeOfDay(), GetLogFlag(level), text));
}

}
