#pragma once

#include "foundation/platform/plat_dependant.h"

namespace qx {

enum class REFLECT DownLoadState { None = -1, OnDownLoad, OnDownLoadComplete };

/// The values of a list's second field. The client acts only on "forced".
class REFLECT WRAPPED SplitBundleDownloadType {
public:
    static constexpr const char* None = "None";
    static constexpr const char* ScatterDownload = "scatter";
    static constexpr const char* SelectDownload = "select";
    static constexpr const char* ForcedDownload = "forced";
    static constexpr const char* VideoDownload = "video";
};

/// One on-demand file: a line "group|type|file|version|size" of a list, and the state of its transfer.
/// A file whose name leaves its group's folder is never fetched, placed or deleted.
class REFLECT WRAPPED SplitResInfo final : public Object {
public:
    static constexpr const char* Error_404 = "(404) Not Found";

    /// Takes the fields and the line that they came from. Fewer than five is a logged error.
    SplitResInfo(const Array<std::string>& resInfo, const std::string& info);
    /// None for a line that is no entry, or that belongs to a distribution which is not active.
    static Ref<SplitResInfo> StrToSplitResInfo(const std::string& info);
    static std::string GetResInfoStr(std::string_view groupName, std::string_view fileName, std::string_view dtype,
                                     std::string_view resVer, int64_t size);
    /// What the names of the active distributions' files contain. With the flag they are built anew.
    static Array<std::string> GetInitDistributeFlagsResConfig(bool isRest = false);
    /// The next call above makes the list again.
    HIDDEN static void ForgetInitDistributeFlagsResConfig();

    // Only the main thread uses these: a transfer takes its own copies.
    std::string GroupName;
    std::string FileName;
    std::string ResVer;
    int Size = 0;
    std::string ResInfo;
    std::string DownloadType;
    int FileNameHash = -1;

    Locked<Ref<PlatDependant::TaskProgress>> CurrTaskProgress;
    Locked<std::optional<std::string>> Error;
    PROPERTY DownLoadState CurrDownLoadState() const { return _downLoadState; }
    PROPERTY bool Done() const { return _downLoadState == DownLoadState::OnDownLoadComplete; }
    void LuaSetDownLoadComplete() { _downLoadState = DownLoadState::OnDownLoadComplete; }

    /// Below a content server's base, and below the update folder.
    std::string GetServerFileName() const;
    std::string GetLocalFileName() const;
    std::string ToString() const override;
    bool DeleteFile() const;

    /// Starts a transfer that resumes, unless one is running or the file is complete. The count has no effect.
    Ref<PlatDependant::TaskProgress> StartDownLoadRes(const std::string& cdnBase, const std::string& saveBase,
                                                      int retryCount = 0);
    void StopDownLoadRes();

private:
    struct HIDDEN Transfer {
        std::string cdnBase;
        std::string serverPath;
        std::string temporaryPath;
        std::string localName;
        std::string line;
    };

    /// On a thread of the pool.
    HIDDEN void Complete(const Transfer& transfer, const std::string& error, const std::string& id);
    /// True when the file is in place.
    HIDDEN bool Settle(const Transfer& transfer, const std::string& error);

    std::atomic<DownLoadState> _downLoadState = DownLoadState::None;
    Locked<std::string> _currTaskProgressId;
};

/// A line "group|type|flag|isDownloadLocal", which only the scripts act on.
class REFLECT WRAPPED SplitResGroupInfo final : public Object {
public:
    SplitResGroupInfo(std::string_view groupName, std::string dtype, std::string_view flag, int isDownloadLocal);
    static Ref<SplitResGroupInfo> StrToSplitResGroupInfo(std::string_view info);
    /// Only the first three fields, so the text does not parse back.
    static std::string GetSplitResGroupInfo(std::string_view groupName, std::string_view dtype, std::string_view flag,
                                            int isDownloadLocal);

    /// The group's name and the flag, in lower case.
    std::string Key;
    std::string Flag;
    std::string DownloadType;
    int IsDownloadLocal;

    std::string ToString() const override { return GetSplitResGroupInfo(Key, DownloadType, Flag, 0); }
};

}
