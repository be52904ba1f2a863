/*
 * Reads, filters, merges and compares the text lists of on-demand files. Entries are matched by
 * the hash of the file's name, and of two lines for one file the later wins. The map-based
 * functions go line by line through ReadTextLineCallBack, while the comparison of two whole lists
 * holds them in ListLines. SplitResInfoFileComparison sorts the server's lines into files to fetch
 * and lines that merely changed, and GetUpdateResInfos tells what one list still lacks against
 * another.
 */
#include "foundation/logging/log.h"
#include "platform/runtime/io/files.h"
#include "platform/runtime/strings.h"
#include "resources/ondemand/split_res_manager.h"
#include "resources/updates/update_files.h"

#include <filesystem>

namespace qx {

using namespace Quarrix::VantelFramework;

namespace {

using EntryMap = SplitResManager::EntryMap;

/// Adds the list's entries to the map. A failure raises.
EntryMap ReadInto(const EntryMap& entries, const std::string& path) {
    // An entry replaces an earlier one with the same hash, so the list that is read last wins. The
    // map is a shared handle: the one passed in is filled and handed back.
    SplitResManager::SplitResInfoCallFun(
        path, [&](const Ref<SplitResInfo>& entry) { entries.Set(entry->FileNameHash, entry); });
    return entries;
}

/// The last line for each file of a list, in the order in which the files first appear. It keeps only views of the
/// text: a record for each of many thousand entries would not fit the processor's cache.
class ListLines {
public:
    explicit ListLines(const std::string& path) : text(ReadText(path)) {
        places.reserve(std::ranges::count(text, '\n'));
        // Cutting at either character turns "\r\n" into a line and an empty one, which Parse
        // rejects. Without a final line break, the end falls back to the text's size.
        for (size_t start = 0, end = 0; start < text.size(); start = end + 1) {
            end = std::min(text.find_first_of("\r\n", start), text.size());
            Add(std::string_view(text).substr(start, end - start));
        }
    }
    // The lines are views into the text, and those of a copy would still point into the original.
    ListLines(const ListLines&) = delete;

    const std::vector<std::string_view>& All() const { return lines; }
    Ref<SplitResInfo> Find(int fileNameHash) const {
        const auto place = places.find(fileNameHash);
        return place == places.end() ? nullptr : Parse(lines[place->second]);
    }
    static Ref<SplitResInfo> Parse(std::string_view line) { return SplitResInfo::StrToSplitResInfo(std::string(line)); }

private:
    void Add(std::string_view line) {
        const Ref<SplitResInfo> entry = Parse(line);
        if (!entry)
            return;
        // Lines for the files A, B, A leave two: the third replaces the first in place, so A keeps
        // its position with its latest content.
        if (const auto [place, isNew] = places.emplace(entry->FileNameHash, lines.size()); isNew)
            lines.push_back(line);
        else
            lines[place->second] = line;
    }

    std::string text;
    std::vector<std::string_view> lines;
    std::unordered_map<int, size_t> places;
};

// Empty parts are dropped: "a||b" cut at "|" gives "a" and "b", so a field after an empty one
// moves up. Without separators the whole text is one part.
std::vector<std::string> CutAtAny(std::string_view text, const Array<char16_t>& separators) {
    std::vector<std::string> parts;
    std::u16string part;
    const auto close = [&] {
        if (!part.empty())
            parts.push_back(Strings::FromUtf16(std::exchange(part, {})));
    };
    for (const char16_t unit : Strings::ToUtf16(text))
        separators&& separators.Contains(unit) ? close() : part.push_back(unit);
    close();
    return parts;
}

bool IsFolder(const std::string& path) {
    return std::filesystem::is_directory(Files::SystemPath(path));
}

// With nothing to list, no file is made. ReadSplitResInfoFile answers none for a missing list.
void InstallUnlessEmpty(const std::string& text, const std::string& path) {
    if (!text.empty())
        Install(text, path);
}

}

void SplitResManager::AnalysisMsg(std::string_view msg, const Array<char16_t>& linesFlag,
                                  const Array<char16_t>& lineFlag, const Delegate<bool(Array<std::string>)>& callFun) {
    if (!callFun)
        return;
    const Array<std::string> lines(CutAtAny(msg, linesFlag));
    // An empty message still makes one call, with no lines in it. The answer to this single call
    // is ignored.
    if (msg.empty() || !lineFlag || lineFlag.IsEmpty()) {
        callFun(lines);
        return;
    }
    for (const std::string& line : lines)
        if (!callFun(Array<std::string>(CutAtAny(line, lineFlag))))
            return;
}

bool SplitResManager::ReadTextLineCallBack(const std::string& url, const Action<std::string>& callFun) {
    if (url.empty())
        return false;
    const Ref<StreamReader> reader = New<StreamReader>(New<FileStream>(url, FileMode::Read));
    while (const std::optional<std::string> line = reader->ReadLine())
        callFun.Raise(*line);
    return true;
}

bool SplitResManager::SplitResInfoCallFun(const std::string& url,
                                          const std::function<void(const Ref<SplitResInfo>&)>& callFun) {
    return ReadTextLineCallBack(url, [&](const std::string& line) {
        if (const Ref<SplitResInfo> entry = SplitResInfo::StrToSplitResInfo(line))
            callFun(entry);
    });
}

EntryMap SplitResManager::ReadSplitResInfoFile(const std::string& path, const Delegate<bool(std::string)>& filterFun) {
    if (!Files::Exists(path))
        return nullptr;
    const EntryMap entries;
    try {
        ReadTextLineCallBack(path, [&](const std::string& line) {
            if (const auto entry = filterFun && filterFun(line) ? nullptr : SplitResInfo::StrToSplitResInfo(line))
                entries.Set(entry->FileNameHash, entry);
        });
    } catch (const std::exception& error) {
        // Entries read before the failure stay in the map and are returned.
        Log::Error("ReadSplitResInfoFile OpenReadText path [{}] ====>> {}", path, FullText(error));
    }
    return entries;
}

Array<Ref<SplitResInfo>> SplitResManager::ReadSplitResInfoFileAtrr(const std::string& path,
                                                                   std::string_view maskDownLoadTypes,
                                                                   std::string_view maskGroupNames) {
    const std::vector<std::string> types = FieldsOf(maskDownLoadTypes);
    const std::vector<std::string> groups = FieldsOf(maskGroupNames);
    const EntryMap entries = ReadSplitResInfoFile(path, [&](const std::string& line) {
        // Works on the raw line: for "base|video|a.mp4|3|10" the type mask "video" finds
        // "|video|", and the group mask "base" finds the start "base|". The bar keeps "base" from
        // matching a group "base2".
        return std::ranges::any_of(
                   types, [&](const std::string& type) { return Strings::Contains(line, "|" + type + "|"); }) ||
               std::ranges::any_of(groups, [&](const std::string& group) { return line.starts_with(group + "|"); });
    });
    if (!entries || entries.IsEmpty())
        return nullptr;
    std::vector<Ref<SplitResInfo>> kept;
    for (const auto& [hash, entry] : entries)
        kept.push_back(entry);
    return Array<Ref<SplitResInfo>>(std::move(kept));
}

Array<std::string> SplitResManager::GetSplitResInfoFilesByDir(const std::string& dir) {
    return IsFolder(dir)
               ? ResManager::GetDirAllFiles(dir, "SplitResInfoList.txt", System::IO::SearchOption::AllDirectories)
               : Array<std::string>();
}

void SplitResManager::MergeSplitResInfoFile(const std::string& oldpath, const std::string& diffpath,
                                            const std::string& newpath, bool isDeleteOldAndDiff) {
    const bool hasOld = Files::Exists(oldpath);
    const bool hasDiff = Files::Exists(diffpath);
    if ((oldpath == diffpath && oldpath == newpath) || (!hasOld && !hasDiff))
        return;
    if (hasOld != hasDiff) {
        // With a single input there is nothing to merge: the file is moved or copied unparsed, or
        // left alone when it already is the target.
        if (const std::string& only = hasOld ? oldpath : diffpath; only != newpath)
            isDeleteOldAndDiff ? PlatDependant::MoveFile(only, newpath) : PlatDependant::CopyFile(only, newpath);
        return;
    }
    const bool isWritten = Log::Failures([&] {
        std::string text;
        // The diff is read second, so its entries replace the old ones. The text is complete
        // before Install runs, which lets the target be one of the inputs.
        for (const auto& [hash, entry] : ReadInto(ReadInto({}, oldpath), diffpath))
            text += entry->ResInfo + "\n";
        Install(text, newpath);
        return true;
    });
    // Inputs are deleted only after the new list is written, and one that is itself the target is
    // kept.
    for (const std::string& input : {oldpath, diffpath})
        if (isWritten && isDeleteOldAndDiff && !PlatDependant::IsFileSameName(input, newpath))
            PlatDependant::DeleteFile(input);
}

bool SplitResManager::SplitResInfoFileComparison(const std::string& serverAllResListUrl,
                                                 const std::string& localSplitResListUrl, std::string_view openGroup) {
    if (!Files::Exists(serverAllResListUrl) || !Files::Exists(localSplitResListUrl) ||
        serverAllResListUrl == localSplitResListUrl)
        return false;
    // Clears what an earlier comparison left in the folder. A list that comes out empty is not
    // written, so it would not replace an old one.
    DeleteFolder(UpdateResDir());
    const ListLines local(localSplitResListUrl);
    const ListLines server(serverAllResListUrl);
    std::string updates;
    std::string changedLines;
    for (const std::string_view line : server.All()) {
        // Not null, as ListLines keeps only lines that parsed.
        const Ref<SplitResInfo> entry = ListLines::Parse(line);
        const Ref<SplitResInfo> present = local.Find(entry->FileNameHash);
        // Versions are compared as text, and any difference counts: 3 on the server against 4 here
        // is fetched. A file that is absent here is wanted when it is forced or its group is open:
        // "<a<b<" opens "a" and "b", but not "ab".
        const bool isWanted = present ? present->ResVer != entry->ResVer
                                      : entry->DownloadType == SplitBundleDownloadType::ForcedDownload ||
                                            Strings::Contains(openGroup, "<" + entry->GroupName + "<");
        // A file with the same version but another line, such as a new type, needs just its line
        // updated. An absent file that is not wanted goes into neither list.
        if (isWanted)
            updates += entry->ToString() + "\n";
        else if (present && present->ResInfo != entry->ResInfo)
            changedLines += entry->ToString() + "\n";
    }
    InstallUnlessEmpty(updates, UpdateResListFile());
    InstallUnlessEmpty(changedLines, UpdateInfoListFile());
    return true;
}

Array<Ref<SplitResInfo>> SplitResManager::GetUpdateResInfos(const std::string& updateResPath,
                                                            const std::string& updateInfoPath) {
    const EntryMap wanted = ReadSplitResInfoFile(updateResPath);
    if (!wanted)
        return nullptr;
    const EntryMap fetched = ReadSplitResInfoFile(updateInfoPath);
    std::vector<Ref<SplitResInfo>> left;
    // Version 3 wanted against version 2 in the second list is still left to fetch. Without a
    // second list, everything is left.
    for (const auto& [hash, entry] : wanted)
        if (const auto known = fetched ? fetched.GetOr(hash, nullptr) : nullptr;
            !known || known->ResVer != entry->ResVer)
            left.push_back(entry);
    std::ranges::sort(left, std::greater(), [](const Ref<SplitResInfo>& entry) { return entry->Size; });
    return Array<Ref<SplitResInfo>>(std::move(left));
}

bool SplitResManager::MergeUpdateRes(const std::string& tempUpdateDir, const std::string& updateDir) {
    if (!IsFolder(tempUpdateDir) || !IsFolder(updateDir))
        return false;
    // The folders below are kept: "temp/res/a" goes to "res/a" in the target. Files ending in
    // ".url" are the resume markers and stay behind.
    for (const std::string& file : FilesBelow(tempUpdateDir))
        if (!file.ends_with(".url"))
            PlatDependant::MoveFile(file, std::filesystem::path(updateDir) /
                                              std::filesystem::path(file).lexically_relative(tempUpdateDir));
    return true;
}

}
