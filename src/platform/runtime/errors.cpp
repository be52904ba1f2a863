/*
 * Gives errors their kind, trace and notes, and stops runaway nesting. An Exception captures raw
 * addresses when it is constructed; ToString turns them into names later, through a cache that all
 * threads share. TraceOf joins an error's own trace with the note that RethrowWithNote left on
 * this thread, and FullText builds on both it and KindOf. RecursionGuard stands apart, with a
 * depth count and a stack limit for each thread.
 */
#include "platform/runtime/errors.h"

#include "platform/runtime/demangle.h"
#include "platform/runtime/error_notes.h"
#include "platform/runtime/strings.h"

#include <fmt/format.h>

#include <dlfcn.h>
#include <execinfo.h>
#include <pthread.h>

#include <mutex>
#include <unordered_map>

namespace qx {

namespace {

/// "" for an address without a name. Looking one up scans the symbol table, so the answers are kept.
std::string FunctionAt(void* address) {
    static std::mutex mutex;
    // Never destroyed, so traces can still be made while static objects are torn down.
    static auto& names = *new std::unordered_map<void*, std::string>;
    const std::lock_guard lock(mutex);
    // An address without a name keeps its empty entry, so a failed lookup is not repeated either.
    const auto [entry, isNew] = names.try_emplace(address);
    if (Dl_info info{}; isNew && dladdr(address, &info) && info.dli_sname)
        entry->second = Demangle(info.dli_sname);
    return entry->second;
}

struct NotedError {
    // While this holds the error, its address cannot be reused by a later one, which TraceOf would
    // then take for the noted error.
    std::exception_ptr keptAlive;
    const std::exception* error = nullptr;
    std::string note;
};

thread_local NotedError noted;

constexpr int maxGuardDepth = 1000;
constexpr size_t stackReserve = 256 * 1024;

thread_local int guardDepth = 0;

const char* LowestUsableStackAddress() {
    pthread_attr_t attributes;
    // On failure the limit is null, which no frame lies below, so only the depth count guards that
    // thread.
    if (pthread_getattr_np(pthread_self(), &attributes) != 0)
        return nullptr;
    void* lowest = nullptr;
    size_t size = 0;
    pthread_attr_getstack(&attributes, &lowest, &size);
    pthread_attr_destroy(&attributes);
    // The stack grows down towards `lowest`. The reserve leaves room for the work done under the
    // last guard that passes, and for raising the error.
    return static_cast<const char*>(lowest) + stackReserve;
}

}

StackTrace StackTrace::Capture() {
    StackTrace trace;
    trace.depth = backtrace(trace.frames.data(), static_cast<int>(trace.frames.size()));
    return trace;
}

std::string StackTrace::ToString() const {
    std::string text;
    // Skips the first frame, where the capture itself was made.
    for (int i = 1; i < depth; ++i) {
        const std::string function = FunctionAt(frames[i]);
        // Drops the exceptions' own constructors and foreign code. "qx::Convert::ChangeType(...)"
        // becomes "Convert.ChangeType".
        if (function.starts_with("qx::") && function.find("Exception::") == std::string::npos)
            text +=
                (text.empty() ? "" : "\n") + Strings::Replace(function.substr(4, function.find('(') - 4), "::", ".");
    }
    return text;
}

Exception::Exception(std::string message) : message(std::move(message)), trace(StackTrace::Capture()) {}

ArgumentNullException::ArgumentNullException(std::string_view parameter)
    : ArgumentException(fmt::format("The argument is missing: {}", parameter)) {}

std::string KindOf(const std::exception& error) {
    const auto* own = dynamic_cast<const Exception*>(&error);
    return own ? own->Kind() : Demangle(typeid(error).name());
}

std::string TraceOf(const std::exception& error) {
    const auto* own = dynamic_cast<const Exception*>(&error);
    const std::string trace = own ? own->Trace() : "";
    return &error == noted.error ? trace + (trace.empty() ? "" : "\n") + noted.note : trace;
}

void RethrowWithNote(const std::exception_ptr& error, std::string note) {
    // Throwing and catching is how the error's address is reached. The pointer must not be null,
    // and an error that is not a std::exception passes through without a note.
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& raised) {
        if (&raised != noted.error)
            noted = {error, &raised, std::move(note)};
        throw;
    }
}

std::string FullText(const std::exception& error) {
    const std::string trace = TraceOf(error);
    return fmt::format("{}: {}{}{}", KindOf(error), error.what(), trace.empty() ? "" : "\n", trace);
}

void ThrowNullReference() {
    throw NullReferenceException();
}

void ThrowIndexOutOfRange(long long index, size_t count) {
    throw IndexOutOfRangeException(fmt::format("The index {} is out of range: it must be below {}.", index, count));
}

RecursionGuard::RecursionGuard() {
    thread_local const char* const stackLimit = LowestUsableStackAddress();
    // Throws before counting: the destructor does not run for a guard whose constructor failed, so
    // the count stays balanced. With 1000 guards alive, the next one raises.
    if (guardDepth >= maxGuardDepth || static_cast<const char*>(__builtin_frame_address(0)) < stackLimit)
        throw InvalidOperationException("The nesting is too deep.");
    ++guardDepth;
}

RecursionGuard::~RecursionGuard() {
    --guardDepth;
}

}
