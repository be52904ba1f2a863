#include "foundation/logging/log.h"
#include "platform/runtime/collections/concurrent_queue.h"
#include "platform/runtime/threads/locked.h"
#include "social/chat/parlex.h"

namespace qx::ChatUI {

namespace {

/// What Java's threads share with the main thread.
struct Inbox {
    ConcurrentQueue<Action<>> deferredAnswers;
    ConcurrentQueue<Parlex::MessageItem> NewMessageCache;
    std::atomic<bool> LoginSuccessCache = false;
    Locked<ParlexBridge::MessageCallback> NewMessageEvent;
    Locked<ParlexBridge::DefaultCallback> LoginSuccessEvent;
};

Inbox& TheInbox() {
    static Inbox inbox;
    return inbox;
}

/// Takes one item at a time, so that the order holds when a callback refreshes again, and no more than are waiting
/// now, so that a callback which causes further answers cannot hold up the frame.
template <class Item, class Deliver>
void Drain(const ConcurrentQueue<Item>& queue, const Deliver& deliver) {
    for (int left = queue.Count(); left > 0; --left)
        if (const std::optional<Item> item = queue.TryDequeue())
            Log::Failures([&] { deliver(*item); });
}

}

void Parlex::RefreshEvent() {
    PATCHABLE_STATIC();
    Inbox& inbox = TheInbox();
    Drain(inbox.deferredAnswers, [](const Action<>& answer) { answer(); });
    Drain(inbox.NewMessageCache, [&](const MessageItem& item) { item.SendTo(inbox.NewMessageEvent.Get()); });
    // The subscribers go first: one that logs in again waits for the next success.
    if (inbox.LoginSuccessCache.exchange(false))
        Log::Failures([&] { inbox.LoginSuccessEvent.Exchange(nullptr).Raise(); });
}

void Parlex::add_NewMessageEvent(const ParlexBridge::MessageCallback& handler) {
    PATCHABLE_STATIC(handler);
    TheInbox().NewMessageEvent.Update([&](auto& subscribers) { subscribers += handler; });
}

void Parlex::remove_NewMessageEvent(const ParlexBridge::MessageCallback& handler) {
    PATCHABLE_STATIC(handler);
    TheInbox().NewMessageEvent.Update([&](auto& subscribers) { subscribers -= handler; });
}

void Parlex::add_LoginSuccessEvent(const ParlexBridge::DefaultCallback& handler) {
    PATCHABLE_STATIC(handler);
    TheInbox().LoginSuccessEvent.Update([&](auto& subscribers) { subscribers += handler; });
}

void Parlex::remove_LoginSuccessEvent(const ParlexBridge::DefaultCallback& handler) {
    PATCHABLE_STATIC(handler);
    TheInbox().LoginSuccessEvent.Update([&](auto& subscribers) { subscribers -= handler; });
}

void Parlex::OnNewMessage(const std::string& conversation, const std::string& type, const std::string& sender,
                          const ParlexBridge::Message& message, int64_t unixTime) {
    PATCHABLE_STATIC(conversation, type, sender, message, unixTime);
    TheInbox().NewMessageCache.Enqueue({conversation, type, sender, message, unixTime});
}

void Parlex::OnLoginSuccess() {
    PATCHABLE_STATIC();
    TheInbox().LoginSuccessCache = true;
}

void Parlex::Defer(Action<> answer) {
    TheInbox().deferredAnswers.Enqueue(std::move(answer));
}

void ParlexEvent::Update() {
    PATCHABLE();
    Parlex::RefreshEvent();
}

}
