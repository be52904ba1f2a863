/*
 * Keeps an event's listeners and calls them on the main thread. Raise first sends the persistent
 * calls, then goes through a copy of the listener list that Add and Remove edit.
 */
#include "platform/engine/canvas/listener_event.h"

#include "platform/runtime/console.h"
#include "platform/runtime/threads/threads.h"

namespace qx::Engine::UI {

namespace {

// Errors are caught at every level, so listeners that raise their own event would multiply long before the stack ends.
constexpr int maxNesting = 8;

}

void ListenerEventBase::RemoveAllListeners() {
    MainThread::Require("An event");
    // The old list dies with the temporary, after `listeners` is already empty.
    std::vector<Ref<DelegateObject>>().swap(listeners);
}

void ListenerEventBase::Add(Object* listener) {
    MainThread::Require("An event");
    if (listener)
        listeners.push_back(Ref<DelegateObject>::Unchecked(listener));
}

void ListenerEventBase::Remove(Object* listener) {
    MainThread::Require("An event");
    const Value removed = Ref<Object>(listener);
    std::erase_if(listeners, [&](const Ref<DelegateObject>& entry) { return entry->Equals(removed); });
}

void ListenerEventBase::Raise(std::optional<Value> argument) {
    MainThread::Require("An event");
    // With a limit of 8, eight raises can be open inside each other and the ninth throws.
    if (nesting == maxNesting)
        throw InvalidOperationException("The listeners of an event keep raising it.");
    // A listener may drop the last outside reference to this event, and `nesting` is still written
    // at the end.
    const Ref<ListenerEventBase> keptAlive = this;
    const std::vector<Ref<DelegateObject>> called = listeners;
    const RecursionGuard guard;
    ++nesting;
    Guarded("a persistent call", [&] {
        for (const Ref<PersistentCall>& call : persistentCalls)
            if (call && call->target && !call->target->IsTemplate())
                Ref(call->target)->SendMessage(std::string(call->methodName), argument.value_or(nullptr));
    });
    for (const Ref<DelegateObject>& listener : called) {
        // A fresh copy for each listener keeps one from changing what the next receives. Without
        // an argument the span has length 0.
        Value copy = argument.value_or(nullptr);
        Guarded("a listener", [&] { listener->Call(std::span(&copy, argument.has_value())); });
    }
    --nesting;
}

}
