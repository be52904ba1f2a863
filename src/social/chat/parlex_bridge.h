#pragma once

#include "platform/runtime/patch.h"
#include "platform/runtime/runtime.h"

namespace qx::ChatUI {

/// The calls into the Java class that wraps the publisher's chat SDK; each raises when that is missing or fails.
/// Java answers on threads of its own, so callbacks wait for Parlex::RefreshEvent. Only the two that Parlex itself
/// registers run at once.
class REFLECT PATCHED ParlexBridge {
public:
    struct REFLECT Message {
        /// For a system message, the end of its translation key.
        std::string text;
        /// Only in the last message of a conversation.
        std::string sender;
        bool isSystem = false;
        /// Whom a system message of the stream is about.
        std::string user;
    };

    using MessageCallback = Delegate<void(std::string receiver, std::string type, std::string sender, Message message,
                                          int64_t unixTimeSeconds)>;
    using ConversationCallback = Delegate<void(std::string receiver, std::string type, Message lastMessage,
                                               int unreadCount, int64_t unixTimeSeconds)>;
    using DefaultCallback = Delegate<void()>;

    static void InitSDK(const std::string& sdkAppId, const std::string& accountType);
    static void RegisterNewMessageEvent(const MessageCallback& callback);
    static void RemoveMessageListener();
    /// The Java side knows the application already, and is not given `sdkAppId` again.
    static void Login(const std::string& identifier, const std::string& userSig, const std::string& sdkAppId,
                      const DefaultCallback& successCallback);
    static void Logout();
    static void GetConversation(const std::string& receiver, const std::string& receiverType,
                                const ConversationCallback& callback);
    static void GetConversationList(const ConversationCallback& callback);
    static void DeleteMessage(const std::string& receiver, const std::string& receiverType, bool withConversation);
    static void SendMessage(const std::string& receiver, const std::string& receiverType, const std::string& message);
    static void GetMessage(const std::string& receiver, const std::string& receiverType, int count, int needLast,
                           const MessageCallback& callback);
    static void SetReadMessage(const std::string& receiver, const std::string& receiverType);
    static int GetUnReadMessageNum(const std::string& receiver, const std::string& receiverType);
    static int GetUnReadMessageTotalNum();
    static void JoinGroup(const std::string& group);
    static void AddBlackList(const std::string& identifier);
    static void DelBlackList(const std::string& identifier);
    static void IsInBlackList(const std::string& identifier, const DefaultCallback& succ, const DefaultCallback& fail);
};

}
