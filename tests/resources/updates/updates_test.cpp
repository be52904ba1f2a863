/*
 * Covers how the data folder is brought up to date from a package, an expansion file, a server, a
 * pending folder or a zip. Ship packs a build, and Refresh runs the script step and then the
 * resource step, which compare its versions with version.txt, a table of name|version lines. Many
 * tests block a target with a folder, kill a child process or damage an archive, then check that
 * installed files are whole and that the rest can still follow. The UnzipThreads tests work
 * directly on archives.
 */
#include "foundation/logging/glog.h"
#include "platform/engine/frame/application.h"
#include "platform/engine/frame/clock.h"
#include "resources/update_fixture.h"
#include "support/peers.h"
#include "support/uiworld_scripts.h"

#include <sys/wait.h>

namespace qx {
namespace {

using namespace Engine;
using namespace Testing;
using testing::ElementsAre;

struct Updates : UpdateFixture {
    static void Ship(ContentFiles files) {
        files.insert(files.end(), {{"assets/spt/vesper/preinit.lua", "exports = {}"},
                                   {"assets/spt/version.txt", "spt|2\n"},
                                   {"builtin/res/version.txt", "res|4\nresen|1"},
                                   {"builtin/DistributeFlags.txt", "en"}});
        PackContent(files);
    }
    void Refresh() {
        Run(ResManager::DecompressScriptBundle("default", report));
        Run(ResManager::UpdateResourceBundleLocalAll(report));
    }
};

TEST_F(Updates, TheVersionTableKeepsItsOrderAndSurvivesAFailedWrite) {
    Ship({});
    // The string is split after BF because a hex escape would otherwise take the following a as
    // another digit.
    Put({{"version.txt", "\xEF\xBB\xBF"
                         "a|1\r\n|b|2|x\nc|\n"}});
    EXPECT_FALSE(ResManager::IsCachedAssetOutOfDate("b", 2));
    // Out of date means different, not older: b is 2, and both 3 and -1 fail to match. The entry c
    // has no number and counts as 0; d is unknown, so that even 0 does not match.
    for (const auto& [name, version] : {std::pair{"b", 3}, {"b", -1}, {"c", 1}, {"d", 0}})
        EXPECT_TRUE(ResManager::IsCachedAssetOutOfDate(name, version)) << name << version;
    ResManager::RecordCacheVersion("a", 3);
    EXPECT_EQ(Got("version.txt"), "b|2\r\nc|0\r\na|3\r\n");

    // A folder named version.txt.tmp blocks the temporary file that the table is written to first.
    // The file and the table that scripts see then both still say 3.
    Put({{"version.txt.tmp/in the way", ""}});
    EXPECT_THROW(ResManager::RecordCacheVersion("a", 4), IOException);
    EXPECT_EQ(Got("version.txt"), "b|2\r\nc|0\r\na|3\r\n");
    RunUi("same(exports.___resver.a, 3)");
    ResManager::ResetCacheVersion();
    EXPECT_TRUE(ResManager::IsCachedAssetOutOfDate("a", 0));
}

TEST_F(Updates, ANewerPackageDropsOnlyWhatItReplacesAndOnlyOnce) {
    Ship({{"bundled/A/a.txt", ""}, {"bundled/distribute/en/A/a.txt", ""}});
    UseZippedPackage();
    // These belong to spt and res, whose versions rise from 1 to 2 and from 3 to 4. The en files
    // below go by resen, which is 1 on both sides.
    const ContentFiles dropped{{"spt/old.lua", ""}, {"res/res_a.ab", ""}, {"resdesc/a.desc.txt", ""}};
    const ContentFiles kept{{"spt/distribute/en/a.lua", ""},
                            {"res/res_extra.ab", ""},
                            {"res/res_distribute_en_a.ab", ""},
                            {"resdesc/Assets/QuarrixRes/distribute/en/a.desc.txt", ""}};
    Put(dropped);
    Put(kept);
    Put({{"version.txt", "spt|1\nres|3\nresen|1\nresex|3\n"}});
    Refresh();
    for (const auto& [path, content] : dropped)
        EXPECT_EQ(Got(path), "none") << path;
    for (const auto& [path, content] : kept)
        EXPECT_EQ(Got(path), "") << path;
    // A recorded name moves to the end of the table, so the order shows the steps: resen was left
    // alone, then spt, resex and finally res were written. A run that stops before the last step
    // still finds res out of date.
    EXPECT_EQ(Got("version.txt"), "resen|1\r\nspt|2\r\nresex|0\r\nres|4\r\n");
    reports.clear();
    Refresh();
    EXPECT_THAT(reports, testing::IsEmpty());
}

TEST_F(Updates, ASetWithoutAVersionOfItsOwnHasTheOneAboveIt) {
    PackContent({{"assets/spt/vesper/preinit.lua", "exports = {}"},
                 {"builtin/res/version.txt", "res|4\nresen\n"},
                 {"builtin/DistributeFlags.txt", "en"}});
    // The package's resen line has no number and takes the 4 of the res line above it, so the
    // device's 3 is out of date.
    Put({{"version.txt", "res|4\nresen|3\n"}});
    Run(ResManager::UpdateResourceBundleLocalAll(report));
    EXPECT_EQ(Got("version.txt"), "res|4\r\nresen|4\r\n");
}

TEST_F(Updates, APackageThatIsNotReadInPlaceIsExtracted) {
    Ship({{"bundled/A/a.txt", ""}, {"assets/spt/a.lua", "a"}, {"assets/spt/distribute/en/b.lua", "b"}});
    ASSERT_FALSE(ResManager::LoadAssetsFromApk());
    UseZippedPackage();
    Put({{"spt/vesper/preinit.lua", "exports = {}"}});
    Refresh();
    EXPECT_EQ(Got("spt/a.lua") + Got("spt/distribute/en/b.lua"), "anone");
    EXPECT_NE(Got("res/res_a.ab"), "none");
}

TEST_F(Updates, FilesBehindAnAddressAreFetchedAndScriptsStayInTheirFolder) {
    Ship({{"builtin/res/list.txt", "res/res_a.ab\nres/gone.ab\nother"}});
    UiEnv();
    ResManager::LoadFromResource("res/list", nullptr);
    const Nginx server;
    WriteFile(server.Root() / "res/res_a.ab", "bundle");
    // The index maps a script's place to its entry: x/a.lua gets the text of one.txt. The line odd
    // has no separator, and ../escaped.lua would leave spt, so both are passed over. The recorded
    // 7 comes from the zip's own version.txt, not from the 2 of the package.
    WriteFile(server.Root() / "spt/default.ab", ZipOf({{"version.txt", "spt|7"},
                                                       {"index.txt", "x/a.lua|one\nodd\n../escaped.lua|one"},
                                                       {"one.txt", "script"}}));
    ApplicationSettings settings = Application::Settings();
    settings.streamingAssetsPath = server.Url("");
    Application::Configure(settings);
    Refresh();
    EXPECT_EQ(Got("spt/x/a.lua") + Got("escaped.lua") + Got("res/res_a.ab") + Got("res/gone.ab"),
              "scriptnonebundlenone");
    EXPECT_FALSE(ResManager::IsCachedAssetOutOfDate("spt", 7));
}

TEST_F(Updates, AnUnreadablePackageIsTriedTenTimes) {
    WriteFile(ScratchFolder() / "package.zip", "cut");
    UseZippedPackage();
    EXPECT_ANY_THROW(Run(ResManager::DecompressScriptBundle("default")));
    // Ten attempts have nine gaps: the last failure is thrown instead of announcing a retry.
    EXPECT_EQ(console.Count("\nNeed Retry "), 9);
    EXPECT_EQ(console.Count("Apk Archive Cannot be read."), 10);
}

TEST_F(Updates, TheExpansionFileIsReadInPlaceWhereItCanBe) {
    Ship({{"bundled/A/a.txt", "shipped"}});
    UseZippedPackage();
    WriteFile(ScratchFolder() / "main.obb",
              ZipOf({{"res/res_a.ab", ZipOf({{"Assets/QuarrixRes/A/a.txt", "expansion"}})},
                     {"res/packed.bin", std::string(500, 'p')},
                     {"res/../escaped.bin", std::string(500, 'e')}}));
    EXPECT_EQ(ResManager::ObbEntryType("res/res_a.ab"), 0);
    RunUi(R"(local path = ...
        luaevt.reg("GET_MAIN_OBB_PATH", function() return path end)
        luaevt.reg("CHECK_MAIN_OBB", function() return true end)
        CS.Quarrix.VantelFramework.ResManager.Init())",
          {(ScratchFolder() / "main.obb").string()});
    Refresh();
    Run(ResManager::SplitResIndexAsyncAll(nullptr));
    // The expansion's text wins over the shipped one without res_a.ab being written to the data
    // folder, while packed.bin is extracted whole.
    EXPECT_EQ(ResManager::LoadRes<TextAsset>("Assets/QuarrixRes/A/a.txt")->text(), "expansion");
    EXPECT_EQ(Got("res/packed.bin").size(), 500u);
    EXPECT_EQ(Got("res/res_a.ab") + Got("escaped.bin"), "nonenone");
    EXPECT_FALSE(ResManager::IsCachedAssetOutOfDate("resex", 4));
}

TEST_F(Updates, ABundleThatCannotBeWrittenRecordsNoVersion) {
    Ship({});
    const auto install = [](const std::string& name) {
        // The name stands nowhere but in the version.txt inside the zip, so ../escaped would lead
        // to res/../escaped.ab if it were not refused.
        const Bytes bytes = ToBytes(ZipOf({{"version.txt", name + "|3"}}));
        ResManager::UpdateResourceBundle(AssetBundle::LoadFromMemory(bytes), bytes);
        return !ResManager::IsCachedAssetOutOfDate(name, 3);
    };
    Put({{"res/blocked.ab/in the way", ""}});
    EXPECT_TRUE(install("kit"));
    EXPECT_FALSE(install("blocked"));
    EXPECT_FALSE(install("../escaped"));
    EXPECT_EQ(Got("escaped.ab"), "none");
}

TEST_F(Updates, AnIndexDiffIsMergedByKeyAndKeptWhenThatFails) {
    Ship({{"assets/res/index.txt", "A|1\nB|0\nD|1\nD|1\nB|1\n"}});
    UseZippedPackage();
    // Both B lines go and B|2 is put at the end, C is new, A with an empty value is deleted, and Z
    // without a separator is ignored. The two equal D lines, which the diff does not name, stay.
    Put({{"pending/res/index.txt.resindex.diff.txt", "B|2\nC|1\nA|\nZ\n"},
         {"pending/res/new.txt.resindex.diff.txt", "N|1"},
         {"pending/res/stuck.txt.resindex.diff.txt", "S|2"},
         {"res/stuck.txt", "S|1"},
         {"res/stuck.txt.tmp/in the way", ""}});
    Run(ResManager::MovePendingUpdate(report));
    EXPECT_EQ(Got("res/index.txt"), "D|1\nD|1\nB|2\nC|1\n");
    EXPECT_EQ(Got("res/new.txt") + Got("res/stuck.txt"), "N|1S|1");
    // The one file left is the diff of stuck.txt, whose temporary file a folder blocks; it waits
    // for another start.
    EXPECT_EQ(ResManager::GetAllFiles(At("pending")).Length(), 1);
    ResManager::MergeResIndexDiff(At("res/new.txt"), At("missing"), At("res/index.txt"));
    EXPECT_EQ(Got("res/index.txt"), "D|1\nD|1\nB|2\nC|1\n");
}

TEST_F(Updates, AStartAfterAFailureOrAKillAtAnyMoveInstallsTheRest) {
    const std::vector<std::string> names{"a.lua", "spt/b.lua", "spt/deep/c.lua", "res/d.ab"};
    const auto stage = [&] {
        for (const std::string& name : names)
            Put({{name, "old"}, {"pending/" + name, "new"}});
    };
    const auto finish = [&] {
        // The value none is allowed, as a kill may fall between removing the old file and moving
        // in the new one.
        for (const std::string& name : names)
            EXPECT_THAT(Got(name), testing::AnyOf("old", "new", "none"));
        EXPECT_GT(ResManager::GetAllFiles(At("pending")).Length(), 0);
        ResManager::MovePendingUpdate();
        for (const std::string& name : names)
            EXPECT_EQ(Got(name), "new");
    };
    // A fork copies just the calling thread: the child has no log writer, and lines logged there
    // would have nobody to write them.
    GLog::SetAllLogEnabled(false);
    for (size_t n = 0; n < names.size(); ++n) {
        // A folder in the way is left there, its pending file dropped, and the rest installed.
        stage();
        remove(At(names[n]));
        Put({{names[n] + "/in the way", ""}});
        ResManager::MovePendingUpdate();
        for (const std::string& name : names)
            EXPECT_EQ(Got(name), name == names[n] ? "none" : "new") << name;
        EXPECT_EQ(ResManager::GetAllFiles(At("pending")).Length(), 0);
        remove_all(At(names[n]));

        stage();
        const pid_t child = fork();
        if (size_t moves = 0; child == 0) {
            // Progress is reported before its file is moved: with n = 3 the kill comes at the
            // fourth report, and finish still finds a pending file.
            RunToEnd(ResManager::MovePendingUpdate([&](const std::string& key, const Value&) {
                if (key == "Progress" && moves++ == n)
                    raise(SIGKILL);
            }));
            // Ends the child without running destructors or going on with the remaining tests, on
            // files that it shares with the parent.
            _exit(0);
        }
        waitpid(child, nullptr, 0);
        finish();
    }
    // So is a file that stands where a folder must.
    Put({{"sets", "a file"}, {"pending/sets/deep/c.lua", "new"}, {"pending/later.lua", "new"}});
    ResManager::MovePendingUpdate();
    EXPECT_EQ(Got("sets") + Got("later.lua"), "a filenew");
    EXPECT_EQ(ResManager::GetAllFiles(At("pending")).Length(), 0);
}

TEST_F(Updates, ALongLoopGivesUpTheFrameAndStartsItsNextSliceWhenResumed) {
    Put({{"pending/a", ""}, {"pending/b", ""}, {"pending/c", ""}, {"pending/d", ""}, {"pending/e", ""}});
    const Routine moves = ResManager::MovePendingUpdate(
        [](const std::string& key, const Value&) { Clock::Advance(key == "Progress" ? 0.15 : 0); });
    // Two moves of 150 ms make a slice of 300 ms, in every frame alike.
    for (const int left : {3, 1}) {
        // Of five files the first slice leaves 3 and the second 1. If time were still measured
        // from the first start, the second slice would end after one move, at 450 ms, and leave 2.
        ASSERT_TRUE(moves->MoveNext());
        EXPECT_EQ(ResManager::GetAllFiles(At("pending")).Length(), left);
    }
    EXPECT_FALSE(moves->MoveNext());
}

TEST_F(Updates, TheDumpHasALineForEachRecordWithADescriptor) {
    UseContent({{"bundled/A/a.txt", "text"}});
    const auto text = ResManager::LoadRes<TextAsset>("Assets/QuarrixRes/A/a.txt");
    ResManager::DumpLoadedAssets();
    const auto dumps =
        ResManager::GetDirAllFiles(At(""), "LoadedAssets_????_*.log", System::IO::SearchOption::TopDirectoryOnly);
    ASSERT_EQ(dumps.Length(), 1);
    // LoadRes leaves RefCnt at 0, while PreloadRes in the script below raises it to 1. The last
    // argument there is a depth: 1 indents the line by four blanks.
    EXPECT_EQ(ReadFile(dumps[0]), "Name=assets/quarrixres/a/a.txt, RefCnt=0, LiveRefCnt=0, Permant=False, "
                                  "Path=Assets/QuarrixRes/A/a.txt, Types=, DepBundles=\n\n");
    // Scripts may write a line themselves: the text comes back with it.
    RunUi(R"(
        local R = CS.Quarrix.VantelFramework.ResManager
        local info = R.PreloadRes("Assets/QuarrixRes/A/a.txt")
        same(R.DumpLoadedAssetsImpl("start\n", info, 1), "start\n    Name=assets/quarrixres/a/a.txt, RefCnt=1, " ..
             "LiveRefCnt=0, Permant=False, Path=Assets/QuarrixRes/A/a.txt, Types=, DepBundles=\n")
        same(R.DumpLoadedAssetsImpl("", nil, 0), "")
        fails("from 0 to 100", R.DumpLoadedAssetsImpl, "", info, -1)
    )");
}

TEST_F(Updates, ScriptsReachThePackagesArchive) {
    Ship({{"bundled/A/a.txt", "text"}});
    UseZippedPackage();
    RunUi(R"(
        local R = CS.Quarrix.VantelFramework.ResManager
        local entry = R.AndroidApkZipArchive:Find("assets/spt/version.txt")
        same(entry.name, "assets/spt/version.txt")
        same(CS.System.IO.StreamReader(R.AndroidApkZipArchive:Open(entry)):ReadToEnd(), "spt|2\n")
        same(R.ObbZipArchive, nil)
    )");
}

TEST_F(Updates, TheSetOfMissingFilesIsOneSetThatScriptsShareAndEveryRefreshEmpties) {
    Ship({{"bundled/A/a.txt", "text"}});
    RunUi(R"(
        local R = CS.Quarrix.VantelFramework.ResManager
        local missing = R.NonExistingFiles
        same(missing:GetType():ToString(), "System.Collections.Generic.HashSet`1[System.String]")
        same(missing.Count, 0)
        same(missing:Add "res/a.ab", true) same(missing:Add "res/b.ab", true) same(missing:Add "res/a.ab", false)
        same(R.NonExistingFiles:Contains "res/b.ab", true) same(R.IsNonExistingFiles "res/b.ab", false)
        same(missing:Remove "res/b.ab", true) same(missing:Remove "res/b.ab", false)
        missing:Add "res/c.ab"
        local seen = ""
        for _, file in pairs(R.NonExistingFiles) do seen = seen .. file .. " " end
        same(seen, "res/a.ab res/c.ab ")
        exports.missing = missing
    )");
    EXPECT_EQ(ResManager::NonExistingFiles().Count(), 2);
    // Refresh empties the set that scripts already hold instead of replacing it; otherwise
    // exports.missing would keep its 2 old entries.
    Refresh();
    RunUi(R"(
        same(exports.missing.Count, 0)
        assert(exports.missing:Equals(CS.Quarrix.VantelFramework.ResManager.NonExistingFiles))
        local numbers = CS.System.Collections.Generic["HashSet`1[System.Int32]"]()
        same(numbers:Add(2.0), true) same(numbers:Contains(2), true) same(numbers:Add(2), false) same(numbers.Count, 1)
    )");
}

TEST_F(Updates, CopiedScriptsKeepTheirPlaceAndAFailureSkipsOnlyItsFile) {
    Ship({{"assets/spt/distribute/en/a.lua", "a"},
          {"assets/spt/distribute/en/b.lua", "b"},
          {"assets/spt/distribute/en/c.txt", "c"}});
    Put({{"spt/distribute/en/a.lua/in the way", ""}});
    Run(ResManager::CopyDecompressedScript("distribute/en", report));
    // The file c.txt is not a script and is not counted. The blocked a.lua costs only itself:
    // b.lua is still copied.
    EXPECT_EQ(reports.front(), "Count 2");
    EXPECT_THAT(ResManager::GetAllFiles(At("spt")).Items(),
                ElementsAre(At("spt/distribute/en/b.lua"), At("spt/distribute/en/a.lua/in the way")));
}

TEST_F(Updates, AZipThatIsCutOrDamagedAnywhereGivesWholeFilesOrNone) {
    GLog::SetAllLogEnabled(false);
    const std::string content(300, 'c');
    const std::string zip = ZipOf({{"a.txt", content}});
    for (size_t place = 0; place < zip.size(); ++place) {
        EXPECT_THROW(ResManager::UnzipPackage(New<MemoryStream>(ToBytes(zip.substr(0, place))), At("out")),
                     IOException);
        std::string damaged = zip;
        damaged[place] ^= 0x55;
        // Damage may go unnoticed where it does not touch the content, such as in a time stamp;
        // what matters then is that whatever file appears holds all 300 bytes.
        try {
            ResManager::UnzipPackage(New<MemoryStream>(ToBytes(damaged)), At("out"));
        } catch (const IOException&) {
            EXPECT_EQ(ResManager::GetAllFiles(At("out")).Length(), 0) << place;
        }
        for (const std::string& file : ResManager::GetAllFiles(At("out")))
            EXPECT_EQ(ReadFile(file), content) << place;
        remove_all(At("out"));
    }
}

struct UnzipThreads : Updates {};

TEST_F(UnzipThreads, HostileNamesWriteNothingOutsideTheFolder) {
    const std::string outside = ScratchFolder() / "absolute";
    // A backslash has to be recognised as a separator as well as a slash, and outside is an
    // absolute path, which would replace the folder when joined to it.
    WriteFile(ScratchFolder() / "a.zip",
              ZipOf({{"dir/", ""}, {"dir/a.txt", "a"}, {"../up", "x"}, {"dir\\..\\..\\up", "x"}, {outside, "x"}}));
    const auto task = ResManager::UnzipPackageBackground(ScratchFolder() / "a.zip", At("out").string());
    ASSERT_TRUE(Eventually([&] { return task->Done.load(); }));
    EXPECT_THAT(ResManager::GetAllFiles(At("out")).Items(), ElementsAre(At("out/dir/a.txt")));
    EXPECT_FALSE(exists(At("up")) || std::filesystem::exists(outside));
    EXPECT_EQ(console.Count("dir, skipped."), 1);
}

TEST_F(UnzipThreads, AnEntryWithoutAPlaceIsSkippedAndTheRestExtracted) {
    // The name . means the folder itself, and a/b needs a folder where the file a already stands.
    // Both are skipped for good; a retry could not help, and none is logged.
    ResManager::UnzipPackage(ToBytes(ZipOf({{".", "x"}, {"a", "file"}, {"a/b", "x"}, {"c", "last"}})), At("out"));
    EXPECT_EQ(Got("out/a") + Got("out/c"), "filelast");
    EXPECT_EQ(console.Count("Skipped an entry that has no place: "), 2);
    EXPECT_EQ(console.Count("\nNeed Retry "), 0);
}

TEST_F(UnzipThreads, ANewFolderAppearsWholeAndOverWhatAKilledRunLeft) {
    // A new folder is filled under the name fresh.unzipping and then takes its real name;
    // stale.txt from the killed run must not come along.
    WriteFile(At("fresh.unzipping/stale.txt"), "from a killed run");
    ResManager::UnzipPackage(ToBytes(ZipOf({{"a/one.txt", "1"}, {"two.txt", "2"}})), At("fresh").string());
    EXPECT_THAT(ResManager::GetAllFiles(At("fresh")).Items(),
                testing::UnorderedElementsAre(At("fresh/a/one.txt"), At("fresh/two.txt")));
    EXPECT_FALSE(exists(At("fresh.unzipping")));

    std::string zip = ZipOf({{"first.ab", "whole"}, {"second.ab", "damaged"}});
    // Changing a letter of the stored content breaks the entry's checksum. This needs the text
    // uncompressed in the zip, since find could not locate it otherwise.
    zip[zip.find("damaged")] = 'D';
    EXPECT_THROW(ResManager::UnzipPackage(ToBytes(zip), At("damaged").string()), IOException);
    EXPECT_EQ(Got("damaged/first.ab") + Got("damaged/second.ab"), "wholenone");
    EXPECT_FALSE(exists(At("damaged.unzipping")));
}

TEST_F(UnzipThreads, ADamagedZipIsTriedThreeTimesAndLeavesNoHalfFile) {
    std::string zip = ZipOf({{"first.ab", "whole"}, {"second.ab", "damaged"}});
    zip[zip.find("damaged")] = 'D';
    EXPECT_THROW(ResManager::UnzipPackage(ToBytes(zip), std::nullopt), IOException);
    EXPECT_EQ(Got("first.ab") + Got("second.ab"), "wholenone");
    EXPECT_EQ(console.Count("\nNeed Retry "), 2);
    // The file first.ab is completed in one of the three tries and not written again.
    EXPECT_EQ(console.Count("Unzip entry Complete: "), 1);
    // A value that is no archive has to pass without an exception, which would fail the test.
    ResManager::UnzipPackageRaw(5, std::nullopt);
}

}
}
