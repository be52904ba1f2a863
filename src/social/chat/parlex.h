#pragma once

#include "platform/engine/scene/behaviour.h"
#include "social/chat/parlex_bridge.h"

namespace qx::ChatUI {

/// The chat SDK as scripts and views use it. An operation that fails logs a warning and returns. Callbacks and events
/// run on the main thread, inside RefreshEvent. A conversation's kind is "C2C" for two users, or "GROUP".
class REFLECT WRAPPED PATCHED Parlex {
public:
    struct REFLECT MessageItem {
        /// The conversation's receiver, and its kind.
        std::string Conversation;
        std::string Type;
        std::string Sender;
        ParlexBridge::Message Message;
        int64_t UnixTimeSeconds = 0;

        HIDDEN void SendTo(const ParlexBridge::MessageCallback& subscribers) const {
            subscribers.Raise(Conversation, Type, Sender, Message, UnixTimeSeconds);
        }
    };

    /// Also starts the stream of NewMessageEvent.
    static void InitSDK(const std::string& sdkAppId, const std::string& accountType);
    static void RemoveMessageListener();
    /// The callback fires once, at the next success of any login. A failure reports nothing.
    static void Login(const std::string& identifier, const std::string& userSig, const std::string& sdkAppId,
                      const ParlexBridge::DefaultCallback& successCallback);
    static void Logout();
    static void GetConversation(const std::string& receiver, const std::string& receiverType,
                                const ParlexBridge::ConversationCallback& callback);
    static void GetConversationList(const ParlexBridge::ConversationCallback& callback);
    static void DeleteMessage(const std::string& receiver, const std::string& receiverType, bool withConversation);
    static void SendMessage(const std::string& receiver, const std::string& receiverType, const std::string& message);
    /// The history comes newest first.
    static void GetMessage(const std::string& receiver, const std::string& receiverType, int count, int needLast,
                           const ParlexBridge::MessageCallback& callback);
    static void SetReadMessage(const std::string& receiver, const std::string& receiverType);
    /// These two give -1 when the call fails.
    static int GetUnReadMessageNum(const std::string& receiver, const std::string& receiverType);
    static int GetUnReadMessageTotalNum();
    static void JoinGroup(const std::string& group);
    static void AddBlackList(const std::string& identifier);
    static void DelBlackList(const std::string& identifier);
    static void IsInBlackList(const std::string& identifier, const ParlexBridge::DefaultCallback& succ,
                              const ParlexBridge::DefaultCallback& fail);

    /// Delivers what has arrived: the answers to requests, then new messages, then a login's success. A message that
    /// nobody listens for is dropped. A callback that fails is logged, and the rest are still delivered.
    static void RefreshEvent();

    // Any thread may call the rest.
    static void add_NewMessageEvent(const ParlexBridge::MessageCallback& handler);
    static void remove_NewMessageEvent(const ParlexBridge::MessageCallback& handler);
    /// Raising this event removes its subscribers.
    static void add_LoginSuccessEvent(const ParlexBridge::DefaultCallback& handler);
    static void remove_LoginSuccessEvent(const ParlexBridge::DefaultCallback& handler);

    static void OnNewMessage(const std::string& conversation, const std::string& type, const std::string& sender,
                             const ParlexBridge::Message& message, int64_t unixTime);
    static void OnLoginSuccess();
    /// Has the next RefreshEvent run the answer.
    HIDDEN static void Defer(Action<> answer);
};

/// Delivers the chat SDK's answers in every frame.
class REFLECT PATCHED ParlexEvent final : public Engine::Behaviour {
private:
    void Update() override;
};

}
