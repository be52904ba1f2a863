#pragma once

#include "platform/engine/scene/routine.h"
#include "resources/ondemand/split_res_info.h"

namespace qx {

/// What a build with on-demand resources knows about its files: their lists, and their versions. Main thread only.
class REFLECT WRAPPED SplitResManager {
public:
    using Report = Action<std::string, Value>;
    /// By the hash of the file's name.
    using EntryMap = Dictionary<int, Ref<SplitResInfo>>;

    /// By the flags "split_res" and "split_limit_res", as they are when either is first asked for. A limited build
    /// starts its scripts only once "streamingRes.zip" is unpacked.
    PROPERTY static bool IsSplitResApp();
    PROPERTY static bool IsSplitLimitResApp();
    /// Reads BuildAppSplitResVersion from the built-in "res/version", and raises when that is missing.
    static void Init();
    /// Forgets the build's kind, its version and the first list of distributed files: the next use reads them again.
    HIDDEN static void ForgetBuildSettings();
    static inline std::string BuildAppSplitResVersion = "0";
    /// The guard of every load: false for an asset that has yet to be downloaded.
    static bool CheckSplitResExist(const std::string& path, std::string_view type);

    // The scripts may replace these paths.
    PROPERTY static std::string UpdateResDir();
    static void UpdateResDir(std::string value);
    PROPERTY static std::string UpdateResListFile();
    static void UpdateResListFile(std::string value);
    PROPERTY static std::string UpdateInfoListFile();
    static void UpdateInfoListFile(std::string value);
    PROPERTY static std::string CdnPath();
    static void CdnPath(std::string value);
    PROPERTY static std::string UpdateVersionPath();
    static void UpdateVersionPath(std::string value);
    PROPERTY static std::string StreamingResZipPath();
    static void StreamingResZipPath(std::string value);
    PROPERTY static std::string StreamingResUnZipFlagFile();
    static void StreamingResUnZipFlagFile(std::string value);
    static inline std::string ServerConfigFile = "ServerConfig.txt";
    static inline std::string ConfigFile = "Config.txt";
    static inline std::string SplitResGroupInfoFile = "SplitResGroupInfo.txt";
    /// Kept for the scripts.
    static inline bool IsDownLoadZip = false;
    /// The list of the on-demand files that are on this device.
    HIDDEN static std::string LocalListPath();

    // The version table.

    /// "-1" when there is none.
    static std::string GetUpdateVersionByKey(std::string_view key);
    PROPERTY static std::string UpdateAppResVersion() { return GetUpdateVersionByKey("res"); }
    PROPERTY static std::string UpdateAppResExVersion() { return GetUpdateVersionByKey("resex"); }
    /// A version that is no number raises, and leaves the file as it was.
    static void CreateVersionPath(const std::string& path, const std::string& resVersion,
                                  const std::string& resexVersion);

    // Lists.

    /// Hands the fields of each line to `callFun` until it answers false; without `lineFlag`, all lines at once.
    static void AnalysisMsg(std::string_view msg, const Array<char16_t>& linesFlag, const Array<char16_t>& lineFlag,
                            const Delegate<bool(Array<std::string>)>& callFun);
    /// Both are false for an empty path, and raise for a file that cannot be read.
    static bool ReadTextLineCallBack(const std::string& url, const Action<std::string>& callFun);
    HIDDEN static bool SplitResInfoCallFun(const std::string& url,
                                           const std::function<void(const Ref<SplitResInfo>&)>& callFun);
    /// Without the lines that the filter accepts. None for a missing file; a failure is logged.
    static EntryMap ReadSplitResInfoFile(const std::string& path, const Delegate<bool(std::string)>& filterFun = {});
    /// Without the types and groups of two "|"-separated masks; none when that leaves nothing.
    static Array<Ref<SplitResInfo>> ReadSplitResInfoFileAtrr(const std::string& path,
                                                             std::string_view maskDownLoadTypes = {},
                                                             std::string_view maskGroupNames = {});
    /// The files "SplitResInfoList.txt" below a folder.
    static Array<std::string> GetSplitResInfoFilesByDir(const std::string& dir);
    /// The diff's entries win. A failure to read or write is logged, and keeps both inputs.
    static void MergeSplitResInfoFile(const std::string& oldpath, const std::string& diffpath,
                                      const std::string& newpath, bool isDeleteOldAndDiff);
    /// Writes what is to be fetched to UpdateResListFile, and lines that only changed to UpdateInfoListFile.
    /// `openGroup` names the groups whose new files are wanted, each between two "<".
    static bool SplitResInfoFileComparison(const std::string& serverAllResListUrl,
                                           const std::string& localSplitResListUrl, std::string_view openGroup);
    /// The entries of the first list that the second lacks in that version, the largest first.
    static Array<Ref<SplitResInfo>> GetUpdateResInfos(const std::string& updateResPath,
                                                      const std::string& updateInfoPath);
    /// Moves everything but the resume markers.
    static bool MergeUpdateRes(const std::string& tempUpdateDir, const std::string& updateDir);
    static std::string GetResInfoStr(std::string_view key, std::string_view fileName, std::string_view dtype,
                                     std::string_view resVer, int64_t size) {
        return SplitResInfo::GetResInfoStr(key, fileName, dtype, resVer, size);
    }
    /// Takes whole paths, below the streaming assets and the update folder. A failure is logged.
    static bool CopyStreamingToUpdateFile(const std::string& src, const std::string& dst);

    // The start-up.

    /// Sets the device up on a first run, and reconciles its files with the package after that was replaced.
    static Engine::Routine CheckUpdateResAndAppResVersion(const Report& report);
    static Engine::Routine CheckUnStreamingResZip(Report report);
    /// Installs the pending files, and merges the list updates among them into the local list.
    static Engine::Routine MovePendingUpdate(Report report);
    static void MovePendingUpdateAllFile();
};

}
