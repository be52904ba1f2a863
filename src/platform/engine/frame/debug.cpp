/*
 * Turns script values into text for the console at three levels, with a null written as "Null".
 */
#include "platform/engine/frame/debug.h"

#include "platform/runtime/console.h"

namespace qx::Engine {

namespace {

std::string TextOf(const Value& message) {
    return message.IsNull() ? "Null" : message.ToString();
}

}

void Debug::Log(const Value& message) {
    Console::Log(TextOf(message));
}

void Debug::LogWarning(const Value& message) {
    Console::Warning(TextOf(message));
}

void Debug::LogError(const Value& message) {
    Console::Error(TextOf(message));
}

void Debug::LogException(const Ref<ExceptionObject>& error) {
    // Rethrowing inside Guarded has a stored exception reported the way an error in guarded work
    // is.
    Guarded("", [&] { error->Rethrow(); });
}

}
