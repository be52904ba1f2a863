/*
 * Times three kinds of resource work with Bench::ReportRatio. Unpacking is set against the `unzip`
 * program, while parsing an index and comparing two lists are each set against the same work at a
 * tenth of the size. The inputs are built before the timed rounds begin, so making them costs
 * neither side anything.
 */
#include "foundation/logging/glog.h"
#include "resources/ondemand/split_res_manager.h"
#include "resources/res_manager.h"
#include "support/process.h"
#include "support/timing.h"

#include <fmt/format.h>

namespace qx {
namespace {

using namespace Testing;

std::string Lines(int count, fmt::format_string<int&> pattern) {
    std::string text;
    for (int i = 0; i < count; ++i)
        text += fmt::format(pattern, i);
    return text;
}

void UnpackingSmallFiles(benchmark::State& state) {
    GLog::SetLogInfoEnabled(false);
    const std::string zip = ScratchFolder() / "small.zip";
    // The files spread over 50 folders, a hundred to each: number 51 becomes spt/1/51.lua and
    // holds "return 51" a hundred times.
    RunCommand({"/usr/bin/python3", "-c", R"(
import sys, zipfile
with zipfile.ZipFile(sys.argv[1], "w", 8) as archive:
    for i in range(5000):
        archive.writestr(f"spt/{i % 50}/{i}.lua", f"return {i}\n" * 100)
)",
                zip});
    int round = 0;
    // Both sides draw on one counter, so each call unpacks into a folder that no earlier round has
    // filled.
    const auto freshFolder = [&] { return (ScratchFolder() / std::to_string(++round)).string(); };
    Bench::ReportRatio(
        state, {"unpacking 5,000 small files", "`unzip`", 1.5}, 5000,
        [&] { ResManager::UnzipPackage(zip, freshFolder()); },
        [&] { RunCommand({"unzip", "-q", zip, "-d", freshFolder()}); }, 5);
}
QX_BENCHMARK(UnpackingSmallFiles);

void ParsingATenfoldIndex(benchmark::State& state) {
    const auto parse = [](int count) {
        return
            [index = Lines(count, "Assets/QuarrixRes/Game/{0}.png|{0}.png|res_common<res_game|0|Texture2D,Sprite\n")] {
                ResManager::ParseAssetsDesc(index);
            };
    };
    // Linear growth gives about 10 and stays under 12; quadratic growth would give about 100.
    Bench::ReportRatio(state, {"parsing an index of 50,000 lines", "one of 5,000", 12}, 1, parse(50'000), parse(5'000));
}
QX_BENCHMARK(ParsingATenfoldIndex);

void ComparingTenfoldLists(benchmark::State& state) {
    const auto compare = [](int count) {
        const std::string stem = ScratchFolder() / std::to_string(count);
        // The lists differ in the fourth field of every line, 2 against 1, so no line matches its
        // counterpart.
        WriteFile(stem + ".server", Lines(count, "kits|scatter|res_kit_{}.ab|2|1000\n"));
        WriteFile(stem + ".local", Lines(count, "kits|scatter|res_kit_{}.ab|1|1000\n"));
        return [stem] { SplitResManager::SplitResInfoFileComparison(stem + ".server", stem + ".local", ""); };
    };
    Bench::ReportRatio(state, {"comparing on-demand lists of 50,000 lines", "lists of 5,000", 12}, 1, compare(50'000),
                       compare(5'000));
}
QX_BENCHMARK(ComparingTenfoldLists);

}
}
