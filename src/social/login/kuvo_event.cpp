/*
 * Keeps the one shared event hub and the two crash-report queries, whose subscribers give an
 * answer back. Subscribing changes a delegate inside its lock; a query takes the delegate with Get
 * and runs it through Ask, which logs a failure.
 */
#include "social/login/kuvo_event.h"

namespace qx {

namespace {

template <class Answer>
Answer Ask(const Delegate<Answer()>& sources, Answer answer) {
    // An empty delegate is skipped, so the caller's default comes back. A call that raises leaves
    // the default in place too, since the assignment never happens.
    if (sources)
        KuvoUtil::LogFailure([&] { answer = sources(); });
    return answer;
}

}

Ref<KuvoEvent> KuvoEvent::Instance() {
    static const Ref<KuvoEvent> hub = New<KuvoEvent>();
    return hub;
}

void KuvoEvent::add_CrashReportMessageEvent(const CrashReportMessageDelegate& handler) {
    crashMessageSources.Update([&](auto& sources) { sources += handler; });
}

void KuvoEvent::remove_CrashReportMessageEvent(const CrashReportMessageDelegate& handler) {
    crashMessageSources.Update([&](auto& sources) { sources -= handler; });
}

void KuvoEvent::add_CrashReportDataEvent(const CrashReportDataDelegate& handler) {
    crashDataSources.Update([&](auto& sources) { sources += handler; });
}

void KuvoEvent::remove_CrashReportDataEvent(const CrashReportDataDelegate& handler) {
    crashDataSources.Update([&](auto& sources) { sources -= handler; });
}

std::string KuvoEvent::HandleCrashMessageNotify() const {
    return Ask(crashMessageSources.Get(), std::string());
}

Bytes KuvoEvent::HandleCrashDataNotify() const {
    return Ask(crashDataSources.Get(), Bytes(nullptr));
}

}
