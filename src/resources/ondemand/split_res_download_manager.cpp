#include "resources/ondemand/split_res_download_manager.h"

#include "foundation/logging/log.h"
#include "platform/engine/frame/application.h"
#include "platform/runtime/strings.h"
#include "platform/runtime/threads/kept.h"
#include "resources/assets/res_tables.h"
#include "resources/ondemand/split_res_manager.h"

namespace qx {

using namespace Engine;
using Manager = SplitResDownLoadManager;
using Task = Ref<SplitResDownLoadInfo>;

namespace {

struct Downloads {
    /// Later ones come first.
    std::vector<Task> _splitResDownLoadInfos;
    /// The one that runs.
    Task _firstSplitResDownLoadInfos;
    SplitResManager::EntryMap _noLoadInfoMap;
};

std::vector<Task>& Tasks() {
    return Kept<Downloads>()._splitResDownLoadInfos;
}

std::vector<Task> TasksWithId(const std::string& id) {
    std::vector<Task> found;
    std::ranges::copy_if(Tasks(), std::back_inserter(found), [&](const Task& task) { return task->Id() == id; });
    return found;
}

bool IsPermitted(const Task& task, bool isWifi) {
    return task->CurrDownLoadNetwork == SplitResDownLoadNetwork::AllNetwork ||
           (isWifi && task->CurrDownLoadNetwork == SplitResDownLoadNetwork::ReachableViaLocalAreaNetwork);
}

void LogChange(const char* what, const Task& task, bool isWifi) {
    Log::Info(" {} [ Id => {} => isWifi => {} => CurrDownLoadNetwork ==>> {} ]", what, task->Id(),
              Value(isWifi).ToString(), Value::From(task->CurrDownLoadNetwork).ToString());
}

}

void Manager::Init(const InfoArray& noLoadInfos, const std::string& cdnBase, const Array<std::string>& cdnBases) {
    if (!SplitResManager::IsSplitResApp())
        return;
    const SplitResManager::EntryMap missing = Kept<Downloads>()._noLoadInfoMap = {};
    if (noLoadInfos)
        for (const Ref<SplitResInfo>& file : noLoadInfos)
            missing.Set(file->FileNameHash, file);
    RefreshCdnBaseArr(cdnBase, cdnBases);

    constexpr const char* driverName = "SplitResDownMono";
    Ref<SceneObject> object = SceneObject::Find(driverName);
    if (!object)
        object = New<SceneObject>(driverName)->AddComponent<SplitResDownBehaviour>()->sceneObject();
    OnApplicationQuitFun();
    Tasks().clear();
    Kept<Downloads>()._firstSplitResDownLoadInfos = nullptr;
    if (const Ref<SplitResDownBehaviour> driver = object->GetComponent<SplitResDownBehaviour>()) {
        driver->OnUpdateFun = OnUpdate;
        driver->OnApplicationQuitFun = OnApplicationQuitFun;
    }
}

Task Manager::DownLoadSplitResBySplitResInfos(const std::string& id, const InfoArray& resList,
                                              const Callback& onStartFun, const Callback& onDownLoadFun,
                                              const Callback& onCompleteFun, float timeout, int downLoadThreadMax,
                                              bool isAddLastDownLoad, Network splitResDownLoadNetwork) {
    Task task = SplitResManager::IsSplitResApp()
                    ? SplitResDownLoadInfo::Get(id, resList, onDownLoadFun, onCompleteFun, timeout, downLoadThreadMax,
                                                splitResDownLoadNetwork)
                    : nullptr;
    CallFun(onStartFun, id, task);
    CallFun(onDownLoadFun, id, task);
    if (!task) {
        CallFun(onCompleteFun, id, nullptr);
        return nullptr;
    }
    if (std::ssize(Tasks()) >= SplitResDownLoadInfosMax) {
        const Task oldest = Tasks().front();
        Tasks().erase(Tasks().begin());
        oldest->OutDownLoadList();
    }
    Tasks().insert(isAddLastDownLoad ? Tasks().begin() : Tasks().end(), task);
    return task;
}

Task Manager::DownLoadSplitResArr(const std::string& id, const Array<std::string>& resList, const Callback& onStartFun,
                                  const Callback& onDownLoadFun, const Callback& onCompleteFun, float timeout,
                                  int downLoadThreadMax, bool isAddLastDownLoad, Network splitResDownLoadNetwork) {
    std::vector<Ref<SplitResInfo>> files;
    if (resList)
        std::ranges::transform(resList.Items(), std::back_inserter(files), GetSplitResInfo);
    return DownLoadSplitResBySplitResInfos(id, InfoArray(std::move(files)), onStartFun, onDownLoadFun, onCompleteFun,
                                           timeout, downLoadThreadMax, isAddLastDownLoad, splitResDownLoadNetwork);
}

Task Manager::DownLoadSplitResList(const std::string& id, const List<std::string>& resList, const Callback& onStartFun,
                                   const Callback& onDownLoadFun, const Callback& onCompleteFun, float timeout,
                                   int downLoadThreadMax, bool isAddLastDownLoad, Network splitResDownLoadNetwork) {
    return DownLoadSplitResArr(id, resList ? Array<std::string>(resList.Items()) : nullptr, onStartFun, onDownLoadFun,
                               onCompleteFun, timeout, downLoadThreadMax, isAddLastDownLoad, splitResDownLoadNetwork);
}

Task Manager::DownLoadSplitRes(const std::string& id, const InfoArray& resList, float timeout, int downLoadThreadMax,
                               bool isAddLastDownLoad, Network splitResDownLoadNetwork) {
    const Callback nothing = [](const std::string&, const Task&) {};
    return DownLoadSplitResBySplitResInfos(id, resList, nothing, nothing, nothing, timeout, downLoadThreadMax,
                                           isAddLastDownLoad, splitResDownLoadNetwork);
}

Task Manager::SilentDownLoadSplitRes(const std::string& id, const InfoArray& resList, Network splitResDownLoadNetwork,
                                     bool isAddLastDownLoad) {
    if (id.empty() || !resList || resList.IsEmpty())
        return nullptr;
    Task known = GetSplitResDownLoadInfo(SilentFlag + id);
    if (!known)
        return DownLoadSplitRes(SilentFlag + id, resList, 0, 1, isAddLastDownLoad, splitResDownLoadNetwork);
    known->SetDownLoadNetwork(splitResDownLoadNetwork);
    return known;
}

void Manager::CancelSilentDownLoadSplitRes(const std::string& id) {
    if (!id.empty())
        CancelDownLoadById(SilentFlag + id);
}

Task Manager::DownLoadSplitVideoRes(const Ref<SplitResInfo>& videoRes, Network splitResDownLoadNetwork) {
    if (!videoRes || videoRes->Done())
        return nullptr;
    return SilentDownLoadSplitRes(videoRes->FileName, {videoRes}, splitResDownLoadNetwork, true);
}

Task Manager::GetSplitResDownLoadInfo(const std::string& id) {
    const std::vector<Task> found = TasksWithId(id);
    return found.empty() ? nullptr : found.front();
}

void Manager::CancelDownLoadById(const std::string& id) {
    for (const Task& task : TasksWithId(id))
        task->CancelDownLoad();
}

void Manager::StopDownLoadById(const std::string& id) {
    for (const Task& task : TasksWithId(id))
        task->StopDownLoad();
}

Ref<SplitResInfo> Manager::GetSplitResInfo(const std::string& path) {
    return Strings::Contains(path, ".") ? GetSplitResInfoByAbNameHash(GetAbNameHash(path)) : nullptr;
}

Ref<SplitResInfo> Manager::GetSplitResInfoByAbNameHash(int abNameHash) {
    return Kept<Downloads>()._noLoadInfoMap.GetOr(abNameHash, nullptr);
}

Ref<SplitResInfo> Manager::GetSplitResInfoByInfo(const Ref<SplitResInfo>& info) {
    return info && !info->FileName.empty() ? GetSplitResInfoByAbNameHash(info->FileNameHash) : nullptr;
}

int Manager::GetAbNameHash(const std::string& path) {
    constexpr std::string_view videos = "/videos/";
    std::string name = Strings::Replace(path, "\\", "/");
    if (!name.empty() && !name.ends_with(".ab") && !IsVideo(name)) {
        name = Quarrix::VantelFramework::BundleFileOf(path);
    } else if (const size_t folder = name.find(videos); IsVideo(name) && folder != std::string::npos) {
        name.erase(0, folder + videos.size());
        name = name.substr(0, name.find(videos));
    }
    return Strings::StableHash(name);
}

bool Manager::IsVideo(std::string_view path) {
    constexpr std::array endings{".mp4", ".avi", ".mov", ".mpg", ".asf", ".mpeg"};
    return std::ranges::any_of(endings, [&](const char* ending) { return path.ends_with(ending); });
}

bool Manager::CheckResOnLoad(const std::string& path, std::string_view /*type*/) {
    const Ref<SplitResInfo> file = GetSplitResInfo(path);
    return !file || file->Done();
}

Task Manager::GetCurrStartInfo(bool isWifi) {
    Task silent;
    for (auto task = Tasks().rbegin(); task != Tasks().rend(); ++task) {
        if (!IsPermitted(*task, isWifi))
            continue;
        if (!(*task)->IsSilentDownLoad())
            return *task;
        silent = silent ? silent : *task;
    }
    return silent;
}

void Manager::OnUpdate() {
    const NetworkReachability connection = Application::internetReachability();
    IsNetworkReachable = connection != NetworkReachability::NotReachable;
    const bool isWifi = connection == NetworkReachability::ReachableViaLocalAreaNetwork;
    const std::string saveBase = SplitResManager::UpdateResDir() + "/";
    // A task that was cancelled since the last frame must not be started again.
    SweepFinished();

    Task& running = Kept<Downloads>()._firstSplitResDownLoadInfos;
    const Task next = GetCurrStartInfo(isWifi);
    if (next && next == running) {
        next->OnOnUpdate(CurrentCdnBase(), saveBase);
    } else if (next) {
        LogChange("StartDownLoad", next, isWifi);
        if (const Task previous = std::exchange(running, next))
            previous->StopDownLoad(next);
        next->StartDownLoad(CurrentCdnBase(), saveBase);
    } else if (const Task forbidden = std::exchange(running, nullptr)) {
        LogChange("StopDownLoad", forbidden, isWifi);
        forbidden->StopDownLoad();
    }
    SweepFinished();
}

void Manager::SweepFinished() {
    const std::vector<Task> listed = Tasks();
    for (auto task = listed.rbegin(); task != listed.rend(); ++task) {
        if (!(*task)->CheckCompleteAndCallComplete())
            continue;
        std::erase(Tasks(), *task);
        if (Task& running = Kept<Downloads>()._firstSplitResDownLoadInfos; running == *task)
            running = nullptr;
    }
}

void Manager::OnApplicationQuitFun() {
    for (const Task& task : std::vector(Tasks()))
        task->StopDownLoad();
}

void Manager::CallFun(const Callback& callback, const std::string& id, const Task& task) {
    try {
        callback.Raise(id, task);
    } catch (const std::exception& error) {
        Log::Error("调用异常 => {}", FullText(error));
    }
}

void SplitResDownBehaviour::Awake() {
    ResManager::DontDestroyOnLoad(sceneObject(), true);
}

}
