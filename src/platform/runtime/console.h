#pragma once

#include "platform/runtime/delegate.h"

#include <type_traits>

namespace qx {

enum class REFLECT NAMED("Engine.LogType") LogType{Error, Assert, Warning, Log, Exception};

/// The process's console: every message goes to standard output or standard error, and to the listeners.
/// Any thread may call it, and it never raises.
class Console {
public:
    /// Takes the text, the stack trace and the type. What a listener logs itself is not delivered to listeners.
    using Listener = Delegate<void(const std::string&, const std::string&, LogType)>;
    enum class Threads { Any, MainOnly };

    static void Write(LogType type, const std::string& text);
    static void Log(const std::string& text) { Write(LogType::Log, text); }
    static void Warning(const std::string& text) { Write(LogType::Warning, text); }
    static void Error(const std::string& text) { Write(LogType::Error, text); }
    /// "<kind>: <message>", followed by " (in <context>)" when there is one, with the error's own trace. A line that
    /// was already said is counted as a repeat of it instead (see ReportRepeats).
    static void Report(const std::exception& error, std::string_view context = {});

    /// Writes the text the first time that its cause is given and only counts it after that, for a fault that would
    /// otherwise be said at every frame or every firing. The cause names what is wrong and where, such as an event's
    /// name and its object; the text is what is said of it.
    static void WriteOnce(LogType type, std::string_view cause, const std::string& text);
    /// The same, with the text made only the first time: a repeat is counted without an allocation, so that a fault
    /// that comes at every frame costs the frame nothing but the count.
    template <class MakeText>
        requires std::is_invocable_r_v<std::string, MakeText&>
    static void WriteOnce(LogType type, std::string_view cause, MakeText&& makeText) {
        if (!CountIfSeen(cause))
            WriteOnce(type, cause, std::string(makeText()));
    }
    /// Says, for each cause whose text was held back since the last call, how many more times it came, as one line
    /// of the cause's type, and forgets the causes, so that the next occurrence is written again.
    static void ReportRepeats();

    /// A listener runs on the thread that logs; a MainOnly one hears only the main thread's messages.
    static void AddListener(const Listener& listener, Threads threads = Threads::Any);
    static void RemoveListener(const Listener& listener);

    /// Hears of errors that escape a thread's work, after they are reported.
    static void AddUnhandledListener(const Action<Value>& listener);
    /// Call inside a catch block.
    static void ReportUnhandled(const std::exception& error);

private:
    /// Counts a repeat of a cause already said, and tells whether it was one.
    static bool CountIfSeen(std::string_view cause);
};

/// Calls into code that may fail without taking the caller down: an error is reported, and false returned.
template <class Work>
bool Guarded(std::string_view context, Work&& work) {
    try {
        work();
        return true;
    } catch (const std::exception& error) {
        Console::Report(error, context);
        return false;
    }
}

}
