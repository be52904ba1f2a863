/*
 * Checks and requests permissions through a Java class and passes the answers to subscribers. A
 * request goes from AuthorizationManager through the bridge to Java, along with a proxy for the
 * callback. The answer is posted to the main thread, where OnCallBack raises the receivers
 * registered at that moment.
 */
#include "foundation/permissions/authorization_manager.h"

#include "platform/android/java.h"
#include "platform/runtime/threads/locked.h"
#include "platform/runtime/threads/threads.h"

namespace qx {

namespace {

using Android::JavaObject;
using Callback = AuthorizationManagerBridge::Callback;

// One list serves all requests, and an answer carries only its status, not the request or type it
// belongs to.
Locked<Callback> receivers;

Ref<JavaObject> AuthorizationTools() {
    return Android::Java::FindClass("com.quarrix.luaext.AuthorizationTools");
}

Ref<JavaObject> CallbackProxy(const Callback& authorizationCallback) {
    return New<JavaObject>("com.quarrix.luaext.AuthorizationTools$AuthorizationRequestCallback")
        ->Define("AuthorizationRequestCallback", 1, [authorizationCallback](JavaObject::Arguments arguments) {
            // The status is read before posting, so the posted work does not depend on Java's
            // arguments. The callback is captured by value, because it runs after this call has
            // returned.
            MainThread::Post([=, status = arguments[0].As<int>()] { authorizationCallback.Raise(status); });
            return Value();
        });
}

}

int AuthorizationManagerBridge::CheckAuthorization(int privacyType) {
    return AuthorizationTools()->Call("CheckAuthorization", {privacyType}).As<int>();
}

void AuthorizationManagerBridge::RequestAuthorization(int privacyType, const Callback& callback) {
    AuthorizationTools()->Call("RequestAuthorization", {privacyType, CallbackProxy(callback)});
}

void AuthorizationManagerBridge::GuideSettingAuthorization(int privacyType) {
    AuthorizationTools()->Call("GuideSettingAuthorization", {privacyType});
}

int AuthorizationManager::GetAuthorizationStatus(int type) {
    return AuthorizationManagerBridge::CheckAuthorization(type);
}

void AuthorizationManager::RequestAuthorization(int type, const Callback& callback) {
    // Stored before Java is asked, so that even a quick answer finds its receiver.
    receivers = callback;
    AuthorizationManagerBridge::RequestAuthorization(type, &OnCallBack);
}

void AuthorizationManager::GuideSettingAuthorization(int type) {
    AuthorizationManagerBridge::GuideSettingAuthorization(type);
}

void AuthorizationManager::add_AuthorizationRequestEvent(const Callback& receiver) {
    // Changed in one step; a separate read and write could lose a receiver added by another thread
    // in between.
    receivers.Update([&](Callback& all) { all += receiver; });
}

void AuthorizationManager::remove_AuthorizationRequestEvent(const Callback& receiver) {
    receivers.Update([&](Callback& all) { all -= receiver; });
}

void AuthorizationManager::OnCallBack(int i) {
    receivers.Get().Raise(i);
}

}
