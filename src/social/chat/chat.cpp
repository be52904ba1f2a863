/*
 * Feeds a chat window with messages. Fetched messages arrive in MessageAddCallback, which only
 * queues them; Update drains the queue through RefreshEvent, which raises MessageAddEvent, and
 * OnMessageAdd shows them. New messages skip the queue and reach OnNewMessage through the event of
 * Parlex. Call Init before Refresh, which uses the stored receiver.
 */
#include "social/chat/chat.h"

#include "foundation/helpers/scene_helpers.h"
#include "foundation/logging/log.h"
#include "social/script_calls.h"

#include <chrono>

namespace qx::ChatUI {

using namespace ScriptCalls;

void Chat::Awake() {
    PATCHABLE();
    profileCache = ProfileCache::GetInstance();
    InitBlackList();
    // A script may have destroyed the window meanwhile, and nothing would unsubscribe it.
    if (IsDestroyed())
        return;
    MessageAddEvent += {this, &Chat::OnMessageAdd};
    Parlex::add_NewMessageEvent({this, &Chat::OnNewMessage});
}

void Chat::Update() {
    PATCHABLE();
    RefreshEvent();
    Parlex::RefreshEvent();
}

void Chat::OnDestroy() {
    PATCHABLE();
    // Must name the same object and methods as Awake, or the events would keep calling a destroyed
    // window.
    MessageAddEvent -= {this, &Chat::OnMessageAdd};
    Parlex::remove_NewMessageEvent({this, &Chat::OnNewMessage});
}

void Chat::Init(const std::string& receiver, const std::string& receiverType) {
    PATCHABLE(receiver, receiverType);
    this->receiver = receiver;
    this->receiverType = receiverType;
}

void Chat::Refresh(int messageCount) {
    PATCHABLE(messageCount);
    GameUtil::ClearChildren(Content);
    RefreshEvent();
    Parlex::RefreshEvent();
    // The last argument receives the fetched messages. They stay queued until a later
    // RefreshEvent.
    Parlex::GetMessage(receiver, receiverType, messageCount, 0, &MessageAddCallback);
    Parlex::SetReadMessage(receiver, receiverType);
}

void Chat::SetIsListenEvent(bool state) {
    PATCHABLE(state);
    // While false, both handlers drop what arrives instead of keeping it for later, though
    // MessageAddCallback still counts it as unread.
    isListenEvent = state;
}

void Chat::MessageAddCallback(const std::string& receiver, const std::string& type, const std::string& sender,
                              const ParlexBridge::Message& message, int64_t unixTimeSeconds) {
    PATCHABLE_STATIC(receiver, type, sender, message, unixTimeSeconds);
    MessageAddCache.push_back({receiver, type, sender, message, unixTimeSeconds});
    CallModel(infoModel, "increaseUnreadCount", {receiver});
}

void Chat::RefreshEvent() {
    PATCHABLE_STATIC();
    // Taking the whole queue first lets a handler cause new messages to be queued without changing
    // the vector under the loop. Those wait for the next drain.
    const std::vector<Parlex::MessageItem> batch = std::exchange(MessageAddCache, {});
    for (size_t i = 0; i < batch.size(); ++i) {
        // The batch runs from newest to oldest, so the next entry is the message before this one.
        // With the times 900, 500 and 100, the first is sent with messageAddTimestamp at 500 and
        // the second with 100. The last gets 0 if it is older than the interval, else its own 100,
        // which is no gap. The field is set before the send because OnMessageAdd reads it.
        const int64_t time = batch[i].UnixTimeSeconds;
        if (i + 1 < batch.size())
            messageAddTimestamp = batch[i + 1].UnixTimeSeconds;
        else // The oldest has nothing before it, and gets a time line unless it is recent.
            messageAddTimestamp = GetCurrentUnixTimeSeconds() - time > SeparateTimeInterval ? 0 : time;
        Log::Failures([&] { batch[i].SendTo(MessageAddEvent.Handlers()); });
    }
}

void Chat::OnMessageAdd(const std::string& conversation, const std::string& type, const std::string& sender,
                        const ParlexBridge::Message& message, int64_t unixTimeSeconds) {
    PATCHABLE(conversation, type, sender, message, unixTimeSeconds);
    if (DisableChat(sender) || !isListenEvent)
        return;
    Show(sender, message, unixTimeSeconds, true);
    // The time line follows the message here, the reverse of OnNewMessage, because the batch goes
    // back in time.
    AddSeparateElement(unixTimeSeconds, messageAddTimestamp, true);
    ForceRefreshUI();
}

void Chat::OnNewMessage(const std::string& conversation, const std::string& type, const std::string& sender,
                        const ParlexBridge::Message& message, int64_t unixTimeSeconds) {
    PATCHABLE(conversation, type, sender, message, unixTimeSeconds);
    // Messages of other conversations arrive here too, so both the receiver and its type must
    // match those from Init.
    if (DisableChat(sender) || !isListenEvent || conversation != receiver || type != receiverType)
        return;
    SeparateFromPrevious(unixTimeSeconds);
    Show(sender, message, unixTimeSeconds, false);
    ForceRefreshUI();
    // The message is already on screen, so the conversation is marked as read at once.
    Parlex::SetReadMessage(receiver, receiverType);
}

int64_t Chat::GetCurrentUnixTimeSeconds() {
    PATCHABLE_STATIC();
    // Rounds down to whole seconds, so 12.9 gives 12, the unit of the message times it is compared
    // with.
    return std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now()).time_since_epoch().count();
}

std::optional<std::string> Chat::GetIdentifier() {
    PATCHABLE();
    return TextOrNone(CallModel(infoModel, "getIdentifier"));
}

void Chat::InitBlackList() {
    PATCHABLE();
    // The present setting is the fallback for when the model gives no flag.
    enableBlackList = FlagOr(CallModel(contactsModel, "EnableBlackList"), enableBlackList);
}

bool Chat::DisableChat(const std::string& sender) {
    PATCHABLE(sender);
    // With the black list off, the model is not asked at all. Without a flag from it, the sender
    // counts as allowed.
    return enableBlackList && FlagOr(CallModel(contactsModel, "IsInBlackList", {sender}), false);
}

}
