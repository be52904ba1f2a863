#pragma once

#include "platform/engine/scene/behaviour.h"
#include "platform/runtime/collections/concurrent_queue.h"

namespace qx {

/// Takes the login SDK's results, which are JSON objects that name their handler in "KuvoMethod", from any thread, and
/// handles one in each frame, in the order of arrival. A message that cannot be handled is logged and dropped.
class REFLECT MessageCenter final : public Engine::Behaviour {
public:
    using SendToVantel = Delegate<std::string(std::string)>;

    /// Made on first use, on a scene object that outlives scene changes.
    PROPERTY static Ref<MessageCenter> Instance();
    void Init();

    /// The SDK's way in; it never raises. The two crash-report queries are answered at once, on the calling thread;
    /// any other message is queued, and the answer is empty.
    static std::string MessageConsumer(const std::string& jsonStr);

    static std::string OnCrashExtMessageNotify(std::string_view message);
    static std::string OnCrashExtMessageNotify();
    /// The subscribers' bytes as text. When there are none, the answer is the message of that failure.
    static std::string OnCrashExtDataNotify(std::string_view message);
    static Bytes OnCrashExtDataNotify();

    // Each of these reads its message, and raises the matching event of KuvoEvent.
    void OnLoginNotify(std::string_view message);
    void OnWakeupNotify(std::string_view message);
    void OnShareNotify(std::string_view message);
    void OnRelationNotify(std::string_view message);
    void OnLocationNotify(std::string_view message);
    void OnLocationGotNotify(std::string_view message);
    void OnFeedbackNotify(std::string_view message);
    void OnADNotify(std::string_view message);
    void OnQueryGroupInfoNotify(std::string_view message);
    void OnCreateTavxGroupNotify(std::string_view message);
    void OnJoinTavxGroupNotify(std::string_view message);
    void OnRealNameAuthNotify(std::string_view message);
    void OnJoinLumoGroupNotify(std::string_view message);
    void OnWebviewNotify(std::string_view message);
    void OnQueryTavxGroupStatusNotify(std::string_view message);
    void OnAddTavxCardNotify(std::string_view message);
    void OnADBackPressedNotify(std::string_view message);
    void OnBindGroupNotify(std::string_view message);
    void OnUnbindGroupNotify(std::string_view message);
    void OnQueryGroupKeyNotify(std::string_view message);
    void OnCheckNeedUpdateInfo(std::string_view message);
    void OnDownloadAppProgressChanged(std::string_view message);
    void OnDownloadAppStateChanged(std::string_view message);
    void OnDownloadZeltProgressChanged(std::string_view message);
    void OnDownloadZeltStateChanged(std::string_view message);

private:
    void Update() override;
    void OnDestroy() override;

    /// Raises for any name but those of the handlers above.
    void Dispatch(std::string_view handlerName, std::string_view message);

    // These deliver the canned results of the debug mode.
    void NotifyLogin();
    void NotifyWakeup();

    static inline Weak<MessageCenter> instance;
    static inline Weak<Engine::SceneObject> bridgeObject;
    HIDDEN static inline const ConcurrentQueue<std::string> resultQueue;
};

}
