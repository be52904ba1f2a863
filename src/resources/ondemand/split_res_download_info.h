#pragma once

#include "resources/ondemand/split_res_info.h"

#include <unordered_set>

namespace qx {

enum class REFLECT SplitResDownLoadNetwork { AllNetwork, ReachableViaLocalAreaNetwork };

/// One download task: some on-demand files, and the callbacks that follow them. Main thread only.
class REFLECT WRAPPED SplitResDownLoadInfo final : public Object {
public:
    /// Takes the task's id and the task.
    using Callback = Action<std::string, Ref<SplitResDownLoadInfo>>;

    static constexpr float TIME_OUT_NUM = 2147483648.0f;
    /// The seconds between two passes that start transfers.
    static constexpr float UPDATE_TIME_NUM = 1;

    /// A task for those of the files that are missing; none when there is none. A time-out of 0 or less means none.
    static Ref<SplitResDownLoadInfo> Get(const std::string& id, const Array<Ref<SplitResInfo>>& resList,
                                         const Callback& onDownLoadFun, const Callback& onCompleteFun, float timeout,
                                         int downLoadThreadMax, SplitResDownLoadNetwork splitResDownLoadNetwork);
    SplitResDownLoadInfo(std::string id, const List<Ref<SplitResInfo>>& infos, Callback onDownLoadFun,
                         Callback onCompleteFun, float timout, int downLoadThreadMax = 2);

    PROPERTY std::string Id() const { return _id; }
    PROPERTY bool IsSilentDownLoad() const;
    SplitResDownLoadNetwork CurrDownLoadNetwork = SplitResDownLoadNetwork::AllNetwork;
    void SetDownLoadNetwork(SplitResDownLoadNetwork downLoadNetwork) { CurrDownLoadNetwork = downLoadNetwork; }
    /// Files and bytes: in all, and complete so far. The bytes of running transfers count.
    PROPERTY int ItemTotal() const { return total.items; }
    PROPERTY int SizeTotal() const { return total.bytes; }
    PROPERTY int CurrDownItemCount() const { return current.items; }
    PROPERTY int CurrSize() const { return current.bytes; }
    /// Empty, "(404) Not Found", "DownLoadTimeOut", "CancelDownLoad" or "OutDownLoadList".
    std::string Error;

    /// The count has no effect.
    void StartDownLoad(const std::string& cdnBase, const std::string& saveBase, int retryCount = 0);
    /// One frame of the running task: reports its progress, and once a second starts transfers.
    void OnOnUpdate(const std::string& cdnBase, const std::string& saveBase);
    /// Stops the transfers that the next task does not need.
    void StopDownLoad(const Ref<SplitResDownLoadInfo>& nextInfo = nullptr);
    void CancelDownLoad(const Ref<SplitResDownLoadInfo>& /*nextInfo*/ = nullptr) { Abandon("CancelDownLoad"); }
    void OutDownLoadList() { Abandon("OutDownLoadList"); }
    /// True when every file is there, or the time is up.
    bool CheckComplete();
    bool CheckCompleteAndCallComplete();
    bool Contains(const Ref<SplitResInfo>& info) const { return members.contains(info.AsObject()); }

private:
    struct HIDDEN Tally {
        void Add(const SplitResInfo& file) {
            ++items;
            bytes += file.Size;
        }

        int items = 0;
        int bytes = 0;
    };

    void StartDownLoadBase(const std::string& cdnBase, const std::string& saveBase);
    void NoteMissing(const SplitResInfo& file);
    void Recount();
    void Abandon(const char* reason);
    void Finish();
    void CallBackFun(const Callback& callback);

    std::string _id;
    std::vector<Ref<SplitResInfo>> _infos;
    std::unordered_set<const Object*> members;
    Callback _onCompleteFun;
    Callback _onDownLoadFun;
    HIDDEN Tally total;
    /// What was complete when the task was made.
    HIDDEN Tally base;
    HIDDEN Tally current;
    float _downLoadTime = 0;
    float _timeout;
    float _updateRunTime = 0;
    int _downLoadThreadMax;
};

}
