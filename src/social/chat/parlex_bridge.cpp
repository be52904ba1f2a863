#include "social/chat/parlex_bridge.h"

#include "platform/android/java.h"
#include "social/chat/parlex.h"

namespace qx::ChatUI {

using Android::JavaObject;

namespace {

/// Found at each call, so that a class registered in place of another is the one called.
Ref<JavaObject> ParlexClass() {
    return Android::Java::FindClass("com.quarrix.sdk.Parlex");
}

/// Runs on a Java thread.
template <class Callback, class... Args>
Value Deliver(const Callback& callback, bool isThreadSafe, const Args&... args) {
    if (isThreadSafe)
        callback(args...);
    else if (callback)
        Parlex::Defer([=] { callback(args...); });
    return nullptr;
}

ParlexBridge::Message ReadMessage(const JavaObject& fields) {
    ParlexBridge::Message message;
    message.text = fields.GetField("text").AsString();
    message.isSystem = fields.GetField("isSystem").As<bool>();
    return message;
}

Ref<JavaObject> MessageCallbackProxy(const ParlexBridge::MessageCallback& messageCallback) {
    const auto onMessage = [messageCallback](JavaObject::Arguments args) {
        const JavaObject& fields = *TryCast<JavaObject>(args[3]);
        ParlexBridge::Message message = ReadMessage(fields);
        if (message.isSystem)
            message.user = fields.GetField("user").AsString();
        return Deliver(messageCallback, messageCallback == &Parlex::OnNewMessage, args[0].AsString(),
                       args[1].AsString(), args[2].AsString(), message, args[4].As<int64_t>());
    };
    return New<JavaObject>("com.quarrix.sdk.Parlex$MessageCallback")->Define("callback", 5, onMessage);
}

Ref<JavaObject> ConversationCallbackProxy(const ParlexBridge::ConversationCallback& conversationCallback) {
    const auto onConversation = [conversationCallback](JavaObject::Arguments args) {
        const JavaObject& fields = *TryCast<JavaObject>(args[2]);
        ParlexBridge::Message lastMessage = ReadMessage(fields);
        lastMessage.sender = fields.GetField("sender").AsString();
        return Deliver(conversationCallback, false, args[0].AsString(), args[1].AsString(), lastMessage,
                       args[3].As<int>(), args[4].As<int64_t>());
    };
    return New<JavaObject>("com.quarrix.sdk.Parlex$ConversationCallback")->Define("callback", 5, onConversation);
}

Ref<JavaObject> PeltoCallBackProxy(const ParlexBridge::DefaultCallback& successCallback) {
    const auto onSuccess = [successCallback](JavaObject::Arguments) {
        return Deliver(successCallback, successCallback == &Parlex::OnLoginSuccess);
    };
    return New<JavaObject>("com.ombrel.parlex.PeltoCallBack")
        ->Define("onSuccess", 0, onSuccess)
        ->Define("onError", 2, [](JavaObject::Arguments) { return Value(); });
}

}

void ParlexBridge::InitSDK(const std::string& sdkAppId, const std::string& accountType) {
    PATCHABLE_STATIC(sdkAppId, accountType);
    ParlexClass()->Call("InitSDK", {sdkAppId, accountType});
}

void ParlexBridge::RegisterNewMessageEvent(const MessageCallback& callback) {
    PATCHABLE_STATIC(callback);
    ParlexClass()->Call("RegisterNewMessageEvent", {MessageCallbackProxy(callback)});
}

void ParlexBridge::RemoveMessageListener() {
    PATCHABLE_STATIC();
    ParlexClass()->Call("RemoveMessageListener");
}

void ParlexBridge::Login(const std::string& identifier, const std::string& userSig, const std::string& sdkAppId,
                         const DefaultCallback& successCallback) {
    PATCHABLE_STATIC(identifier, userSig, sdkAppId, successCallback);
    ParlexClass()->Call("Login", {identifier, userSig, PeltoCallBackProxy(successCallback)});
}

void ParlexBridge::Logout() {
    PATCHABLE_STATIC();
    ParlexClass()->Call("Logout");
}

void ParlexBridge::GetConversation(const std::string& receiver, const std::string& receiverType,
                                   const ConversationCallback& callback) {
    PATCHABLE_STATIC(receiver, receiverType, callback);
    ParlexClass()->Call("GetConversation", {receiver, receiverType, ConversationCallbackProxy(callback)});
}

void ParlexBridge::GetConversationList(const ConversationCallback& callback) {
    PATCHABLE_STATIC(callback);
    ParlexClass()->Call("GetConversationList", {ConversationCallbackProxy(callback)});
}

void ParlexBridge::DeleteMessage(const std::string& receiver, const std::string& receiverType, bool withConversation) {
    PATCHABLE_STATIC(receiver, receiverType, withConversation);
    ParlexClass()->Call("DeleteMessage", {receiver, receiverType, withConversation});
}

void ParlexBridge::SendMessage(const std::string& receiver, const std::string& receiverType,
                               const std::string& message) {
    PATCHABLE_STATIC(receiver, receiverType, message);
    ParlexClass()->Call("SendMessage", {receiver, receiverType, message});
}

void ParlexBridge::GetMessage(const std::string& receiver, const std::string& receiverType, int count, int needLast,
                              const MessageCallback& callback) {
    PATCHABLE_STATIC(receiver, receiverType, count, needLast, callback);
    ParlexClass()->Call("GetMessage", {receiver, receiverType, count, needLast, MessageCallbackProxy(callback)});
}

void ParlexBridge::SetReadMessage(const std::string& receiver, const std::string& receiverType) {
    PATCHABLE_STATIC(receiver, receiverType);
    ParlexClass()->Call("SetReadMessage", {receiver, receiverType});
}

int ParlexBridge::GetUnReadMessageNum(const std::string& receiver, const std::string& receiverType) {
    PATCHABLE_STATIC(receiver, receiverType);
    return ParlexClass()->Call("GetUnReadMessageNum", {receiver, receiverType}).As<int>();
}

int ParlexBridge::GetUnReadMessageTotalNum() {
    PATCHABLE_STATIC();
    return ParlexClass()->Call("GetUnReadMessageTotalNum").As<int>();
}

void ParlexBridge::JoinGroup(const std::string& group) {
    PATCHABLE_STATIC(group);
    ParlexClass()->Call("JoinGroup", {group});
}

void ParlexBridge::AddBlackList(const std::string& identifier) {
    PATCHABLE_STATIC(identifier);
    ParlexClass()->Call("AddBlackList", {identifier});
}

void ParlexBridge::DelBlackList(const std::string& identifier) {
    PATCHABLE_STATIC(identifier);
    ParlexClass()->Call("DelBlackList", {identifier});
}

void ParlexBridge::IsInBlackList(const std::string& identifier, const DefaultCallback& succ,
                                 const DefaultCallback& fail) {
    PATCHABLE_STATIC(identifier, succ, fail);
    ParlexClass()->Call("IsInBlackList", {identifier, PeltoCallBackProxy(succ), PeltoCallBackProxy(fail)});
}

}
