#pragma once

#include "app/binding/lua_table.h"
#include "social/chat/parlex.h"

#include <set>

namespace qx::ChatUI {

/// The list of the chat SDK's conversations and the player's open channels, rebuilt whenever it is enabled. Entries
/// stand in the order of their reports, except that a channel whose "order" is 1 goes to the top.
class REFLECT PATCHED Conversation final : public Engine::Behaviour {
public:
    /// The parent of the entries.
    Ref<Engine::SceneObject> content;

    /// The SDK's reports, for every list.
    static inline Event<void(std::string, std::string, ParlexBridge::Message, int, int64_t)> ConversationAddEvent;

    void Refresh();
    /// Raises ConversationAddEvent.
    static void OnConversationAdd(const std::string& receiver, const std::string& receiveType,
                                  const ParlexBridge::Message& lastMessage, int unreadCount, int64_t unixTimeSeconds);
    /// Only a receiver's first report counts, and one without a time gets no entry.
    void _OnConversationAdd(const std::string& receiver, const std::string& receiverType,
                            const ParlexBridge::Message& lastMessage, int unreadCount, int64_t unixTimeSeconds);
    void AddConversation(const std::string& receiver, const std::string& receiverType, const std::string& lastMessage,
                         const std::string& sender, int unreadCount, const std::string& lastTime);

    /// The group identifier of each open channel, or none.
    Ref<Vesper::LuaTable> GetChannels();
    /// These two give none for a receiver that is no channel.
    std::optional<std::string> GetChannelType(const std::string& receiver);
    Ref<Vesper::LuaTable> GetConversationInfo(const std::string& receiver);

private:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

    SERIALIZED std::string elementPrefab = "Assets/QuarrixRes/Game/UI/Scene/Social/ConversationElement.prefab";
    std::set<std::string> conversationSet;
};

}
