#pragma once

#include "foundation/logging/log.h"

namespace qx {

/// Logging for the login SDK's client layer, from any thread.
class REFLECT KuvoUtil {
public:
    static constexpr std::string_view VantelTag = "KUVO Vantel";

    /// An info line that starts with the tag.
    static void Log(std::string_view msg);
    /// The SDK's own logger class, looked up on first use; none where the SDK is missing.
    PROPERTY static Ref<Object> androidLog();

    /// Runs the work; when it raises, the error's message is logged.
    template <class Work>
    static void LogFailure(const Work& work) {
        try {
            work();
        } catch (const std::exception& error) {
            Log::Error("{}", error.what());
        }
    }
};

}
