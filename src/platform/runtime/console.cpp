#include "platform/runtime/console.h"

#include "platform/runtime/host_types.h"
#include "platform/runtime/threads/threads.h"

#include <fmt/format.h>

#include <cstdio>
#include <unordered_map>

namespace qx {

namespace {

struct Subscription {
    Console::Listener listener;
    Console::Threads threads;
};

struct Repeat {
    LogType type;
    std::string text;
    long long heldBack = 0;
};

/// Finds a cause by its text as it is given, without making a string of it.
struct CauseHash {
    using is_transparent = void;
    size_t operator()(std::string_view cause) const { return std::hash<std::string_view>{}(cause); }
};

struct Repeats {
    std::mutex mutex;
    // In order of first occurrence, so that the counts read in the order that the faults came.
    std::vector<std::string> order;
    std::unordered_map<std::string, Repeat, CauseHash, std::equal_to<>> byCause;
};

Repeats& TheRepeats() {
    static auto& repeats = *new Repeats;
    return repeats;
}

struct Listeners {
    std::mutex mutex;
    std::vector<Subscription> ofMessages;
    Action<Value> ofUnhandled;
};

Listeners& TheListeners() {
    static auto& listeners = *new Listeners;
    return listeners;
}

template <class T>
T Snapshot(T Listeners::* member) {
    const std::lock_guard lock(TheListeners().mutex);
    return TheListeners().*member;
}

void Print(LogType type, std::string_view text) {
    std::FILE* stream = type == LogType::Log ? stdout : stderr;
    const std::string line = fmt::format("{}{}", text, text.ends_with('\n') ? "" : "\n");
    std::fwrite(line.data(), 1, line.size(), stream);
    std::fflush(stream);
}

void Deliver(LogType type, const std::string& text, const std::function<std::string()>& makeTrace) {
    Print(type, text);
    thread_local bool isDelivering = false;
    const std::vector<Subscription> subscriptions = Snapshot(&Listeners::ofMessages);
    if (isDelivering || subscriptions.empty())
        return;
    isDelivering = true;
    const std::string trace = makeTrace();
    for (const auto& [listener, threads] : subscriptions)
        if (threads == Console::Threads::Any || MainThread::IsCurrent())
            Guarded("a console listener", [&] { listener(text, trace, type); });
    isDelivering = false;
}

/// Whether `cause` comes for the first time since the counts were last said; a cause that came before is counted.
bool IsFirstOf(LogType type, std::string_view cause, const std::string& text) {
    Repeats& repeats = TheRepeats();
    const std::lock_guard lock(repeats.mutex);
    if (const auto seen = repeats.byCause.find(cause); seen != repeats.byCause.end()) {
        ++seen->second.heldBack;
        return false;
    }
    const auto entry = repeats.byCause.emplace(std::string(cause), Repeat{type, text}).first;
    repeats.order.push_back(entry->first);
    return true;
}

}

void Console::Write(LogType type, const std::string& text) {
    Deliver(type, text, [] { return StackTrace::Capture().ToString(); });
}

void Console::Report(const std::exception& error, std::string_view context) {
    std::string text = fmt::format("{}: {}", KindOf(error), error.what());
    if (!context.empty())
        text += fmt::format(" (in {})", context);
    // The same error from the same place is the same fault, whether it comes once or at every frame: it is said
    // once, with the count of the rest when the counts are said. Another message or another place is said anew.
    if (IsFirstOf(LogType::Exception, text, text))
        Deliver(LogType::Exception, text, [&] { return TraceOf(error); });
}

void Console::WriteOnce(LogType type, std::string_view cause, const std::string& text) {
    if (IsFirstOf(type, cause, text))
        Write(type, text);
}

bool Console::CountIfSeen(std::string_view cause) {
    Repeats& repeats = TheRepeats();
    const std::lock_guard lock(repeats.mutex);
    const auto seen = repeats.byCause.find(cause);
    if (seen == repeats.byCause.end())
        return false;
    ++seen->second.heldBack;
    return true;
}

void Console::ReportRepeats() {
    std::vector<Repeat> held;
    {
        Repeats& repeats = TheRepeats();
        const std::lock_guard lock(repeats.mutex);
        for (const std::string& cause : repeats.order)
            if (Repeat& entry = repeats.byCause.at(cause); entry.heldBack > 0)
                held.push_back(std::move(entry));
        repeats.order.clear();
        repeats.byCause.clear();
    }
    for (const Repeat& entry : held)
        Write(entry.type, fmt::format("{} more times: {}", entry.heldBack, entry.text));
}

void Console::AddListener(const Listener& listener, Threads threads) {
    const std::lock_guard lock(TheListeners().mutex);
    TheListeners().ofMessages.push_back({listener, threads});
}

void Console::RemoveListener(const Listener& listener) {
    const std::lock_guard lock(TheListeners().mutex);
    std::erase_if(TheListeners().ofMessages, [&](const Subscription& entry) { return entry.listener == listener; });
}

void Console::AddUnhandledListener(const Action<Value>& listener) {
    const std::lock_guard lock(TheListeners().mutex);
    TheListeners().ofUnhandled += listener;
}

void Console::ReportUnhandled(const std::exception& error) {
    Report(error);
    const Value boxed = New<ExceptionObject>(std::current_exception());
    Guarded("a listener for unhandled errors", [&] { Snapshot(&Listeners::ofUnhandled).Raise(boxed); });
}

}
