/*
 * Lets scripts write values and exceptions to the console, at the level that the method stands
 * for.
 */
#pragma once

#include "platform/runtime/runtime.h"

namespace qx::Engine {

/// The console as scripts see it.
class REFLECT WRAPPED Debug {
public:
    static void Log(const Value& message);
    static void LogWarning(const Value& message);
    static void LogError(const Value& message);
    static void LogException(const Ref<ExceptionObject>& error);
};

}
