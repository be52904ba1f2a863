/*
 * Starts downloads into streams or files and decides whether an earlier partial file can be
 * continued. The overloads fill in defaults and end in the one that hands the work to the
 * connected HTTP client. A resumable download also keeps a small marker file beside the target,
 * whose first line is the version that the bytes belong to.
 */
#include "foundation/connections.h"
#include "foundation/platform/plat_dependant.h"
#include "platform/runtime/strings.h"

namespace qx::Quarrix::PlatExt {

namespace {

using TaskProgress = PlatDependant::TaskProgress;

constexpr int plainPollMilliseconds = 1;
constexpr int resumablePollMilliseconds = 200;

// The openers of PlatDependant log a failure and give none. For the marker that is not enough, so
// none becomes an exception here, which leaves DownloadLargeOpenAppendFile before the download
// starts.
template <class Text>
Ref<Text> Opened(const Ref<Text>& marker, const std::string& path) {
    if (!marker)
        throw IOException(path + " cannot be opened.");
    return marker;
}

// Existence is tested first, because a missing marker is the normal case of a first download and
// must not raise.
bool MarkerNames(const std::string& marker, std::string_view version) {
    return PlatDependant::IsFileExist(marker) &&
           Opened(PlatDependant::OpenReadText(marker), marker)->ReadLine() == version;
}

/// The old file goes before the marker changes: its bytes must never count as those of the new version.
Ref<Stream> StartAfresh(const std::string& target, const std::string& marker, std::string_view version) {
    // OpenWrite deletes the old target. If no new one can be opened, the marker stays as it was
    // and the caller gets none.
    Ref<Stream> stream = PlatDependant::OpenWrite(target, true);
    if (!stream)
        return nullptr;
    const Ref<StreamWriter> writer = Opened(PlatDependant::OpenWriteText(marker), marker);
    writer->Write(version);
    writer->Close();
    return stream;
}

}

Ref<TaskProgress> PlatDependant::DownloadLargeFile(const std::string& uri, const Ref<Stream>& dst, bool rangeEnabled,
                                                   const DownloadDone& OnDone, int checktime) {
    const auto& download = Foundation::Connected(&Foundation::Connections::download, "The HTTP client");
    return download(uri, dst, rangeEnabled, OnDone, checktime);
}

Ref<TaskProgress> PlatDependant::DownloadLargeFile(const std::string& uri, const Ref<Stream>& dst,
                                                   const DownloadDone& OnDone) {
    return DownloadLargeFile(uri, dst, false, OnDone, plainPollMilliseconds);
}

Ref<TaskProgress> PlatDependant::DownloadLargeFile(const std::string& uri, const Ref<Stream>& dst) {
    return DownloadLargeFile(uri, dst, nullptr);
}

Ref<TaskProgress> PlatDependant::DownloadLargeFile(const std::string& uri, const std::string& file) {
    const Ref<Stream> stream = OpenWrite(file, true);
    return stream ? DownloadLargeFile(uri, stream) : nullptr;
}

Ref<TaskProgress> PlatDependant::DownloadLargeOpenAppendFile(const std::string& currTaskProgressId,
                                                             const std::string& url, const std::string& dst,
                                                             std::string_view resVer,
                                                             const Action<Ref<TaskProgress>, std::string>& OnDone) {
    if (url.empty() || dst.empty())
        return nullptr;
    const std::string marker = dst + ".url";
    // The trimmed text is both written and compared, so " 1.2 " and "1.2" count as the same
    // version.
    const std::string_view version = Strings::Trim(resVer);
    // For "a.bin" the marker is "a.bin.url". Both files must exist: a matching marker without its
    // target starts afresh. The same flag later tells the client to ask for a range, so appending
    // and range requests go together.
    const bool continues = MarkerNames(marker, version) && IsFileExist(dst);
    const Ref<Stream> stream = continues ? OpenAppend(dst, true) : StartAfresh(dst, marker, version);
    if (!stream)
        return nullptr;
    // Captures by copy, since it runs on a pool thread after this method has returned and its
    // reference parameters may be gone.
    const auto report = [=](const Ref<TaskProgress>& progress) { OnDone.Raise(progress, currTaskProgressId); };
    return DownloadLargeFile(url, stream, continues, report, resumablePollMilliseconds);
}

}
