/*
 * Links the SDK's results to the scripts for as long as the component lives. Start subscribes the
 * callbacks, and only then initialises the SDK and requests a login; OnDestroy takes the same
 * subscriptions away. A result travels from an event of KuvoEvent to a callback, which gives it to
 * Forward with a script function path and a log prefix. The picture methods and Encode pass
 * straight through to UrlPictureChache and take no part in that flow.
 */
#include "social/login/kuvo_instance.h"

#include "resources/ondemand/url_picture_cache.h"
#include "social/login/jorv_platform.h"
#include "social/login/kuvo_event.h"
#include "social/script_calls.h"

namespace qx {

using Quarrix::VantelFramework::UrlPictureChache;

namespace {

// The record must not be null, as its text is taken first. When a callback runs as a subscriber,
// an error from here ends in KuvoEvent's Raise, where it is logged and stops the subscribers that
// follow.
void Forward(const Ref<CallbackRet>& ret, std::string_view functionPath, std::string_view logPrefix) {
    Log::Info("{}{}", logPrefix, ret->ToString());
    ScriptCalls::CallGlobal(functionPath, {ret});
}

}

// Holds the single list of event and callback pairs, used both to add and to remove, so the two
// cannot drift apart. A new callback needs one more line here. The template can be defined in this
// source file because both of its uses are here too.
template <class Change>
void KuvoInstance::ChangeSubscriptions(const Change& change) {
    // The reference outlives the temporary Ref because the hub's own static Ref keeps the object
    // alive.
    KuvoEvent& hub = *KuvoEvent::Instance();
    change(hub.LoginEvent, &KuvoInstance::LoginCallback);
    change(hub.WakeupEvent, &KuvoInstance::WakeupCallback);
    change(hub.RelationEvent, &KuvoInstance::RelationCallback);
    change(hub.NearbyEvent, &KuvoInstance::NearbyCallback);
    change(hub.LocateEvent, &KuvoInstance::LocationCallback);
    change(hub.ShareEvent, &KuvoInstance::ShareCallback);
    // The group events from here on all carry a GroupRet, so a callback paired with the wrong
    // event would compile and reach the wrong script function.
    change(hub.CreateTavxGroupEvent, &KuvoInstance::CreateTavxGroupCallback);
    change(hub.QueryGroupEvent, &KuvoInstance::QueryGroupCallback);
    change(hub.JoinTavxGroupEvent, &KuvoInstance::JoinTavxGroupCallback);
    change(hub.JoinLumoGroupEvent, &KuvoInstance::JoinLumoGroupCallback);
    change(hub.QueryTavxGroupStatusEvent, &KuvoInstance::QueryTavxGroupStatusCallback);
    change(hub.BindGroupEvent, &KuvoInstance::BindGroupCallback);
    change(hub.UnbindGroupEvent, &KuvoInstance::UnbindGroupCallback);
    change(hub.QueryLumoGroupKeyEvent, &KuvoInstance::QueryLumoGroupKeyCallback);
}

void KuvoInstance::Start() {
    JorvPlatform::SetPCDebug(true);
    // Subscribing comes before Init and the login request, so that an early result already finds
    // its callback. The lambda is generic because the events differ in their record types.
    ChangeSubscriptions([this](auto& event, auto handler) { event += {this, handler}; });

    const Ref<IKuvo> sdk = JorvPlatform::Instance();
    sdk->Init();
    // Nothing is read back here: the outcome of the login comes through LoginEvent to
    // LoginCallback.
    sdk->JorvLogin(ePlatform::ePlatform_None);
    // The text says that initialisation is finished and gives the KUVO version number. It does not
    // mean that the login has completed.
    sdk->JorvNoxelLog(eNoxelLogLevel::eNoxelLogLevel_D, "初始化完毕，KUVO版本号:" + JorvPlatform::Version());
}

void KuvoInstance::OnDestroy() {
    // A new delegate built from the same object and method matches the one that Start added.
    // Without this step the hub, which outlives the component, would keep calling into a destroyed
    // object.
    ChangeSubscriptions([this](auto& event, auto handler) { event -= {this, handler}; });
}

void KuvoInstance::LoginCallback(const Ref<LoginRet>& ret) {
    // The script function is found by this text, so a rename has to be made here and in the
    // scripts together.
    Forward(ret, "kuvo_login.KUVOLoginCallback", "LoginCallback LoginRet.ToSting():");
}

void KuvoInstance::WakeupCallback(const Ref<WakeupRet>& ret) {
    Forward(ret, "kuvo_login.KUVOWakeupCallback", "WakeupCallback WakeupRet.ToString:");
}

void KuvoInstance::RelationCallback(const Ref<RelationRet>& ret) {
    Forward(ret, "kuvo_login.KUVORelationCallback", "RelationCallback RelationRet.ToSting():");
}

void KuvoInstance::NearbyCallback(const Ref<RelationRet>& ret) {
    Forward(ret, "kuvo_login.KUVONearbyCallback", "NearbyCallback RelationRet.ToSting():");
}

void KuvoInstance::LocationCallback(const Ref<LocationRet>& ret) {
    Forward(ret, "kuvo_login.KUVOLocationCallback", "LocationCallback LocationRet.ToSting():");
}

void KuvoInstance::CreateTavxGroupCallback(const Ref<GroupRet>& ret) {
    Forward(ret, "kuvo_login.KUVOCreateTavxGroupCallback", "CreateTavxGroupCallback GroupRet.ToString(): ");
}

void KuvoInstance::QueryGroupCallback(const Ref<GroupRet>& ret) {
    Forward(ret, "kuvo_login.KUVOQueryGroupCallback", "QueryGroupCallback GroupRet.ToString(): ");
}

void KuvoInstance::JoinTavxGroupCallback(const Ref<GroupRet>& ret) {
    Forward(ret, "kuvo_login.KUVOJoinTavxGroupCallback", "JoinTavxGroupCallback GroupRet.ToString(): ");
}

void KuvoInstance::JoinLumoGroupCallback(const Ref<GroupRet>& ret) {
    Forward(ret, "kuvo_login.KUVOJoinLumoGroupCallback", "JoinLumoGroupCallback GroupRet.ToString(): ");
}

void KuvoInstance::QueryTavxGroupStatusCallback(const Ref<GroupRet>& ret) {
    Forward(ret, "kuvo_login.KUVOQueryTavxGroupStatusCallback", "QueryTavxGroupStatusCallback GroupRet.ToString(): ");
}

void KuvoInstance::BindGroupCallback(const Ref<GroupRet>& ret) {
    Forward(ret, "kuvo_login.KUVOBindGroupCallback", "BindGroupCallback GroupRet.ToString(): ");
}

void KuvoInstance::UnbindGroupCallback(const Ref<GroupRet>& ret) {
    Forward(ret, "kuvo_login.KUVOUnbindGroupCallback", "UnbindGroupCallback GroupRet.ToString(): ");
}

void KuvoInstance::QueryLumoGroupKeyCallback(const Ref<GroupRet>& ret) {
    Forward(ret, "kuvo_login.KUVOQueryLumoGroupKeyCallback", "QueryLumoGroupKeyCallback GroupRet.ToString(): ");
}

void KuvoInstance::ShareCallback(const Ref<ShareRet>& ret) {
    Forward(ret, "kuvo_login.KUVOShareCallback", "ShareRet.ToSting():");
}

std::string KuvoInstance::cachePicDirectory() {
    return UrlPictureChache::cachePicDirectory();
}

void KuvoInstance::GetCachePicCallback(const std::string& url, int width, int height,
                                       const Action<Ref<Engine::Sprite>>& callback) {
    // Also passes this component, which the other picture calls do not, so that the cache has
    // something to run its routine on.
    UrlPictureChache::GetCachePicCallback(url, width, height, this, callback);
}

Engine::Routine KuvoInstance::DownloadPic(const std::string& url, const std::string& picPath, int width, int height,
                                          const Action<Ref<Engine::Sprite>>& callback) {
    // The routine goes back to the caller; nothing here starts it.
    return UrlPictureChache::DownloadPic(url, picPath, width, height, callback);
}

Engine::Routine KuvoInstance::LoadPic(const std::string& picPath, int width, int height,
                                      const Action<Ref<Engine::Sprite>>& callback) {
    return UrlPictureChache::LoadPic(picPath, width, height, callback);
}

std::string KuvoInstance::Encode(const std::string& jsonString, const std::string& secret) {
    return UrlPictureChache::Encode(jsonString, secret);
}

}
