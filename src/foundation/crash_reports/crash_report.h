#pragma once

#include "platform/runtime/runtime.h"

namespace qx {

enum class REFLECT WRAPPED LogSeverity{Log, LogDebug, LogInfo, LogWarning, LogAssert, LogError, LogException};

struct CrashReport {
    std::string name;
    std::string reason;
    std::string stackTrace;

    /// Takes a console message apart: an exception's type becomes the name, and frames in the text join the trace.
    static CrashReport FromMessage(LogSeverity severity, const std::string& message, std::string stackTrace);
    /// Drops the frames that say nothing, and brings the others into the form that the SDK groups reports by.
    static std::string RewriteTrace(std::string_view stackTrace);
};

}
