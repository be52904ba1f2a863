#pragma once

#include "platform/engine/scene/behaviour.h"
#include "resources/ondemand/split_res_download_info.h"

namespace qx {

/// Fetches on-demand files from the content servers, one task at a time: the latest that its network rule permits,
/// and silent ones last. It is inert until Init. Main thread only, unless a member says otherwise.
class REFLECT WRAPPED SplitResDownLoadManager {
    using Task = Ref<SplitResDownLoadInfo>;
    using InfoArray = Array<Ref<SplitResInfo>>;
    using Callback = SplitResDownLoadInfo::Callback;
    using Network = SplitResDownLoadNetwork;

public:
    static constexpr const char* SilentFlag = "#Silent#";
    static constexpr int SplitResDownLoadInfosMax = 200;
    /// Follows the device in every frame.
    static inline std::atomic<bool> IsNetworkReachable = true;

    /// Takes the files that are not on the device, and drops all tasks.
    static void Init(const InfoArray& noLoadInfos, const std::string& cdnBase, const Array<std::string>& cdnBases);

    // Content servers. Any thread may call these; the last two block on the network.

    /// No array keeps the list.
    static void RefreshCdnBaseArr(const std::string& cdnBase, const Array<std::string>& cdnBaseArr);
    static std::string GetCheckCdnFileName();
    static bool RemoteFileExists(const std::string& fileUrl);
    /// After a file was not found: true when it is really missing, and false when it is worth asking again, as
    /// another server has taken over or the network is down.
    static bool CheckCdnUrl(const std::string& cdnBase);

    // Tasks. With nothing to fetch the three callbacks run at once, without a task.

    /// With `isAddLastDownLoad` it waits for all others.
    static Task DownLoadSplitResBySplitResInfos(const std::string& id, const InfoArray& resList,
                                                const Callback& onStartFun, const Callback& onDownLoadFun,
                                                const Callback& onCompleteFun, float timeout = 0,
                                                int downLoadThreadMax = 2, bool isAddLastDownLoad = false,
                                                Network splitResDownLoadNetwork = Network::AllNetwork);
    /// These two take asset paths.
    static Task DownLoadSplitResArr(const std::string& id, const Array<std::string>& resList,
                                    const Callback& onStartFun, const Callback& onDownLoadFun,
                                    const Callback& onCompleteFun, float timeout = 0, int downLoadThreadMax = 2,
                                    bool isAddLastDownLoad = false,
                                    Network splitResDownLoadNetwork = Network::AllNetwork);
    static Task DownLoadSplitResList(const std::string& id, const List<std::string>& resList,
                                     const Callback& onStartFun, const Callback& onDownLoadFun,
                                     const Callback& onCompleteFun, float timeout = 0, int downLoadThreadMax = 2,
                                     bool isAddLastDownLoad = false,
                                     Network splitResDownLoadNetwork = Network::AllNetwork);
    static Task DownLoadSplitRes(const std::string& id, const InfoArray& resList, float timeout = 0,
                                 int downLoadThreadMax = 2, bool isAddLastDownLoad = false,
                                 Network splitResDownLoadNetwork = Network::AllNetwork);
    /// A silent task of that id that exists already only takes the network rule.
    static Task SilentDownLoadSplitRes(const std::string& id, const InfoArray& resList, Network splitResDownLoadNetwork,
                                       bool isAddLastDownLoad = false);
    static void CancelSilentDownLoadSplitRes(const std::string& id);
    static Task DownLoadSplitVideoRes(const Ref<SplitResInfo>& videoRes, Network splitResDownLoadNetwork);
    static bool ContainsDownLoadById(const std::string& id) { return !id.empty() && GetSplitResDownLoadInfo(id); }
    static Task GetSplitResDownLoadInfo(const std::string& id);
    static void CancelDownLoadById(const std::string& id);
    /// Stops its transfers; the task stays.
    static void StopDownLoadById(const std::string& id);

    // The files that Init was given. For any other these give none.

    /// By an asset's path, a bundle's file name, or a video's path.
    static Ref<SplitResInfo> GetSplitResInfo(const std::string& path);
    static Ref<SplitResInfo> GetSplitResInfoByAbNameHash(int abNameHash);
    static Ref<SplitResInfo> GetSplitResInfoByInfo(const Ref<SplitResInfo>& info);
    static int GetAbNameHash(const std::string& path);
    static bool IsVideo(std::string_view path);
    static bool CheckResOnLoad(const std::string& path, std::string_view type);

    // Any thread may call these two. A path is below the update folder, or relative to it.

    /// Moves a finished file into place, and adds its line to the local list. A failure is logged, and gives false.
    static bool MergeRes(const std::string& localTempPath, const std::string& saveLocalResPath,
                         const std::string& resInfo);
    static bool DeleteRes(const std::string& path);

private:
    static void OnUpdate();
    static void SweepFinished();
    static std::string CurrentCdnBase();
    static void OnApplicationQuitFun();
    static Task GetCurrStartInfo(bool isWifi);
    static void CallFun(const Callback& callback, const std::string& id, const Task& task);
};

/// Drives the downloads.
class REFLECT SplitResDownBehaviour final : public Engine::Behaviour {
public:
    Action<> OnUpdateFun;
    Action<> OnApplicationQuitFun;

private:
    void Awake() override;
    void Update() override { OnUpdateFun.Raise(); }
    void OnApplicationQuit() override { OnApplicationQuitFun.Raise(); }
};

}
