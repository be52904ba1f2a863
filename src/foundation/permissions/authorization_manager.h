#pragma once

#include "platform/runtime/runtime.h"

namespace qx {

/// Forwards to the studio's Java class. A failure of the Java call reaches the caller.
class REFLECT AuthorizationManagerBridge {
public:
    using Callback = Action<int>;

    static int CheckAuthorization(int privacyType);
    /// The callback runs on the main thread, whichever thread Java answers on.
    static void RequestAuthorization(int privacyType, const Callback& callback);
    static void GuideSettingAuthorization(int privacyType);
};

/// Asks the operating system whether the game may use a protected facility.
class REFLECT WRAPPED AuthorizationManager {
public:
    enum class AuthorizationType { LocationServices = 1, Photos, Microphone, Camera, MotionAndFitness };
    enum class AuthorizationStatus {
        AuthorizationStatusNotDetermined,
        AuthorizationStatusAuthorized,
        AuthorizationStatusDenied,
        AuthorizationStatusRestricted,
        AuthorizationStatusNotSupport,
    };

    /// An AuthorizationStatus as a number, as Java gives it.
    static int GetAuthorizationStatus(int type);
    /// Makes the callback the event's only receiver, so it also gets the answer to an earlier request that is open.
    static void RequestAuthorization(int type, const AuthorizationManagerBridge::Callback& callback);
    /// Sends the user to the system's settings.
    static void GuideSettingAuthorization(int type);

    static void add_AuthorizationRequestEvent(const AuthorizationManagerBridge::Callback& receiver);
    static void remove_AuthorizationRequestEvent(const AuthorizationManagerBridge::Callback& receiver);
    static void OnCallBack(int i);
};

}
