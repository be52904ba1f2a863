#include "foundation/connections.h"
#include "foundation/helpers/bool_value.h"
#include "foundation/helpers/cache_util.h"
#include "foundation/helpers/scene_helpers.h"
#include "foundation/helpers/vantel_path.h"
#include "foundation/language/language_converter.h"
#include "foundation_fixtures.h"
#include "platform/android/java.h"
#include "platform/engine/system/system_info.h"
#include "support/frames.h"
#include "support/process.h"

#include <fmt/format.h>

namespace qx {
namespace {

using namespace Engine;
using namespace Testing;
using Android::JavaObject;
using Plat = PlatDependant;
using testing::ElementsAre;

std::string At(const char* name) {
    return ScratchFolder() / name;
}

TEST(FileServices, WriteFreshOrAppendAndMakeTheirFolders) {
    Plat::OpenAppend(At("new/a"), false)->Write("one");
    Plat::OpenAppend(At("new/a"), true)->Write("two");
    EXPECT_EQ(ReadFile(At("new/a")), "onetwo");
    Plat::OpenWriteText(At("new/a"))->WriteLine("é");
    EXPECT_EQ(ReadFile(At("new/a")), "é\n");
    WriteFile(At("new/0/b"), "");
    EXPECT_THAT(Plat::GetAllFiles(At("new")).Items(), ElementsAre(At("new/a"), At("new/0/b")));

    const ConsoleCapture console;
    Plat::DeleteFile(At("no/such"));
    EXPECT_TRUE(Plat::GetAllFiles(At("no")).IsEmpty());
    EXPECT_THAT(console.Errors(), testing::IsEmpty());
    EXPECT_FALSE(Plat::OpenRead(At("none")));
    EXPECT_FALSE(Plat::OpenWrite(At("new/a/below"), true));
    EXPECT_GE(console.Errors().size(), 2U);
}

TEST(FileServices, CopyAndMoveSpareTheTargetWhenTheSourceIsMissing) {
    const ConsoleCapture console;
    const std::string large(3 << 20, 'x');
    WriteFile(At("target"), "old");
    Plat::CopyFile(At("none"), At("target"));
    EXPECT_THROW(Plat::MoveFile(At("none"), At("target")), IOException);
    Plat::MoveFile(At("target"), At("x/../target"));
    EXPECT_EQ(ReadFile(At("target")), "old");
    EXPECT_EQ(console.Count("none cannot be read.") + console.Count("Move same file: "), 2);

    WriteFile(At("source"), large);
    Plat::CopyFile(At("source"), At("deep/copy"));
    Plat::MoveFile(At("deep/copy"), At("target"));
    EXPECT_EQ(ReadFile(At("target")), large);
    EXPECT_THROW(Plat::CopyFile(At("source"), At("target/below")), IOException);
}

TEST(BackgroundThreads, AFailureEndsTheTaskWithItsMessage) {
    const auto progress = Plat::RunBackground([](const Ref<Plat::TaskProgress>&) { throw Exception("oops"); });
    progress->Cancel();
    ASSERT_TRUE(Eventually([&] { return progress->Done.load(); }));
    EXPECT_EQ(progress->Error.Get(), "oops");
}

TEST(DeviceProbes, AskJavaAndFallBack) {
    EXPECT_NEAR(Plat::GetTotalMemory(), SystemInfo::systemMemorySize(), SystemInfo::systemMemorySize() / 10.0);
    EXPECT_FALSE(Plat::IsRunAndroidSimulator());
    EXPECT_GT(Plat::GetFreeDiskSpace(), 0);

    const auto info = New<JavaObject>("com.quarrix.luaext.AndroidDeviceInfo");
    Android::Java::Register(info);
    EXPECT_EQ(Plat::GetFreeDiskSpace(), 1024);
    info->Define("GetFreeDiskSpace", 0, [](auto) { return int64_t{1} << 40; });
    EXPECT_EQ(Plat::GetFreeDiskSpace(), 0);
    Android::Java::Register(New<JavaObject>("java.io.FileReader"));
    EXPECT_EQ(Plat::GetTotalMemory(), SystemInfo::systemMemorySize());
}

TEST(Cipher, AgreesWithTheOpensslCommand) {
    const Bytes plain = ToBytes("a body of more than one block");
    EXPECT_FALSE(Plat::EncryptPostData(plain, "", 0));
    WriteFile(At("plain"), ViewOf(plain));
    for (const size_t length : {16, 24, 32}) {
        Foundation::TheConnections().cipherKey = [=] { return std::string(length, '3'); };
        const auto run =
            RunCommand({"openssl", "enc", fmt::format("-aes-{}-cbc", 8 * length), "-K", std::string(2 * length, '3'),
                        "-iv", "404f030000000000000000000000f00f", "-in", At("plain")});
        const Bytes cipher = Plat::EncryptPostData(plain, "a}", 0xF000'0000'0000'0321);
        EXPECT_EQ(ViewOf(cipher), run.output);
        EXPECT_EQ(Plat::DecryptPostData(cipher, "a}", 0xF000'0000'0000'0321).Items(), plain.Items());
    }
    EXPECT_THROW(Plat::DecryptPostData(plain, "", 0), Exception);
    Foundation::TheConnections().cipherKey = [] { return "short"; };
    EXPECT_THROW(Plat::EncryptPostData(plain, "", 0), Exception);
}

TEST(Helpers, PathsCachesAndTruthValues) {
    const char* cases[][3] = {{"a", "b", "a/b"},   {"a\\", "b", "a\\b"}, {"c:", "b", "c:b"}, {"a", "/b", "/b"},
                              {"a", "c:b", "c:b"}, {"a", "", "a"},       {"", "b", "b"}};
    for (const auto& [first, second, joined] : cases)
        EXPECT_EQ(VantelPath::Combine(first, second), joined);
    EXPECT_THAT([] { VantelPath::Combine("a", std::nullopt); },
                testing::ThrowsMessage<ArgumentNullException>(testing::HasSubstr("path2")));

    CacheUtil::SetData("", "ignored");
    CacheUtil::SetData("key", "value");
    EXPECT_EQ(CacheUtil::GetData(""), std::nullopt);
    EXPECT_EQ(CacheUtil::GetData("key"), "value");

    BOOL two;
    two.val = 2;
    EXPECT_TRUE(two == true && two == BOOL(true) && two.Equals(true) && !two.Equals(2));
    EXPECT_EQ(Value(two), Value(BOOL(true)));
    EXPECT_EQ(Value(two).GetHashCode(), Value(BOOL(true)).GetHashCode());
}

TEST(Helpers, FindAddAndClearComponentsAndChildren) {
    const auto parent = New<SceneObject>();
    const auto own = ScriptUtilities::AddMissingComponent<DummyBehav>(parent);
    EXPECT_EQ(ScriptUtilities::AddMissingComponent(parent, TypeOf<DummyBehav>()), own);
    EXPECT_FALSE(ScriptUtilities::AddMissingComponent(parent, TypeOf<int>()));
    const auto model = Clone(parent);
    for (int i = 0; i < 5; ++i)
        VantelGameObjectExtension::FastSetActive(Clone(model, parent->transform()), i > 1);
    EXPECT_EQ(ScriptUtilities::GetComponentsInChildrenExplicit<DummyBehav>(own).size(), 3U);
    EXPECT_EQ(ScriptUtilities::GetComponentsInChildrenExplicit<DummyBehav>(parent, true).size(), 5U);

    GameUtil::ClearChildrenImmediate(own);
    GameUtil::DestroyImmediate(own);
    EXPECT_EQ(parent->transform()->childCount(), 0);
    GameUtil::Destroy(parent->transform(), 1);
    RunFrames(29);
    EXPECT_TRUE(parent);
    RunFrames();
    EXPECT_FALSE(parent);
    VantelGameObjectExtension::FastSetActive(parent, false);
}

TEST(Language, FillsPlaceholdersFromTheFirstPackFound) {
    const ConsoleCapture console;
    EXPECT_EQ(LanguageConverter::GetLangValue("{1} {2}", {"a"}), "a {2}");
    Foundation::TheConnections().loadTextAsset = [](const std::string&) {
        return R"({"goals": "{1:goal|goals|x}!", "both": "{1} {1:a|b}", "chain": "{1}{2}", "one": "{1:m}", "goals": ""})";
    };
    const std::tuple<const char*, Array<std::string>, const char*> cases[] = {
        {"goals", {"1"}, "1goal!"},
        {"goals", {"0"}, "0goal!"},
        {"goals", {"1.5"}, "1.5goals!"},
        {"goals", {"1.00000001"}, "1.00000001goals!"},
        {"goals", {"1.00000000000000000001"}, "1.00000000000000000001goals!"},
        {"goals", {"0.99999999999999999999"}, "0.99999999999999999999goal!"},
        {"goals", {" +1.000 "}, " +1.000 goal!"},
        {"goals", {}, "{1:goal|goals|x}!"},
        {"both", {"2"}, "2 {1:a|b}"},
        {"chain", {"{2}", "b"}, "bb"},
        {"one", {"x"}, "xm"},
    };
    for (const auto& [key, args, text] : cases)
        EXPECT_EQ(LanguageConverter::GetLangValue(key, args), text);
    EXPECT_THROW(LanguageConverter::GetLangValue("goals", {"many"}), FormatException);
    EXPECT_EQ(console.Count("Dupliciate key in langDict: goals"), 1);

    WriteFile(At("data/languagePack.json"), R"({"title": "球队"})");
    LanguageConverter::InitData();
    EXPECT_FALSE(LanguageConverter::ContainsKey("goals"));
    const auto label = New<SceneObject>()->AddComponent<Fixtures::Label>();
    label->text("1. @title");
    label->sceneObject()->SetActive(false);
    LanguageConverter::IterateText(label->transform());
    EXPECT_EQ(label->text(), "1. 球队");
}

}
}
