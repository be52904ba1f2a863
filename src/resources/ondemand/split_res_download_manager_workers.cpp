#include "foundation/logging/log.h"
#include "platform/engine/web/http_transfer.h"
#include "platform/runtime/io/files.h"
#include "platform/runtime/threads/threads.h"
#include "resources/ondemand/split_res_download_manager.h"
#include "resources/ondemand/split_res_manager.h"
#include "resources/updates/update_files.h"

// What the transfers' threads call: the choice of a content server, and the placing of files.
namespace qx {

using namespace Quarrix::VantelFramework;
using Manager = SplitResDownLoadManager;

namespace {

constexpr int probeTimeoutMilliseconds = 15'000;

Locked<std::string> _currCdnBase;
Locked<std::vector<std::string>> _cdnBaseArr;
std::mutex _lock;

/// Raises for a path that leaves the update folder.
std::string LocalPathOf(const std::string& path) {
    const std::string folder = InUpdateFolder("");
    const std::string relative = path.starts_with(folder) ? path.substr(folder.size()) : path;
    if (!Files::StaysInside(relative))
        throw ArgumentException(fmt::format("\"{}\" leaves the update folder.", path));
    return folder + relative;
}

/// A shipped list, or one that was cut, may end in the middle of a line; the new one must not become part of that.
void AppendLine(const std::string& path, const std::string& line) {
    const Ref<Stream> list = PlatDependant::OpenAppend(path, true);
    char last = '\n';
    if (const int64_t length = list->Length(); length > 0) {
        const Ref<Stream> reader = New<FileStream>(path, FileMode::Read);
        reader->Position(length - 1);
        reader->Read(std::span(&last, 1));
    }
    list->Write(fmt::format("{}{}\n", last == '\n' ? "" : "\n", line));
}

}

std::string Manager::CurrentCdnBase() {
    return _currCdnBase;
}

void Manager::RefreshCdnBaseArr(const std::string& cdnBase, const Array<std::string>& cdnBaseArr) {
    _currCdnBase = cdnBase;
    if (!cdnBaseArr)
        return;
    std::vector<std::string> bases = cdnBaseArr.Items();
    std::erase(bases, "");
    _cdnBaseArr = std::move(bases);
}

std::string Manager::GetCheckCdnFileName() {
    return fmt::format("cdn.txt?{}", DateTime::Now().Ticks);
}

bool Manager::RemoteFileExists(const std::string& fileUrl) {
    bool exists = false;
    std::stop_source stop;
    const auto onHead = [&](const Engine::HttpResponseHead& head) {
        exists = !head.IsError();
        stop.request_stop();
    };
    const Engine::HttpTransfer probe{.url = fileUrl,
                                     .timeoutMilliseconds = probeTimeoutMilliseconds,
                                     .onHead = onHead,
                                     .onData = [](std::string_view) {}};
    IgnoringFailure([&] { probe.Run(stop.get_token()); });
    return exists;
}

bool Manager::CheckCdnUrl(const std::string& cdnBase) {
    const std::vector<std::string> bases = _cdnBaseArr;
    if (cdnBase.empty() && bases.empty())
        return true;
    if (!IsNetworkReachable || cdnBase != CurrentCdnBase())
        return false;
    const auto answers = [](const std::string& base) { return RemoteFileExists(base + GetCheckCdnFileName()); };
    if (bases.size() <= 1 || answers(cdnBase))
        return true;
    const auto other =
        std::ranges::find_if(bases, [&](const std::string& base) { return base != cdnBase && answers(base); });
    if (other != bases.end())
        _currCdnBase = *other;
    return other == bases.end();
}

bool Manager::MergeRes(const std::string& localTempPath, const std::string& saveLocalResPath,
                       const std::string& resInfo) {
    const std::lock_guard lock(_lock);
    try {
        PlatDependant::DeleteFile(localTempPath + ".url");
        PlatDependant::MoveFile(localTempPath, LocalPathOf(saveLocalResPath));
        if (!resInfo.empty())
            AppendLine(SplitResManager::LocalListPath(), resInfo);
        return true;
    } catch (const std::exception& error) {
        Log::Exception("{} ==>>> {}", resInfo, FullText(error));
        return false;
    }
}

bool Manager::DeleteRes(const std::string& path) {
    bool isDeleted = false;
    IgnoringFailure([&] {
        if (Files::Exists(LocalPathOf(path))) {
            Files::Delete(LocalPathOf(path));
            isDeleted = true;
        }
    });
    return isDeleted;
}

}
