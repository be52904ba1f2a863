#include "resources/ondemand/split_res_info.h"

#include "foundation/logging/log.h"
#include "platform/runtime/strings.h"
#include "resources/ondemand/split_res_download_manager.h"
#include "resources/updates/update_files.h"

namespace qx {

using namespace Quarrix::VantelFramework;
using Strings::Contains;
using TaskProgress = PlatDependant::TaskProgress;

namespace {

constexpr size_t entryFields = 5;

Locked<Array<std::string>> _InitDistributeFlagsResList{nullptr};

bool IsOfActiveDistribution(const std::string& fileName) {
    if (!Contains(fileName, "res_distribute_") && !Contains(fileName, "distribute/"))
        return true;
    const Array<std::string> patterns = SplitResInfo::GetInitDistributeFlagsResConfig();
    return std::ranges::any_of(patterns.Items(),
                               [&](const std::string& pattern) { return Contains(fileName, pattern); });
}

std::string WithSlashes(std::string_view path) {
    return Strings::Replace(path, "\\", "/");
}

}

SplitResInfo::SplitResInfo(const Array<std::string>& resInfo, const std::string& info) {
    if (!resInfo || resInfo.Items().size() < entryFields) {
        Log::Error("SplitResInfo is Init ERROR!!!!!");
        return;
    }
    GroupName = resInfo[0];
    DownloadType = Strings::Trim(resInfo[1]);
    FileName = resInfo[2];
    ResVer = resInfo[3];
    Size = Strings::TryParseInt(resInfo[4]).value_or(0);
    ResInfo = info;
    FileNameHash = Strings::StableHash(FileName);
}

Ref<SplitResInfo> SplitResInfo::StrToSplitResInfo(const std::string& info) {
    std::vector<std::string> fields = FieldsOf(info);
    if (fields.size() < entryFields || !IsOfActiveDistribution(fields[2]))
        return nullptr;
    return New<SplitResInfo>(Array<std::string>(std::move(fields)), info);
}

std::string SplitResInfo::GetResInfoStr(std::string_view groupName, std::string_view fileName, std::string_view dtype,
                                        std::string_view resVer, int64_t size) {
    return fmt::format("{}|{}|{}|{}|{}", groupName, dtype, WithSlashes(fileName), resVer, size);
}

void SplitResInfo::ForgetInitDistributeFlagsResConfig() {
    _InitDistributeFlagsResList = nullptr;
}

Array<std::string> SplitResInfo::GetInitDistributeFlagsResConfig(bool isRest) {
    if (isRest || !_InitDistributeFlagsResList.Get()) {
        std::vector<std::string> patterns;
        for (const std::string& flag : ResManager::GetDistributeFlags())
            patterns.insert(patterns.end(), {"res_distribute_" + flag + "_", "distribute/" + flag + "/",
                                             "distribute/" + flag + ".txt"});
        _InitDistributeFlagsResList = Array<std::string>(std::move(patterns));
    }
    return _InitDistributeFlagsResList;
}

std::string SplitResInfo::GetServerFileName() const {
    return (GroupName == "spt" ? "allSpt/" : GroupName == "videos" ? "videos/" : "allRes/") + WithSlashes(FileName);
}

std::string SplitResInfo::GetLocalFileName() const {
    return (GroupName == "spt" ? "spt/" : GroupName == "videos" ? "videos/" : "res/") + WithSlashes(FileName);
}

std::string SplitResInfo::ToString() const {
    return ResInfo.empty() ? GetResInfoStr(GroupName, FileName, DownloadType, ResVer, Size) : ResInfo;
}

bool SplitResInfo::DeleteFile() const {
    return IsSafeName(FileName) && SplitResDownLoadManager::DeleteRes(GetLocalFileName());
}

Ref<TaskProgress> SplitResInfo::StartDownLoadRes(const std::string& cdnBase, const std::string& saveBase,
                                                 int /*retryCount*/) {
    if (_downLoadState != DownLoadState::None || !IsSafeName(FileName))
        return nullptr;
    const Transfer transfer{cdnBase, cdnBase + GetServerFileName(), saveBase + GetLocalFileName() + ".temp",
                            GetLocalFileName(), ToString()};
    const std::string id = std::to_string(DateTime::Now().Ticks);
    _currTaskProgressId = id;
    Error = "";
    _downLoadState = DownLoadState::OnDownLoad;
    const auto onDone = [self = Ref(this), transfer](const Ref<TaskProgress>& progress, const std::string& endedId) {
        self->Complete(transfer, progress->Error.Get().value_or(""), endedId);
    };
    const Ref<TaskProgress> progress = Log::Failures([&] {
        return PlatDependant::DownloadLargeOpenAppendFile(id, transfer.serverPath, transfer.temporaryPath, ResVer,
                                                          onDone);
    });
    CurrTaskProgress = progress;
    if (!progress)
        _downLoadState = DownLoadState::None;
    return progress;
}

void SplitResInfo::Complete(const Transfer& transfer, const std::string& error, const std::string& id) {
    if (_currTaskProgressId.Get() != id || Done())
        return;
    if (Settle(transfer, error))
        return LuaSetDownLoadComplete();
    // A probe takes its time: by now the state may be that of a newer transfer.
    _currTaskProgressId.Update([&](const std::string& current) {
        if (DownLoadState running = DownLoadState::OnDownLoad; current == id)
            _downLoadState.compare_exchange_strong(running, DownLoadState::None);
    });
}

bool SplitResInfo::Settle(const Transfer& transfer, const std::string& error) {
    if (error.empty() || Contains(error, "(416) Requested Range"))
        return SplitResDownLoadManager::MergeRes(transfer.temporaryPath, transfer.localName, transfer.line);
    if (Contains(error, Error_404) && SplitResDownLoadManager::CheckCdnUrl(transfer.cdnBase)) {
        Error = Error_404;
        Log::Info("(404) Not Found ==> {}", transfer.serverPath);
    } else if (error == "timedout") {
        Error = error;
        Log::Info("StartDownLoadResBase ==> {} ==>>> {}", transfer.serverPath, error);
    }
    return false;
}

void SplitResInfo::StopDownLoadRes() {
    if (_downLoadState != DownLoadState::OnDownLoad)
        return;
    // First, so that the late completion is ignored.
    _currTaskProgressId = "";
    if (const Ref<TaskProgress> progress = CurrTaskProgress.Exchange(nullptr))
        progress->Cancel();
    DownLoadState running = DownLoadState::OnDownLoad;
    _downLoadState.compare_exchange_strong(running, DownLoadState::None);
}

SplitResGroupInfo::SplitResGroupInfo(std::string_view groupName, std::string dtype, std::string_view flag,
                                     int isDownloadLocal)
    : Key(Strings::ToLower(groupName)), Flag(Strings::ToLower(flag)), DownloadType(std::move(dtype)),
      IsDownloadLocal(isDownloadLocal) {}

Ref<SplitResGroupInfo> SplitResGroupInfo::StrToSplitResGroupInfo(std::string_view info) {
    const std::vector<std::string> fields = FieldsOf(info);
    if (fields.size() < 4)
        return nullptr;
    return New<SplitResGroupInfo>(fields[0], fields[1], fields[2], Strings::TryParseInt(fields[3]).value_or(0));
}

std::string SplitResGroupInfo::GetSplitResGroupInfo(std::string_view groupName, std::string_view dtype,
                                                    std::string_view flag, int /*isDownloadLocal*/) {
    return fmt::format("{}|{}|{}", groupName, dtype, flag);
}

}
