/*
 * Writes tagged info lines and finds the SDK's logger class by name.
 */
#include "social/login/kuvo_util.h"

#include "platform/android/java.h"

namespace qx {

void KuvoUtil::Log(std::string_view msg) {
    Log::Info("{}:{}", VantelTag, msg);
}

Ref<Object> KuvoUtil::androidLog() {
    // A failed lookup is kept as null too, so the search is not repeated.
    static const Ref<Object> logger = []() -> Ref<Object> {
        try {
            return Android::Java::FindClass("com.ombrel.kuvo.tools.Logger");
        } catch (const Android::JavaException&) {
            return nullptr;
        }
    }();
    return logger;
}

}
