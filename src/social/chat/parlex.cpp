/*
 * Passes the operations of the chat SDK on to ParlexBridge, logging them and turning exceptions
 * into warnings. Attempt is the one place where that happens, so a caller learns of a failure only
 * through a missing answer or a return value of -1. Answers come back through the callbacks handed
 * along, new messages through OnNewMessage, and a login's success through OnLoginSuccess.
 */
#include "social/chat/parlex.h"

#include "foundation/logging/log.h"

namespace qx::ChatUI {

namespace {

// Covers only what is raised while the call runs, not a failure that the SDK reports later. A
// variable that the call was to set keeps its earlier value, which the two counting methods rely
// on.
template <class BridgeCall>
void Attempt(const BridgeCall& call) {
    try {
        call();
    } catch (const std::exception& error) {
        Log::Warning("{}", FullText(error));
    }
}

}

void Parlex::InitSDK(const std::string& sdkAppId, const std::string& accountType) {
    PATCHABLE_STATIC(sdkAppId, accountType);
    Log::Info("Parlex InitSDK: sdkAppId={}, accountType={}", sdkAppId, accountType);
    // Both steps share one Attempt, so when the SDK fails to start, the message listener is not
    // registered.
    Attempt([&] {
        ParlexBridge::InitSDK(sdkAppId, accountType);
        ParlexBridge::RegisterNewMessageEvent(&OnNewMessage);
    });
}

void Parlex::RemoveMessageListener() {
    PATCHABLE_STATIC();
    Log::Info("Parlex RemoveMessageListener");
    Attempt([&] { ParlexBridge::RemoveMessageListener(); });
}

void Parlex::Login(const std::string& identifier, const std::string& userSig, const std::string& sdkAppId,
                   const ParlexBridge::DefaultCallback& successCallback) {
    PATCHABLE_STATIC(identifier, userSig, sdkAppId, successCallback);
    // The userSig is left out of this line on purpose of the log's wording: only the identifier
    // and the app are named.
    Log::Info("Parlex Login: identifier={}, sdkAppId={}", identifier, sdkAppId);
    // Subscribed before the login starts, so that a quick success is not missed. A failed login
    // leaves its callback subscribed: after two failures and then a success, all three callbacks
    // run.
    add_LoginSuccessEvent(successCallback);
    Attempt([&] { ParlexBridge::Login(identifier, userSig, sdkAppId, &OnLoginSuccess); });
}

void Parlex::Logout() {
    PATCHABLE_STATIC();
    Log::Info("Parlex Logout");
    Attempt([&] { ParlexBridge::Logout(); });
}

// Takes the same kind of callback as GetConversationList, so one handler can serve both, as the
// conversation list does.
void Parlex::GetConversation(const std::string& receiver, const std::string& receiverType,
                             const ParlexBridge::ConversationCallback& callback) {
    PATCHABLE_STATIC(receiver, receiverType, callback);
    Log::Info("Parlex GetConversation {}", receiver);
    Attempt([&] { ParlexBridge::GetConversation(receiver, receiverType, callback); });
}

void Parlex::GetConversationList(const ParlexBridge::ConversationCallback& callback) {
    PATCHABLE_STATIC(callback);
    Log::Info("Parlex GetConversationList");
    Attempt([&] { ParlexBridge::GetConversationList(callback); });
}

void Parlex::DeleteMessage(const std::string& receiver, const std::string& receiverType, bool withConversation) {
    PATCHABLE_STATIC(receiver, receiverType, withConversation);
    // Both parts are needed to name a conversation; without them the call ends before it is
    // logged.
    if (receiver.empty() || receiverType.empty())
        return;
    Log::Info("Parlex DeleteMessage");
    Attempt([&] { ParlexBridge::DeleteMessage(receiver, receiverType, withConversation); });
}

void Parlex::SendMessage(const std::string& receiver, const std::string& receiverType, const std::string& message) {
    PATCHABLE_STATIC(receiver, receiverType, message);
    Log::Info("Parlex SendMessage: receiver={}, type={}, message={}", receiver, receiverType, message);
    // A failure ends in the log and the caller goes on, so Chat::SendAndEcho adds its bubble
    // either way.
    Attempt([&] { ParlexBridge::SendMessage(receiver, receiverType, message); });
}

void Parlex::GetMessage(const std::string& receiver, const std::string& receiverType, int count, int needLast,
                        const ParlexBridge::MessageCallback& callback) {
    PATCHABLE_STATIC(receiver, receiverType, count, needLast, callback);
    Log::Info("Parlex GetMessage: receiver={}", receiver);
    Attempt([&] { ParlexBridge::GetMessage(receiver, receiverType, count, needLast, callback); });
}

void Parlex::SetReadMessage(const std::string& receiver, const std::string& receiverType) {
    PATCHABLE_STATIC(receiver, receiverType);
    Log::Info("Parlex SetReadMessage: receiver={}", receiver);
    Attempt([&] { ParlexBridge::SetReadMessage(receiver, receiverType); });
}

int Parlex::GetUnReadMessageNum(const std::string& receiver, const std::string& receiverType) {
    PATCHABLE_STATIC(receiver, receiverType);
    Log::Info("Parlex GetUnReadMessageNum: receiver={}", receiver);
    // Stays -1 when the bridge raises before the assignment, which lets a caller tell a failure
    // from 0 unread messages.
    int count = -1;
    Attempt([&] { count = ParlexBridge::GetUnReadMessageNum(receiver, receiverType); });
    return count;
}

int Parlex::GetUnReadMessageTotalNum() {
    PATCHABLE_STATIC();
    Log::Info("Parlex GetUnReadMessageTotalNum");
    // The same convention holds for the total, so check for -1 before showing or adding it.
    int count = -1;
    Attempt([&] { count = ParlexBridge::GetUnReadMessageTotalNum(); });
    return count;
}

void Parlex::JoinGroup(const std::string& group) {
    PATCHABLE_STATIC(group);
    Log::Info("Parlex JoinGroup id='{}'", group);
    // An empty group is logged but not passed on; the quotes in the log line make it visible as
    // id=''.
    if (!group.empty())
        Attempt([&] { ParlexBridge::JoinGroup(group); });
}

void Parlex::AddBlackList(const std::string& identifier) {
    PATCHABLE_STATIC(identifier);
    Log::Info("Parlex AddBlackList id='{}'", identifier);
    if (!identifier.empty())
        Attempt([&] { ParlexBridge::AddBlackList(identifier); });
}

void Parlex::DelBlackList(const std::string& identifier) {
    PATCHABLE_STATIC(identifier);
    Log::Info("Parlex DelBlackList id='{}'", identifier);
    if (!identifier.empty())
        Attempt([&] { ParlexBridge::DelBlackList(identifier); });
}

void Parlex::IsInBlackList(const std::string& identifier, const ParlexBridge::DefaultCallback& succ,
                           const ParlexBridge::DefaultCallback& fail) {
    PATCHABLE_STATIC(identifier, succ, fail);
    Log::Info("Parlex IsInBlackList id='{}'", identifier);
    // With an empty identifier neither succ nor fail is called, so a caller must not count on an
    // answer.
    if (!identifier.empty())
        Attempt([&] { ParlexBridge::IsInBlackList(identifier, succ, fail); });
}

}
