/*
 * Checks how split resources get onto a device: which files the lists and the version table keep,
 * drop or request, how pending files are installed, and how downloads resume, give way and end.
 * Ship packs a build and initialises the manager, Put lays out the data folder, Check or Fetch
 * runs the step, and Got reads the outcome. A list line has the form group|kind|file
 * name|version|size. The manager keeps global state, so a test that needs a build ships it first;
 * OnDemandThreads does so in its constructor.
 */
#include "app/binding/ui_world.h"
#include "app/components/lua_behaviour.h"
#include "foundation/connections.h"
#include "net/http/large_download.h"
#include "platform/engine/frame/application.h"
#include "resources/ondemand/split_res_download_manager.h"
#include "resources/ondemand/split_res_manager.h"
#include "resources/ondemand/url_picture_cache.h"
#include "resources/update_fixture.h"
#include "support/peers.h"
#include "support/uiworld_scripts.h"

namespace qx {
namespace {

using namespace Engine;
using namespace Testing;
using testing::ElementsAre;
using Downloads = SplitResDownLoadManager;
using Network = SplitResDownLoadNetwork;
using Task = Ref<SplitResDownLoadInfo>;

struct OnDemand : UpdateFixture {
    static void Ship(const std::string& flags, const ContentFiles& more = {}) {
        ContentFiles files{{"builtin/DistributeFlags.txt", flags},
                           {"builtin/res/version.txt", "res|7"},
                           {"assets/InAppSplitResList.txt", "g|forced|in.ab|1|1\n"},
                           {"assets/AllResList.txt", ""},
                           {"assets/SplitResGroupInfo.txt", ""},
                           {"assets/Config.txt", ""}};
        // Entries of a test come after the defaults, so a list given in more takes the place of
        // the empty one with the same name.
        files.insert(files.end(), more.begin(), more.end());
        PackContent(files);
        UseZippedPackage();
        SplitResManager::Init();
    }
    void Check() { Run(SplitResManager::CheckUpdateResAndAppResVersion(report)); }
};

TEST_F(OnDemand, AFirstRunSetsTheDeviceUpOnce) {
    Ship("split_res<res");
    // Without a split_res line the device counts as new: its res|9 gives way to the package's
    // res|7 although 9 is higher, old scripts go, and the local list starts from the in-app one.
    Put({{"spt/old.lua", ""}, {"version.txt", "res|9"}});
    Check();
    EXPECT_EQ(Got("version.txt"), "res|7\nresex|0\ncdn|6\nsplit_res|7\n");
    EXPECT_EQ(Got("spt/old.lua") + Got("LocalSplitResList.txt"), "noneg|forced|in.ab|1|1\n");
    EXPECT_EQ(reports.size(), 8u);
    Check();
    EXPECT_EQ(reports.size(), 8u);
}

TEST_F(OnDemand, ANewBuildKeepsTheFilesThatStillMatch) {
    Ship("split_res",
         {{"assets/AllResList.txt", "g|s|same.ab|1|1\ng|s|resized.ab|3|9\ng|s|newer.ab|4|1\ng|forced|in.ab|1|1\n"}});
    // The version decides what stays: resized.ab is 3 on both sides and just takes over the new
    // size 9, while newer.ab goes from 2 to 4 and loses both its line and its file. The line for
    // ../secret is dropped, but its file outside res must survive.
    Put({{"version.txt", "res|6\nresex|5\ncdn|5\nsplit_res|6\n"},
         {"res/resized.ab", "r"},
         {"res/newer.ab", "n"},
         {"secret", "s"},
         {"LocalSplitResList.txt", "g|s|same.ab|1|1\ng|s|resized.ab|3|1\ng|s|newer.ab|2|1\ng|s|../secret|1|1\n"}});
    Check();
    EXPECT_EQ(Got("LocalSplitResList.txt"), "g|s|same.ab|1|1\ng|s|resized.ab|3|9\ng|forced|in.ab|1|1\n");
    EXPECT_EQ(Got("res/resized.ab") + Got("res/newer.ab") + Got("secret"), "rnones");
    EXPECT_EQ(Got("version.txt"), "res|7\nresex|5\ncdn|6\nsplit_res|7\n");
}

TEST_F(OnDemand, ALimitedBuildStartsItsScriptsOnlyOnceItIsUnpacked) {
    Ship("split_limit_res", {{"assets/streamingRes.zip", ZipOf({{"spt/vesper/preinit.lua", ""}})}});
    // Connect gets the predicate because the scripts of a limited build are still inside the
    // archive; luaEnv stays empty until Check has unpacked it.
    Vesper::UiWorld::Connect(SplitResManager::IsSplitLimitResApp);
    EXPECT_FALSE(LuaBehaviour::luaEnv());
    ResManager::ResetCacheVersion();
    Check();
    EXPECT_TRUE(LuaBehaviour::luaEnv());
    EXPECT_EQ(Got("res/IsSplitLimitResApp.txt"), "ok\n");
    reports.clear();
    Check();
    EXPECT_THAT(reports, testing::IsEmpty());
}

TEST_F(OnDemand, AMissingLimitedArchiveFailsTheCheck) {
    Ship("split_limit_res");
    EXPECT_THAT([&] { Check(); },
                testing::ThrowsMessage<Exception>(testing::HasSubstr("is Error ===>> assets/streamingRes.zip")));
    EXPECT_EQ(reports.back(), "Error ");
}

TEST_F(OnDemand, PendingListsJoinTheLocalOneOverWhatAnInterruptedRunLeft) {
    Ship("split_res");
    // For a.ab the leftover .temp says 1 and the new list 2, so 2 is kept; in.ab rises from the
    // package's 1 to 2. The line of b.ab, known to the leftover alone, must not be lost.
    Put({{"pending/SplitResInfoList.txt.temp", "g|s|a.ab|1|1\ng|s|b.ab|1|1\n"},
         {"pending/SplitResInfoList.txt", "g|s|a.ab|2|1\n"},
         {"pending/res/SplitResInfoList.txt", "g|s|in.ab|2|1\n"},
         {"pending/res/a.ab", "a"}});
    Run(ResManager::MovePendingUpdate(report));
    EXPECT_EQ(Got("LocalSplitResList.txt"), "g|s|in.ab|2|1\ng|s|a.ab|2|1\ng|s|b.ab|1|1\n");
    EXPECT_EQ(Got("res/a.ab"), "a");
    EXPECT_EQ(ResManager::GetAllFiles(At("pending")).Length(), 0);
}

TEST_F(OnDemand, ComparingListsPicksChangedForcedAndOpenFiles) {
    Ship("split_res<cn");
    // The file old is requested for its higher version, new for its open group, must and the cn
    // file as forced ones. Not requested are same, which is unchanged, closed, whose group is not
    // open, the en file, which is for another flag, and short, which lacks a field. Blanks around
    // a field and empty fields do not count.
    Put({{"local", "g|s|same|1|1\ng|s|old|1|1\ng|s|moved|1|1\n"},
         {"server", "g|s|same|1|1\ng|s|old|2|5\nh|s|moved|1|1\ng|s|closed|1|1\nopen||s|new|1|9\ng| forced |must|1|x\n"
                    "g|forced|res_distribute_en_x|1|1\ng|forced|res_distribute_cn_x|1|2\ng|forced|short|1\n"}});
    ASSERT_TRUE(SplitResManager::SplitResInfoFileComparison(At("server"), At("local"), "<open<"));
    // The version of moved is still 1 and just its group changes from g to h, so its line is
    // recorded here instead of joining the files to fetch.
    EXPECT_EQ(Got("UpdateRes/UpdateInfoList.txt"), "h|s|moved|1|1\n");
    std::vector<std::string> names;
    for (const auto& entry : SplitResManager::GetUpdateResInfos(SplitResManager::UpdateResListFile(), ""))
        names.push_back(entry->FileName);
    // The files come largest first: 9, 5, 2, and then must, whose size x is no number.
    EXPECT_THAT(names, ElementsAre("new", "old", "res_distribute_cn_x", "must"));
    EXPECT_EQ(SplitResManager::ReadSplitResInfoFileAtrr(At("server"), "s", "h|x").Length(), 2);
}

TEST_F(OnDemand, AScriptReadsAListWithoutTheLinesThatItsFilterAccepts) {
    Put({{"list.txt", "g|s|kept.ab|1|1\ng|s|dropped.ab|1|1\n"}});
    const Value read = RunUi(R"(
        local path, missing = ...
        same(CS.SplitResManager.ReadSplitResInfoFile(missing), nil)
        return CS.SplitResManager.ReadSplitResInfoFile(path, function(line) return line:find("dropped", 1, true) ~= nil end)
    )",
                             {At("list.txt").string(), At("missing.txt").string()});
    const auto entries = read.As<Dictionary<int, Ref<SplitResInfo>>>();
    ASSERT_EQ(entries.Count(), 1);
    for (const auto& [hash, entry] : entries)
        EXPECT_EQ(entry->FileName, "kept.ab");
}

TEST_F(OnDemand, ANewBuildJudgesAFileByItsLastLine) {
    Ship("split_res", {{"assets/AllResList.txt", "g|s|current.ab|2|1\ng|s|ahead.ab|1|1\n"}});
    // The list names current.ab with 1 and later with 2; the build has 2, so the last line makes
    // it match, and one line is left. The first line of ahead.ab would match, but its last says 2
    // against the build's 1, and the file is removed.
    Put({{"version.txt", "res|6\ncdn|5\nsplit_res|6\n"},
         {"res/current.ab", "2"},
         {"res/ahead.ab", "2"},
         {"LocalSplitResList.txt", "g|s|current.ab|1|1\ng|s|ahead.ab|1|1\ng|s|current.ab|2|1\ng|s|ahead.ab|2|1\n"}});
    Check();
    EXPECT_EQ(Got("LocalSplitResList.txt"), "g|s|current.ab|2|1\n");
    EXPECT_EQ(Got("res/current.ab") + Got("res/ahead.ab"), "2none");
}

TEST_F(OnDemand, NoListUpdateIsLostToAKilledMergeOrAFileThatCannotTakeItsPlace) {
    Ship("split_res");
    for (const std::string blocked : {"res/a.ab", "spt/b.lua"}) {
        ClearData();
        // The .temp list stands for a finished merge that was not yet put in place and has to be
        // used; .temp.tmp was cut off in the middle of a line and has to be thrown away.
        Put({{"pending/SplitResInfoList.txt.temp", "g|s|a.ab|1|1\n"},
             {"pending/SplitResInfoList.txt.temp.tmp", "g|s|a"},
             {"pending/SplitResInfoList.txt", "spt|s|b.lua|1|1\n"},
             {"pending/res/a.ab", "a"},
             {"pending/spt/b.lua", "b"},
             {blocked + "/in the way", ""}});
        // The file that a folder keeps from its place is dropped; the rest is installed.
        const char* dropped = "A pending update cannot take its place, and is dropped: ";
        const int droppedBefore = console.Count(dropped);
        ResManager::MovePendingUpdate();
        EXPECT_EQ(Got("LocalSplitResList.txt"), "g|forced|in.ab|1|1\ng|s|a.ab|1|1\nspt|s|b.lua|1|1\n");
        EXPECT_EQ(Got("res/a.ab") + Got("spt/b.lua") + Got("SplitResInfoList.txt.temp.tmp"),
                  blocked == "res/a.ab" ? "nonebnone" : "anonenone");
        EXPECT_EQ(Got(blocked + "/in the way"), "");
        EXPECT_EQ(ResManager::GetAllFiles(At("pending")).Length(), 0);
        EXPECT_EQ(console.Count(dropped), droppedBefore + 1);
    }
}

TEST_F(OnDemand, AMergeSkipsDamagedLinesAndKeepsItsInputsWhenItFails) {
    Ship("split_res");
    // The length is passed because the text contains a zero byte, at which a plain literal would
    // end. After the first line come damaged ones: unreadable bytes, empty fields, and a line that
    // is too short.
    Put({{"old", std::string("g|s|a|1|1\r\n\xff\0|\n||||\ng|s|b|1", 26)},
         {"diff", "g|s|c|1|1"},
         {"new.tmp/in the way", ""}});
    SplitResManager::MergeSplitResInfoFile(At("old"), At("diff"), At("new"), true);
    EXPECT_EQ(Got("diff") + Got("new"), "g|s|c|1|1none");
    remove_all(At("new.tmp"));
    SplitResManager::MergeSplitResInfoFile(At("old"), At("diff"), At("new"), true);
    EXPECT_EQ(Got("old") + Got("diff") + Got("new"), "nonenoneg|s|a|1|1\ng|s|c|1|1\n");
}

TEST_F(OnDemand, AFinishedDownloadAreaIsInstalledWithoutItsMarkers) {
    Put({{"UpdateRes/res/a.ab", "new"}, {"UpdateRes/res/a.ab.url", "3"}, {"res/a.ab", "old"}});
    EXPECT_FALSE(SplitResManager::MergeUpdateRes(At("missing"), At("")));
    EXPECT_TRUE(SplitResManager::MergeUpdateRes(At("UpdateRes"), At("")));
    EXPECT_EQ(Got("res/a.ab") + Got("res/a.ab.url") + Got("UpdateRes/res/a.ab.url"), "newnone3");
}

struct OnDemandThreads : OnDemand {
    OnDemandThreads() {
        Ship("split_res");
        Foundation::TheConnections().download = StartLargeDownload;
    }
    static Array<Ref<SplitResInfo>> Entries(std::initializer_list<const char*> lines) {
        std::vector<Ref<SplitResInfo>> entries;
        std::ranges::transform(lines, std::back_inserter(entries), SplitResInfo::StrToSplitResInfo);
        return Array<Ref<SplitResInfo>>(std::move(entries));
    }
    // An end is noted as id:error, so "both:" is a success; "none" in place of the error means
    // that no task was passed.
    Task Fetch(const std::string& id, const Array<Ref<SplitResInfo>>& files, float timeout = 0,
               Network rule = Network::AllNetwork) {
        const auto onComplete = [this](const std::string& ended, const Task& task) {
            ends.push_back(ended + ":" + (task ? task->Error : "none"));
        };
        return Downloads::DownLoadSplitResBySplitResInfos(id, files, nullptr, nullptr, onComplete, timeout, 2, false,
                                                          rule);
    }

    std::vector<std::string> ends;
};

TEST_F(OnDemandThreads, FailsOverResumesAndThenLetsTheAssetLoad) {
    const Nginx server;
    WriteFile(server.Root() / "live/cdn.txt", "");
    WriteFile(server.Root() / "live/allRes/res_kits.ab", "0123456789");
    WriteFile(server.Root() / "live/allSpt/ui/a.lua", "abc");
    const auto files = Entries({"kits|s|res_kits.ab|3|10", "spt|s|ui\\a.lua|1|3"});
    // Five of ten bytes are there and the marker 3 equals the version of the entry, so the
    // download may go on at byte 5. The server's first bytes differ, and RESUM56789 proves that
    // they were not fetched again.
    Put({{"UpdateRes/res/res_kits.ab.temp", "RESUM"}, {"UpdateRes/res/res_kits.ab.temp.url", "3"}});
    Downloads::Init(files, server.Url("/dead/"), {server.Url("/dead/"), "", server.Url("/live/")});
    EXPECT_FALSE(SplitResManager::CheckSplitResExist("Assets/QuarrixRes/Kits/home.png", "LoadRes"));

    const Task task = Fetch("both", files);
    ASSERT_TRUE(RunUntil([&] { return !ends.empty(); }));
    EXPECT_EQ(Got("res/res_kits.ab") + Got("spt/ui/a.lua"), "RESUM56789abc");
    EXPECT_EQ(std::pair(task->CurrDownItemCount(), task->CurrSize()), std::pair(2, 13));
    EXPECT_EQ(SplitResManager::ReadSplitResInfoFileAtrr(At("LocalSplitResList.txt")).Length(), 2);
    EXPECT_TRUE(SplitResManager::CheckSplitResExist("Assets/QuarrixRes/Kits/home.png", "LoadRes"));
    Fetch("again", files);
    EXPECT_THAT(ends, ElementsAre("both:", "again:none"));
}

TEST_F(OnDemandThreads, AFileThatIsMissingUnplaceableOrHostileNeverCompletes) {
    const Nginx server;
    WriteFile(server.Root() / "allRes/blocked.ab", "b");
    // The server would resolve allRes/../escaped to this file, so the refusal has to come from the
    // client.
    WriteFile(server.Root() / "escaped", "e");
    Put({{"res/blocked.ab/in the way", ""}});
    const auto files = Entries({"g|s|../escaped|1|1", "g|s|blocked.ab|1|1", "g|s|missing.ab|1|1"});
    Downloads::Init(files, server.Url("/"), nullptr);
    const Task task = Fetch("doomed", files);
    // A failed file is tried again and does not end the task: blocked.ab has to show up twice in
    // the log, and the first end noted is the cancellation.
    ASSERT_TRUE(
        RunUntil([&] { return task->Error == "(404) Not Found" && console.Count("blocked.ab|1|1 ==>>> ") >= 2; }));
    EXPECT_EQ(task->CurrDownItemCount(), 0);
    EXPECT_EQ(Got("escaped"), "none");
    Downloads::CancelDownLoadById("doomed");
    EXPECT_THAT(ends, ElementsAre("doomed:CancelDownLoad"));
}

TEST_F(OnDemandThreads, TasksGiveWayObeyTheirNetworkRuleAndTimeOut) {
    const ScriptedPeer silent([](const PeerConnection& connection) { connection.WaitForClose(); });
    const auto files = Entries({"g|s|a.ab|1|1", "videos|video|intro.mp4|1|1"});
    const auto running = [&] {
        return int(files[0]->CurrDownLoadState() == DownLoadState::OnDownLoad) +
               2 * int(files[1]->CurrDownLoadState() == DownLoadState::OnDownLoad);
    };
    Downloads::Init(files, silent.Url(), nullptr);
    Downloads::DownLoadSplitVideoRes(Downloads::GetSplitResInfo("x/videos/intro.mp4"),
                                     Network::ReachableViaLocalAreaNetwork);
    RunFrames();
    EXPECT_EQ(running(), 2);
    // The new task pushes the video aside, 2 becoming 1; when it times out after 0.5 seconds the
    // video takes over again.
    Fetch("urgent", {files[0]}, 0.5f);
    RunFrames();
    EXPECT_EQ(running(), 1);
    RunSeconds(1);
    EXPECT_THAT(ends, ElementsAre("urgent:DownLoadTimeOut"));
    EXPECT_EQ(running(), 2);

    ApplicationSettings settings = Application::Settings();
    settings.reachability = NetworkReachability::ReachableViaCarrierDataNetwork;
    Application::Configure(settings);
    RunFrames();
    EXPECT_EQ(running(), 0);
    // This queues 201 tasks; the list gives up the oldest of them, 0, to make room for the last.
    for (int i = 0; i <= 200; ++i)
        Fetch(std::to_string(i), {files[0]});
    EXPECT_EQ(ends.back(), "0:OutDownLoadList");
}

TEST_F(OnDemandThreads, ATransferThatIsCutGoesOnFromItsLastByte) {
    const ScriptedPeer server([](const PeerConnection& connection) {
        // The first answer promises 10 bytes and delivers 4. A request from another offset than 4
        // would get the same start again and could not complete the file.
        const bool resumes = connection.ReceiveRequest().find("bytes=4-") != std::string::npos;
        connection.Send(
            resumes ? "HTTP/1.1 206 Partial Content\r\nContent-Range: bytes 4-9/10\r\nContent-Length: 6\r\n\r\n456789"
                    : "HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\n0123");
    });
    const auto files = Entries({"g|s|a.ab|1|10"});
    Downloads::Init(files, server.Url(), nullptr);
    Fetch("cut", files);
    ASSERT_TRUE(RunUntil([&] { return !ends.empty(); }));
    EXPECT_EQ(Got("res/a.ab"), "0123456789");
}

TEST_F(OnDemandThreads, AWholeLeftOverIsPlacedAndAnOlderOneFetchedAfresh) {
    const Nginx server;
    WriteFile(server.Root() / "allRes/whole.ab", "server");
    WriteFile(server.Root() / "allRes/older.ab", "server");
    // DEVICE has all 6 bytes and the marker of version 2, so it is placed without a transfer. DEV
    // carries the marker 1 of an older version, and its bytes must not be continued.
    Put({{"UpdateRes/res/whole.ab.temp", "DEVICE"},
         {"UpdateRes/res/whole.ab.temp.url", "2"},
         {"UpdateRes/res/older.ab.temp", "DEV"},
         {"UpdateRes/res/older.ab.temp.url", "1"},
         {"LocalSplitResList.txt", "g|s|without a line end|1|1"}});
    const auto files = Entries({"g|s|whole.ab|2|6", "g|s|older.ab|2|6"});
    Downloads::Init(files, server.Url("/"), nullptr);
    Fetch("both", files);
    ASSERT_TRUE(RunUntil([&] { return !ends.empty(); }));
    EXPECT_EQ(Got("res/whole.ab") + Got("res/older.ab"), "DEVICEserver");
    // The existing line had no line end; written straight behind it, the first new record would
    // merge with it and 2 would be read instead of 3.
    EXPECT_EQ(SplitResManager::ReadSplitResInfoFileAtrr(At("LocalSplitResList.txt")).Length(), 3);
}

TEST(PictureCache, FetchesOnceAndReadsItsFileByItsLiteralName) {
    using Quarrix::VantelFramework::UrlPictureChache;
    const ConsoleCapture console;
    std::vector<int> widths;
    const auto ask = [&](const std::string& url) {
        const size_t before = widths.size();
        UrlPictureChache::GetCachePicCallback(
            url, 1, 1, New<SceneObject>()->AddComponent<DummyBehav>(),
            [&](const Ref<Sprite>& sprite) { widths.push_back(sprite ? sprite->texture()->width() : 0); });
        ASSERT_TRUE(RunUntil([&] { return widths.size() > before; }));
    };
    const Nginx server;
    WriteFile(server.Root() / "a/b.png", PlainPng(6, 2, 0));
    ask(server.Url("/a%2fb.png?size=1#top"));
    remove(server.Root() / "a/b.png");
    // The file is gone from the server, so a width of 6 can come only from the cache, which takes
    // %2F and A for the same address as %2f and a. The query size=2 is another picture, and its
    // failed download gives a null sprite, noted as 0.
    ask(server.Url("/A%2Fb.png?size=1#top"));
    ask(server.Url("/a%2fb.png?size=2"));
    EXPECT_THAT(widths, ElementsAre(6, 6, 0));
    // The failed download says so in these words, without the error's own text.
    EXPECT_THAT(console.Messages(), testing::Contains("Download Pic Error\n"));
    EXPECT_EQ(UrlPictureChache::Encode("", "abc"), "3cd24fb0d6963f7d");
    // The bytes fb ff are +/8= in Base64; the form used here has - and _ instead and drops the
    // padding. Sixteen hex digits follow.
    EXPECT_THAT(UrlPictureChache::Encode("\xfb\xff", ""), testing::MatchesRegex("-_8[0-9a-f]{16}"));
}

}
}
