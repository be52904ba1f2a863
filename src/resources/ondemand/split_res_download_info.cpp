/*
 * Runs one download task over a set of on-demand files. Get builds it from the files still
 * missing, StartDownLoad resets its clocks and starts the first transfers, and OnOnUpdate then
 * recounts progress, reports it and refills the transfer slots at intervals.
 * CheckCompleteAndCallComplete ends the task on success or timeout, and Abandon ends it early. A
 * set _onCompleteFun marks the task as open; Finish clears it, so completion is reported once.
 */
#include "resources/ondemand/split_res_download_info.h"

#include "foundation/logging/log.h"
#include "platform/engine/frame/time.h"
#include "resources/ondemand/split_res_download_manager.h"

namespace qx {

namespace {

// Upper limit for a task's slots, whatever its caller asks for.
constexpr int mostTransfers = 5;

}

// Gives null for bad arguments, and also when no known file is missing. onCompleteFun is not
// called then, so the caller must handle null itself.
Ref<SplitResDownLoadInfo> SplitResDownLoadInfo::Get(const std::string& id, const Array<Ref<SplitResInfo>>& resList,
                                                    const Callback& onDownLoadFun, const Callback& onCompleteFun,
                                                    float timeout, int downLoadThreadMax,
                                                    SplitResDownLoadNetwork splitResDownLoadNetwork) {
    if (!resList || resList.IsEmpty())
        return nullptr;
    if (id.empty())
        Log::Error("SplitResDownLoadInfo Get => id is null!! ");
    else if (!onCompleteFun)
        Log::Error("SplitResDownLoadInfo Get => onCompleteFun is null!! ");
    if (id.empty() || !onCompleteFun)
        return nullptr;

    Tally total;
    Tally base;
    const List<Ref<SplitResInfo>> missing;
    std::unordered_set<int> seen;
    for (const Ref<SplitResInfo>& asked : resList) {
        // Works on the manager's record of the file, not the one passed in; files it does not know
        // are skipped, as are repeated name hashes.
        const Ref<SplitResInfo> file = SplitResDownLoadManager::GetSplitResInfoByInfo(asked);
        if (!file || !seen.insert(file->FileNameHash).second)
            continue;
        total.Add(*file);
        // Finished files count towards base and stay out of the task. If four of ten files are
        // done, total covers ten, base covers four, and the task holds six.
        file->Done() ? base.Add(*file) : missing.Add(file);
    }
    if (missing.IsEmpty())
        return nullptr;
    const auto task = New<SplitResDownLoadInfo>(id, missing, onDownLoadFun, onCompleteFun, timeout, downLoadThreadMax);
    task->total = total;
    task->current = task->base = base;
    task->CurrDownLoadNetwork = splitResDownLoadNetwork;
    return task;
}

SplitResDownLoadInfo::SplitResDownLoadInfo(std::string id, const List<Ref<SplitResInfo>>& infos, Callback onDownLoadFun,
                                           Callback onCompleteFun, float timout, int downLoadThreadMax)
    : _id(std::move(id)), _onCompleteFun(std::move(onCompleteFun)), _onDownLoadFun(std::move(onDownLoadFun)),
      _timeout(timout > 0 ? timout : TIME_OUT_NUM), _downLoadThreadMax(downLoadThreadMax) {
    // Here duplicates are told apart by object, not by name hash. A timeout of zero or less has
    // already been replaced by the default.
    if (infos)
        for (const Ref<SplitResInfo>& file : infos)
            if (file && members.insert(file.AsObject()).second)
                _infos.push_back(file);
}

bool SplitResDownLoadInfo::IsSilentDownLoad() const {
    return _id.starts_with(SplitResDownLoadManager::SilentFlag);
}

void SplitResDownLoadInfo::StartDownLoad(const std::string& cdnBase, const std::string& saveBase, int /*retryCount*/) {
    // Restarting gives the task its full timeout again.
    _downLoadTime = _updateRunTime = 0;
    Error.clear();
    StartDownLoadBase(cdnBase, saveBase);
}

void SplitResDownLoadInfo::StartDownLoadBase(const std::string& cdnBase, const std::string& saveBase) {
    // A request for 8 gives 5 slots, and one for 0 still gives 1.
    int slots = std::clamp(_downLoadThreadMax, 1, mostTransfers);
    for (const Ref<SplitResInfo>& file : _infos) {
        if (slots < 1)
            return;
        if (file->Done())
            continue;
        NoteMissing(*file);
        // A file already in transfer takes a slot, as does one that starts now. One that fails to
        // start leaves its slot to the next file.
        if (file->CurrDownLoadState() == DownLoadState::OnDownLoad || file->StartDownLoadRes(cdnBase, saveBase))
            --slots;
    }
}

void SplitResDownLoadInfo::NoteMissing(const SplitResInfo& file) {
    // Other errors of a file are not passed on to the task.
    if (file.Error.Get() == SplitResInfo::Error_404)
        Error = SplitResInfo::Error_404;
}

void SplitResDownLoadInfo::Recount() {
    // Starts over from base each time, so nothing is counted twice. Finished files are added
    // whole, running ones by the bytes received so far.
    current = base;
    Error.clear();
    for (const Ref<SplitResInfo>& file : _infos) {
        NoteMissing(*file);
        if (file->Done())
            current.Add(*file);
        else if (const auto progress = file->CurrTaskProgress.Get();
                 progress && file->CurrDownLoadState() == DownLoadState::OnDownLoad)
            current.bytes += progress->Length;
    }
}

void SplitResDownLoadInfo::OnOnUpdate(const std::string& cdnBase, const std::string& saveBase) {
    Recount();
    const bool wasOpen = bool(_onCompleteFun);
    CallBackFun(_onDownLoadFun);
    // The callback may have cancelled the task.
    if (wasOpen && !_onCompleteFun)
        return;
    // Grows whether or not data arrives, so the timeout limits the whole run since StartDownLoad,
    // not a pause between bytes.
    _downLoadTime += Engine::Time::deltaTime();
    _updateRunTime += Engine::Time::deltaTime();
    if (_updateRunTime >= UPDATE_TIME_NUM) {
        _updateRunTime = 0;
        StartDownLoadBase(cdnBase, saveBase);
    }
}

void SplitResDownLoadInfo::StopDownLoad(const Ref<SplitResDownLoadInfo>& nextInfo) {
    try {
        for (const Ref<SplitResInfo>& file : _infos)
            if (!nextInfo || !nextInfo->Contains(file))
                file->StopDownLoadRes();
    } catch (const std::exception& error) {
        Log::Error("StopDownLoad ==> {}", FullText(error));
    }
}

bool SplitResDownLoadInfo::CheckComplete() {
    const auto unfinished = std::ranges::find_if(_infos, [](const Ref<SplitResInfo>& file) { return !file->Done(); });
    if (unfinished == _infos.end()) {
        // The last file may have arrived since this frame's count.
        Recount();
        return true;
    }
    // Tested after completion, so a task whose files have all arrived succeeds even when it is
    // late.
    if (_downLoadTime <= _timeout)
        return false;
    Error = "DownLoadTimeOut";
    Log::Error("CheckComplete DownLoadTimeOut ==> {}", (*unfinished)->ToString());
    StopDownLoad();
    // A timeout also counts as complete; the callback can tell it from success by Error.
    return true;
}

bool SplitResDownLoadInfo::CheckCompleteAndCallComplete() {
    if (_onCompleteFun && CheckComplete())
        Finish();
    // True means that the task is closed, whether by this call or earlier.
    return !_onCompleteFun;
}

void SplitResDownLoadInfo::Abandon(const char* reason) {
    // A task that has just finished or timed out ends with that result, not with the given reason.
    if (CheckCompleteAndCallComplete())
        return;
    StopDownLoad();
    Error = reason;
    Finish();
}

void SplitResDownLoadInfo::Finish() {
    // Cleared first: a callback that cancels the task must not be called again.
    const Callback onComplete = std::exchange(_onCompleteFun, nullptr);
    // The progress callback runs one last time, with the final counts and Error, before the
    // completion callback.
    CallBackFun(std::exchange(_onDownLoadFun, nullptr));
    CallBackFun(onComplete);
}

void SplitResDownLoadInfo::CallBackFun(const Callback& callback) {
    // Exceptions stop here, so a failing progress callback cannot keep Finish from reporting
    // completion.
    try {
        callback.Raise(_id, this);
    } catch (const std::exception& error) {
        Log::Error("{}", FullText(error));
    }
}

}
