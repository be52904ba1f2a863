/*
 * Fills the conversation list from two sources, the SDK's own list and the group of each open
 * channel. Both answer through the static OnConversationAdd, which raises the shared
 * ConversationAddEvent, and _OnConversationAdd drops repeats and adds an entry for the rest. The
 * answers arrive inside Parlex::RefreshEvent, which Update calls to keep them flowing.
 */
#include "social/chat/conversation.h"

#include "app/binding/lua_table_utils.h"
#include "foundation/helpers/scene_helpers.h"
#include "social/chat/conversation_element.h"
#include "social/chat/list_elements.h"
#include "social/chat/time_labels.h"
#include "social/script_calls.h"

namespace qx::ChatUI {

using namespace ScriptCalls;
using Vesper::LuaTable;

void Conversation::Awake() {
    PATCHABLE();
    // Subscribed for the object's whole life and not per enabling, so reports that come in while
    // the list is disabled still add entries.
    ConversationAddEvent += {this, &Conversation::_OnConversationAdd};
}

void Conversation::OnEnable() {
    PATCHABLE();
    Refresh();
}

void Conversation::Update() {
    PATCHABLE();
    Parlex::RefreshEvent();
}

void Conversation::OnDestroy() {
    PATCHABLE();
    // The event is static and outlives this object, so a handler left on it would be called for a
    // destroyed list.
    ConversationAddEvent -= {this, &Conversation::_OnConversationAdd};
}

void Conversation::Refresh() {
    PATCHABLE();
    // The set and the entries must be cleared together: a receiver left in the set would be
    // refused as a repeat, and its entry would not come back.
    conversationSet.clear();
    GameUtil::ClearChildren(content);
    // Reports already waiting go into the emptied list here. Their receivers are then in
    // conversationSet, so the requests below add no second entry for them.
    Parlex::RefreshEvent();
    Parlex::GetConversationList(&OnConversationAdd);
    if (const Ref<LuaTable> channels = GetChannels()) {
        channels->ForEach<Value, std::string>([](const Value&, const std::string& group) {
            // A channel's group may also be in the SDK's list; whichever report comes first makes
            // the entry.
            if (!group.empty())
                Parlex::GetConversation(group, "Group", &OnConversationAdd);
        });
    }
}

void Conversation::OnConversationAdd(const std::string& receiver, const std::string& receiveType,
                                     const ParlexBridge::Message& lastMessage, int unreadCount,
                                     int64_t unixTimeSeconds) {
    PATCHABLE_STATIC(receiver, receiveType, lastMessage, unreadCount, unixTimeSeconds);
    ConversationAddEvent.Raise(receiver, receiveType, lastMessage, unreadCount, unixTimeSeconds);
}

void Conversation::_OnConversationAdd(const std::string& receiver, const std::string& receiverType,
                                      const ParlexBridge::Message& lastMessage, int unreadCount,
                                      int64_t unixTimeSeconds) {
    PATCHABLE(receiver, receiverType, lastMessage, unreadCount, unixTimeSeconds);
    // The receiver is recorded before the time is checked. If its first report has time 0, a later
    // one with a valid time adds nothing either, until Refresh clears the set.
    const bool isNew = !receiver.empty() && conversationSet.insert(receiver).second;
    if (!isNew || unixTimeSeconds <= 0)
        return;
    const std::string lastTime = ClockLabel(DateTime::FromUnixSeconds(unixTimeSeconds));
    AddConversation(receiver, receiverType, lastMessage.text, lastMessage.sender, unreadCount, lastTime);
}

void Conversation::AddConversation(const std::string& receiver, const std::string& receiverType,
                                   const std::string& lastMessage, const std::string& sender, int unreadCount,
                                   const std::string& lastTime) {
    PATCHABLE(receiver, receiverType, lastMessage, sender, unreadCount, lastTime);
    const Ref<Engine::SceneObject> entry = AppendElement(content, elementPrefab);
    if (!entry)
        return;
    entry->GetComponent<ConversationElement>()->Init(receiver, receiverType, lastMessage, sender, unreadCount,
                                                     lastTime);
    const Ref<LuaTable> info = GetConversationInfo(receiver);
    // A missing "order" is an empty optional, which is not equal to 1, so the entry stays last. Of
    // several entries with order 1, the one added latest stands first.
    if (info && info->Get<std::optional<int>>("order") == 1)
        entry->transform()->SetAsFirstSibling();
}

Ref<LuaTable> Conversation::GetChannels() {
    PATCHABLE();
    return TryCast<LuaTable>(CallModel(infoModel, "getOpenChannel"));
}

std::optional<std::string> Conversation::GetChannelType(const std::string& receiver) {
    PATCHABLE(receiver);
    return TextOrNone(CallModel(infoModel, "getChannelByGroupId", {receiver}));
}

// Goes in two steps: the model turns the group identifier into a channel type, and that type is
// the key into the table data.ChatChannel.
Ref<LuaTable> Conversation::GetConversationInfo(const std::string& receiver) {
    PATCHABLE(receiver);
    const std::optional<std::string> channelType = GetChannelType(receiver);
    if (!channelType)
        return nullptr;
    const Ref<LuaTable> channels = LuaTableUtils::GetVesperTable("data.ChatChannel");
    return channels ? TryCast<LuaTable>(channels->Get(*channelType)) : nullptr;
}

}
