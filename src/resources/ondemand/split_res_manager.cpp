/*
 * Works out from the distribution flags whether the build has on-demand resources, and keeps the
 * answer until ForgetBuildSettings drops it. Init depends on that answer: in a build without such
 * resources it reads nothing. The paths that scripts may replace sit in one Places record, shared
 * by the getters and setters. The version table is "key|value" text that CreateVersionPath writes
 * and GetUpdateVersionByKey reads from the file on each call. CopyStreamingToUpdateFile brings
 * shipped files into the update folder and turns a failure into false.
 */
#include "resources/ondemand/split_res_manager.h"

#include "foundation/logging/log.h"
#include "platform/engine/assets/resources.h"
#include "platform/runtime/io/files.h"
#include "platform/runtime/strings.h"
#include "platform/runtime/threads/kept.h"
#include "resources/ondemand/split_res_download_manager.h"
#include "resources/updates/update_files.h"

namespace qx {

using namespace Engine;
using namespace Quarrix::VantelFramework;

namespace {

// The two list paths are built from UpdateResDir, so it has to stay declared before them. They are
// derived once, when the record is made.
struct Places {
    std::string UpdateResDir = InUpdateFolder("UpdateRes");
    std::string UpdateResListFile = UpdateResDir + "/UpdateResList.txt";
    std::string UpdateInfoListFile = UpdateResDir + "/UpdateInfoList.txt";
    std::string CdnPath = InUpdateFolder("cdn.txt");
    std::string UpdateVersionPath = InUpdateFolder("version.txt");
    std::string StreamingResZipPath = InStreamingFolder("streamingRes.zip");
    std::string StreamingResUnZipFlagFile = InUpdateFolder("res/IsSplitLimitResApp.txt");
};

// The second field reads the first, so their order matters. A build with just "split_limit_res"
// counts as both limited and on-demand.
struct BuildKind {
    bool isLimited = ResManager::GetDistributeFlags().Contains("split_limit_res");
    bool isOnDemand = isLimited || ResManager::GetDistributeFlags().Contains("split_res");
};

// Empty means not worked out yet: the flags are read when InitSplitFlag fills it.
std::optional<BuildKind>& KnownKind() {
    static std::optional<BuildKind> kind;
    return kind;
}

const BuildKind& InitSplitFlag() {
    std::optional<BuildKind>& kind = KnownKind();
    if (!kind)
        kind.emplace();
    return *kind;
}

// Set at the end of Init, so a missing version resource leaves it false and the next call tries
// again.
bool isInit = false;

/// The trimmed second field of each line whose first is the key.
std::vector<std::string> ValuesOf(std::string_view key, std::string_view text) {
    // For the key "res", the lines "res|12" and "res|13" give "12" and "13" in that order. The
    // callers choose between duplicates: Init takes the first, GetUpdateVersionByKey the last.
    std::vector<std::string> values;
    for (const std::string& line : LinesOf(text))
        if (const std::vector<std::string> fields = FieldsOf(line); fields.size() >= 2 && fields[0] == key)
            values.emplace_back(Strings::Trim(fields[1]));
    return values;
}

// Both failures are raised for CopyStreamingToUpdateFile, which logs them and answers false.
void CopyFromPackage(const std::string& source, const std::string& target) {
    if (!ResManager::AndroidApkZipArchive())
        throw Exception("CopyStreamingToUpdateFile ZIP ===>> Apk Archive Cannot be read.");
    if (!InstallFromPackage(PackageEntryOf(source), target))
        throw Exception("CopyStreamingToUpdateFile ZIP is No File ===>> " + PackageEntryOf(source));
}

}

bool SplitResManager::IsSplitResApp() {
    return InitSplitFlag().isOnDemand;
}

bool SplitResManager::IsSplitLimitResApp() {
    return InitSplitFlag().isLimited;
}

void SplitResManager::ForgetBuildSettings() {
    KnownKind().reset();
    isInit = false;
    BuildAppSplitResVersion = "0";
    SplitResInfo::ForgetInitDistributeFlagsResConfig();
}

void SplitResManager::Init() {
    if (!IsSplitResApp() || isInit)
        return;
    // A version resource without a "res" line is no error and leaves this value.
    BuildAppSplitResVersion = "0";
    const Ref<TextAsset> versions = Resources::Load<TextAsset>("res/version");
    if (!versions)
        throw Exception("SplitResManager Init ERROR [ res/version.txt ] !!!!");
    if (const std::vector<std::string> values = ValuesOf("res", versions->text()); !values.empty())
        BuildAppSplitResVersion = values.front();
    isInit = true;
}

bool SplitResManager::CheckSplitResExist(const std::string& path, std::string_view type) {
    if (!IsSplitResApp() || SplitResDownLoadManager::CheckResOnLoad(path, type))
        return true;
    if (GLog::IsLogInfoEnabled())
        Log::Error("调用了本地没有得资源 ===>>> {}    {}", path, type);
    return false;
}

std::string SplitResManager::UpdateResDir() {
    return Kept<Places>().UpdateResDir;
}

void SplitResManager::UpdateResDir(std::string value) {
    // The paths of the two lists stay where they were, although they were first derived from this
    // folder.
    Kept<Places>().UpdateResDir = std::move(value);
}

std::string SplitResManager::UpdateResListFile() {
    return Kept<Places>().UpdateResListFile;
}

void SplitResManager::UpdateResListFile(std::string value) {
    Kept<Places>().UpdateResListFile = std::move(value);
}

std::string SplitResManager::UpdateInfoListFile() {
    return Kept<Places>().UpdateInfoListFile;
}

void SplitResManager::UpdateInfoListFile(std::string value) {
    Kept<Places>().UpdateInfoListFile = std::move(value);
}

std::string SplitResManager::CdnPath() {
    return Kept<Places>().CdnPath;
}

void SplitResManager::CdnPath(std::string value) {
    Kept<Places>().CdnPath = std::move(value);
}

std::string SplitResManager::UpdateVersionPath() {
    return Kept<Places>().UpdateVersionPath;
}

void SplitResManager::UpdateVersionPath(std::string value) {
    Kept<Places>().UpdateVersionPath = std::move(value);
}

std::string SplitResManager::StreamingResZipPath() {
    return Kept<Places>().StreamingResZipPath;
}

void SplitResManager::StreamingResZipPath(std::string value) {
    Kept<Places>().StreamingResZipPath = std::move(value);
}

std::string SplitResManager::StreamingResUnZipFlagFile() {
    return Kept<Places>().StreamingResUnZipFlagFile;
}

void SplitResManager::StreamingResUnZipFlagFile(std::string value) {
    Kept<Places>().StreamingResUnZipFlagFile = std::move(value);
}

std::string SplitResManager::LocalListPath() {
    return InUpdateFolder("LocalSplitResList.txt");
}

std::string SplitResManager::GetUpdateVersionByKey(std::string_view key) {
    const std::string path = UpdateVersionPath();
    // A missing file reads as an empty table, so it gives "-1" just as a missing key does.
    const std::vector<std::string> values = ValuesOf(key, Files::Exists(path) ? ReadText(path) : "");
    return values.empty() ? "-1" : values.back();
}

void SplitResManager::CreateVersionPath(const std::string& path, const std::string& resVersion,
                                        const std::string& resexVersion) {
    if (path.empty())
        return;
    // Has to stay ahead of Install, so that a bad number raises while the old table is still
    // untouched.
    const int version = Strings::ParseInt(resVersion);
    // The "cdn" line starts one below the resource version: "12" gives "cdn|11", while "0" stays
    // "cdn|0".
    std::string text =
        fmt::format("res|{}\nresex|{}\ncdn|{}\n", resVersion, resexVersion, version > 0 ? version - 1 : version);
    // Each flag gets a line such as "split_res|12", which the start-up later looks for. Flags
    // named "res" or "resex" are left out, because the last line of a key wins and would hide the
    // values above.
    for (const std::string& flag : ResManager::GetDistributeFlags())
        if (!flag.empty() && flag != "res" && flag != "resex")
            text += fmt::format("{}|{}\n", flag, resVersion);
    Install(text, path);
}

bool SplitResManager::CopyStreamingToUpdateFile(const std::string& src, const std::string& dst) {
    if (PlatDependant::IsFileSameName(src, dst))
        return false;
    // The prefix alone would accept a path that climbs out again through "..", so the rest of the
    // path is tested as well.
    const auto isBelow = [](const std::string& path, const std::string& folder) {
        return path.starts_with(folder) && Files::StaysInside(path.substr(folder.size()));
    };
    if (!isBelow(src, InStreamingFolder("")) || !isBelow(dst, InUpdateFolder(""))) {
        Log::Error("CopyFile [{}] [{}] dir is ERROR !!!!", src, dst);
        return false;
    }
    // Decides whether the source is read as an entry of the package's archive or as an ordinary
    // file. An ordinary file that is missing gives false without a log entry.
    const bool isInPackage = StreamingKind() != Streaming::Folder && ResManager::LoadAssetsFromApk();
    try {
        if (isInPackage)
            CopyFromPackage(src, dst);
        else if (Files::Exists(src))
            Install(New<FileStream>(src, FileMode::Read), dst);
        else
            return false;
        return true;
    } catch (const std::exception& error) {
        if (isInPackage)
            Log::Error("CopyStreamingToUpdateFile ZIP [{} ==>> {}]{}\nNeed Retry 0", src, dst, FullText(error));
        else
            Log::Error("CopyStreamingToUpdateFile [{} ==>> {}]{}", src, dst, FullText(error));
        return false;
    }
}

}
