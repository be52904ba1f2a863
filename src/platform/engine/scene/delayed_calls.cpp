/*
 * Keeps the calls that behaviours have asked to run later and runs them once their scaled time has
 * come. Invoke looks up a method by name and hands it to InvokeLater, which queues it; cancelling
 * only marks an entry, and RunDue removes marked entries after its loop. The queue has no lock and
 * is shared by all behaviours, so its use is tied to the main thread.
 */
#include "platform/engine/frame/clock.h"
#include "platform/engine/frame/time.h"
#include "platform/engine/scene/behaviour.h"
#include "platform/engine/scene/behaviour_lists.h"
#include "platform/runtime/threads/threads.h"

#include <fmt/format.h>

namespace qx::Engine {

namespace {

struct DelayedCall {
    Ref<Behaviour> owner;
    std::function<void()> work;
    std::string label;
    double dueTime;
    float interval;
    bool isOver = false;
};

std::vector<std::shared_ptr<DelayedCall>> calls;

// An empty label matches every pending call of the owner. The predicate keeps only a view of the
// label, so it must not outlive the text.
auto PendingCallOf(const Behaviour* owner, std::string_view label) {
    MainThread::Require("A delayed call");
    return [=](const std::shared_ptr<DelayedCall>& call) {
        return !call->isOver && call->owner == owner && (label.empty() || call->label == label);
    };
}

}

void Behaviour::Invoke(std::string methodName, float delay, float interval) {
    const std::vector<const Method*> methods = GetType()->AllMethods(Type::Access::Any);
    // The method is looked up now, so a wrong name raises here and not when the call is due.
    // Overloads with parameters are passed over.
    const auto found = std::ranges::find_if(
        methods, [&](const Method* method) { return method->Name() == methodName && method->Parameters().empty(); });
    if (found == methods.end())
        throw ArgumentException(fmt::format("{} has no method {}().", GetType()->FullName(), methodName));
    InvokeLater([self = Value(this), method = *found]() mutable { method->Invoke(self, {}); }, delay,
                std::move(methodName), interval);
}

void Behaviour::InvokeLater(std::function<void()> work, float delay, std::string label, float interval) {
    MainThread::Require("A delayed call");
    if (!IsBeingDestroyed())
        calls.push_back(std::make_shared<DelayedCall>(
            DelayedCall{this, std::move(work), std::move(label), Time::ExactTime() + delay, interval}));
}

void Behaviour::CancelInvoke(std::string_view methodName) {
    const auto isMeant = PendingCallOf(this, methodName);
    for (const std::shared_ptr<DelayedCall>& call : calls)
        call->isOver |= isMeant(call);
}

bool Behaviour::IsInvoking(std::string_view methodName) const {
    return std::ranges::any_of(calls, PendingCallOf(this, methodName));
}

void DelayedCalls::RunDue() {
    // The count is taken beforehand, so a call queued by running work waits for the next pass,
    // even with no delay. Indices stay valid when that push moves the vector.
    for (size_t i = 0, count = calls.size(); i < count; ++i) {
        // NOLINTNEXTLINE(performance-unnecessary-copy-initialization): the work may cancel it while it runs
        const std::shared_ptr<DelayedCall> call = calls[i];
        if (call->isOver || IsBefore(Time::ExactTime(), call->dueTime))
            continue;
        // Counted from the due time, not from now: a call due at 12 with interval 0.5 that runs at
        // 12.1 is next due at 12.5.
        call->dueTime += call->interval;
        // Settled before the work runs, so that a CancelInvoke from within it is not overwritten.
        // An interval of zero or less means a single run.
        call->isOver = !(call->interval > 0);
        try {
            call->work();
        } catch (const std::exception& error) {
            call->owner->Report(error);
        }
    }
    std::erase_if(calls, [](const std::shared_ptr<DelayedCall>& call) { return call->isOver; });
}

}
