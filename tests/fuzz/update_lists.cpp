// The text files of updates: the asset index ("path|name|dependencies|size|types"), the version file
// ("name|version") and the on-demand lists ("group|type|file|version|size"), each read line by line as the resource
// manager reads them. The first byte chooses the file.
#include "engine_setup.h"
#include "fuzz.h"
#include "quiet_log.h"
#include "resources/assets/asset_records.h"
#include "resources/assets/res_tables.h"
#include "resources/ondemand/split_res_info.h"
#include "resources/ondemand/split_res_manager.h"
#include "resources/updates/update_files.h"

#include <fstream>

using namespace qx;
using namespace qx::Quarrix::VantelFramework;

namespace {

// Parsing fills the process-wide asset table, where each entry must then hold a record with a
// path.
void ReadIndex(std::string_view text) {
    ResManager::ParseAssetsDesc(text);
    for (const auto& [path, desc] : ResTables::Get().AssetDescs)
        if (!desc || desc->Path.empty())
            __builtin_trap();
    // The table outlives this call, so entries left in it would be checked again under the next
    // input.
    ResTables::Get().AssetDescs.Clear();
}

void ReadVersions(std::string_view text) {
    for (const std::string& line : LinesOf(text))
        VersionRecord::Parse(line);
}

void ReadOnDemandList(std::string_view text) {
    static const std::string path = (Fuzzing::ScratchFolder() / "SplitResInfoList.txt").string();
    // The temporary stream closes at the end of this statement, so the text is flushed before the
    // reader opens the path; truncation drops what a longer earlier input left.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    if (const auto entries = SplitResManager::ReadSplitResInfoFile(path))
        for (const auto& [hash, entry] : entries)
            if (!entry || entry->FileNameHash != hash)
                __builtin_trap();
    // Parses the same text without the file, so that each accepted entry also builds its local
    // name.
    for (const std::string& line : LinesOf(text))
        if (const Ref<SplitResInfo> entry = SplitResInfo::StrToSplitResInfo(line))
            entry->GetLocalFileName();
}

void CutMessage(std::string_view text) {
    const Array<char16_t> lines{u'\n', u';'};
    const Array<char16_t> fields{u'|', u','};
    SplitResManager::AnalysisMsg(text, lines, fields, [](const Array<std::string>&) { return true; });
}

}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // This also creates the scratch folder, without which the on-demand list's file could not be
    // written.
    Fuzzing::StartEngine();
    Fuzzing::QuietLog();
    return 0;
}

QX_FUZZ_TARGET {
    std::string_view bytes = Fuzzing::BytesOf(data, size);
    switch (Fuzzing::TakeByte(bytes) % 4) {
    // A first byte of 6 leaves 2 and reads an on-demand list; empty input counts as 0 and reads an
    // empty index.
    case 0:
        Fuzzing::Refusable([&] { ReadIndex(bytes); });
        break;
    case 1:
        Fuzzing::Refusable([&] { ReadVersions(bytes); });
        break;
    case 2:
        Fuzzing::Refusable([&] { ReadOnDemandList(bytes); });
        break;
    default:
        Fuzzing::Refusable([&] { CutMessage(bytes); });
        break;
    }
    return 0;
}
