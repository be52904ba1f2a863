#pragma once

#include "platform/engine/render/sprite.h"
#include "platform/engine/scene/behaviour.h"
#include "social/login/records/results.h"

namespace qx {

/// Connects the login SDK with the menu scripts. On start it sets the SDK up and asks for a login; while it lives,
/// results go to the functions of the global table `kuvo_login`.
class REFLECT KuvoInstance final : public Engine::Behaviour {
public:
    // Each logs its record, and hands it to "kuvo_login.KUVO<its own name>" if the scripts have that.
    void LoginCallback(const Ref<LoginRet>& ret);
    void WakeupCallback(const Ref<WakeupRet>& ret);
    void RelationCallback(const Ref<RelationRet>& ret);
    void NearbyCallback(const Ref<RelationRet>& ret);
    void LocationCallback(const Ref<LocationRet>& ret);
    void CreateTavxGroupCallback(const Ref<GroupRet>& ret);
    void QueryGroupCallback(const Ref<GroupRet>& ret);
    void JoinTavxGroupCallback(const Ref<GroupRet>& ret);
    void JoinLumoGroupCallback(const Ref<GroupRet>& ret);
    void QueryTavxGroupStatusCallback(const Ref<GroupRet>& ret);
    void BindGroupCallback(const Ref<GroupRet>& ret);
    void UnbindGroupCallback(const Ref<GroupRet>& ret);
    void QueryLumoGroupKeyCallback(const Ref<GroupRet>& ret);
    void ShareCallback(const Ref<ShareRet>& ret);

    // The picture cache and the signing of UrlPictureChache, with the routines running on this component.
    PROPERTY static std::string cachePicDirectory();
    void GetCachePicCallback(const std::string& url, int width, int height,
                             const Action<Ref<Engine::Sprite>>& callback);
    Engine::Routine DownloadPic(const std::string& url, const std::string& picPath, int width, int height,
                                const Action<Ref<Engine::Sprite>>& callback);
    Engine::Routine LoadPic(const std::string& picPath, int width, int height,
                            const Action<Ref<Engine::Sprite>>& callback);
    static std::string Encode(const std::string& jsonString, const std::string& secret);

private:
    void Start() override;
    void OnDestroy() override;

    /// Calls `change(event, handler)` for each event that this component listens to.
    template <class Change>
    void ChangeSubscriptions(const Change& change);
};

}
