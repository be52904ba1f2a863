/*
 * Moves SDK results from the thread they arrive on to the scene's update loop. MessageConsumer
 * reads the handler name, answers the two crash queries directly and queues the other named
 * messages; Update takes one message from the queue and gives it to Dispatch.
 */
#include "social/login/message_center.h"

#include "resources/res_manager.h"
#include "social/login/kuvo_util.h"
#include "social/login/records/record_json.h"

namespace qx {

namespace {

constexpr std::string_view credentialMembers[] = {"token", "pf_key", "extInfo", "groupKey"};

// Walks arrays and objects and changes them in place, so it must get a tree that was parsed for
// the log alone. In an array of objects, each "token" becomes "***"; a listed member is replaced
// whole, whatever it holds.
void WithholdCredentials(const Value& parsed) {
    if (parsed.Is<Json::Items>()) {
        for (const Value& item : parsed.As<Json::Items>())
            WithholdCredentials(item);
    } else if (parsed.Is<Json::Map>()) {
        const auto members = parsed.As<Json::Map>();
        for (const auto& [name, member] : members) {
            if (std::ranges::count(credentialMembers, name))
                members.Set(name, "***");
            else
                WithholdCredentials(member);
        }
    }
}

std::string FitForLog(std::string_view message) {
    if (message.empty())
        return "";
    try {
        const Json::Map members = RecordJson::ParseObject(message);
        WithholdCredentials(members);
        return Json::Write(members);
    } catch (const std::exception&) {
        // There is no telling where such a text has its credentials.
        return fmt::format("({} bytes that do not parse)", message.size());
    }
}

/// Logs that the message names none, and is then empty.
std::string HandlerNameOf(std::string_view message) {
    constexpr const char* key = "KuvoMethod";
    const Json::Map members = RecordJson::ParseObject(message);
    const std::string name = members.ContainsKey(key) ? RecordJson::Member<std::string>(members, key) : "";
    if (name.empty())
        Log::Info("Process message error! KuvoMethod is null.");
    return name;
}

}

Ref<MessageCenter> MessageCenter::Instance() {
    // The weak reference is empty once the component is gone. The next call then adds a new one,
    // to the old scene object if that still exists.
    if (const Ref<MessageCenter> present = instance.Lock())
        return present;
    Ref<Engine::SceneObject> bridge = bridgeObject.Lock();
    if (!bridge) {
        bridgeObject = bridge = New<Engine::SceneObject>("KUVOCallbackBridge");
        Quarrix::VantelFramework::ResManager::DontDestroyOnLoad(bridge, true);
    }
    const Ref<MessageCenter> added = bridge->AddComponent<MessageCenter>();
    instance = added;
    return added;
}

void MessageCenter::Init() {
    KuvoUtil::Log("Init KUVOCallbackBridge");
}

std::string MessageCenter::MessageConsumer(const std::string& jsonStr) {
    // Tested first because FitForLog parses and rewrites the whole message.
    if (GLog::IsLogInfoEnabled())
        KuvoUtil::Log("MessageCenter receive : " + FitForLog(jsonStr));
    if (jsonStr.empty())
        return "";

    std::string answer;
    KuvoUtil::LogFailure([&] {
        const std::string handlerName = HandlerNameOf(jsonStr);
        // The SDK takes these answers from the return value, so they cannot wait in the queue.
        if (handlerName == "OnCrashExtMessageNotify")
            answer = OnCrashExtMessageNotify(jsonStr);
        else if (handlerName == "OnCrashExtDataNotify")
            answer = OnCrashExtDataNotify(jsonStr);
        else if (!handlerName.empty())
            resultQueue.Enqueue(jsonStr);
    });
    return answer;
}

void MessageCenter::Update() {
    // The name is read again because the queue holds only the raw text. The message has left the
    // queue before Dispatch runs, so one that fails is not tried again.
    if (const std::optional<std::string> message = resultQueue.TryDequeue())
        KuvoUtil::LogFailure([&] { Dispatch(HandlerNameOf(*message), *message); });
}

void MessageCenter::OnDestroy() {
    KuvoUtil::Log(name() + " OnDestroy");
}

}
