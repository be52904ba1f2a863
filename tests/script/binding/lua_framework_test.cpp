#include "foundation/connections.h"
#include "platform/engine/frame/application.h"
#include "platform/engine/system/preferences.h"
#include "script/binding/services/connections.h"
#include "script/binding/services/lua_framework.h"
#include "script/dynamic/script_fixture.h"

#include <fmt/format.h>
#include <zip.h>

namespace qx {
namespace {

using testing::HasSubstr;
using Testing::ScratchFolder;

class Framework : public Testing::BridgeTest {
protected:
    Framework() {
        connections.distributeFlags = [] { return std::vector<std::string>{"A", "B"}; };
    }

    void UsePackage(const std::map<std::string, std::string>& entries) {
        const std::string path = ScratchFolder() / "package.zip";
        zip_t* archive = zip_open(path.c_str(), ZIP_CREATE, nullptr);
        for (const auto& [name, content] : entries)
            zip_file_add(archive, name.c_str(), zip_source_buffer(archive, content.data(), content.size(), 0), 0);
        zip_close(archive);

        Engine::ApplicationSettings settings = Engine::Application::Settings();
        settings.streamingAssetsPath = "jar:file://" + path + "!/assets";
        Engine::Application::Configure(settings);
        connections.loadAssetsFromApk = [] { return true; };
        connections.apkArchive = [path] { return New<ZipArchive>(path); };
        LuaFramework::Init(L);
    }

    Script::Connections& connections = Script::TheConnections();
    const std::string update = Engine::Application::persistentDataPath();
};

TEST_F(Framework, ThePathListsTheLastFlagFirstAndOnlyTheMainThreadReloads) {
    // Threads are numbered from the start of the process.
    Testing::InOwnProcess([&] {
        int unloads = 0;
        connections.unloadAllRes = [&] { ++unloads; };
        const std::string expected =
            fmt::format("{0}/spt/distribute/B/?.lua;{1}/spt/distribute/B/?.lua;{0}/spt/distribute/A/?.lua;"
                        "{1}/spt/distribute/A/?.lua;{0}/spt/?.lua;{1}/spt/?.lua;{2}, nil",
                        update, Engine::Application::streamingAssetsPath(), Eval("___resver = 1 return package.path"));
        LuaFramework::Init(L);
        std::thread([] {
            LuaFramework::Init(New<LuaState>());
            EXPECT_EQ(LuaFramework::CurrentThreadId(), 2);
        }).join();
        EXPECT_EQ(unloads, 0);
        LuaFramework::Init(L);
        EXPECT_EQ(unloads, 1);
        EXPECT_EQ(Eval("return package.path, ___resver"), expected);
    });
}

TEST_F(Framework, TheLoaderExtractsModulesFromThePackage) {
    UsePackage({{"assets/spt/a/b.lua", "return 'base'"},
                {"assets/spt/c.lua", "return 'base'"},
                {"assets/spt/distribute/A/c.lua", "return 'A'"},
                {"assets/spt/distribute/B/c.lua", "return 'B'"},
                {"assets/spt/broken.lua", "return +"}});
    EXPECT_THAT(Eval("return package.path"), testing::Not(HasSubstr("://")));
    EXPECT_EQ(Eval("return require 'a.b', require 'c'"), "base, B");
    EXPECT_EQ(Testing::ReadFile(update + "/spt/distribute/B/c.lua"), "return 'B'");
    EXPECT_THAT(Eval("require 'broken'"), HasSubstr("unexpected symbol"));
    EXPECT_THAT(Eval("require 'absent'"), HasSubstr("module 'absent' not found"));

    connections.apkArchive = [] { return Ref<ZipArchive>(); };
    EXPECT_EQ(Eval("package.loaded['a.b'] = nil return require 'a.b'"), "base");
    EXPECT_THAT(Eval("require 'other'"), HasSubstr("not found"));
    EXPECT_EQ(console.Count("Apk Archive Cannot be read."), 10);
    EXPECT_EQ(console.Count("\nNeed Retry "), 9);
    EXPECT_THAT(Eval("return reported"), HasSubstr("Apk Archive Cannot be read."));
}

TEST_F(Framework, ADamagedEntryLeavesNoFile) {
    UsePackage({{"assets/spt/m.lua", "return 1"}});
    std::string package = Testing::ReadFile(ScratchFolder() / "package.zip");
    package[package.find("PK\1\2") - 2] ^= 0x55;
    Testing::WriteFile(ScratchFolder() / "package.zip", package);
    EXPECT_THAT(Eval("require 'm'"), HasSubstr("not found"));
    EXPECT_FALSE(std::filesystem::exists(update + "/spt/m.lua"));
}

TEST_F(Framework, PrintLogsItsFirstArgument) {
    LuaFramework::Init(L);
    Eval("print('first', 'second') printw(1.5) printe(clr.wrap('wrapped'))");
    EXPECT_THAT(console.Messages(), testing::IsSupersetOf({"first\n", "1.5\n", "wrapped\n"}));
    EXPECT_EQ(console.Count("second"), 0);
    EXPECT_EQ(console.Errors().size(), 1u);
}

TEST_F(Framework, TheIdentifierIsMadeOnceAndKept) {
    // An earlier test of this process may have made one already, in a data folder that is gone.
    Engine::Preferences::DeleteKey("___Pref__QrvID");
    LuaFramework::ReloadQrvID();
    const std::string id = LuaFramework::GetQrvID();
    EXPECT_THAT(id, testing::MatchesRegex("[0-9a-f]{32}"));
    EXPECT_THAT(Testing::ReadFile(update + "/preferences.json"), HasSubstr(id));
    EXPECT_EQ(LuaFramework::ReloadQrvID(), id);
    Engine::Preferences::DeleteKey("___Pref__QrvID");
    EXPECT_EQ(Eval("return clr.LuaFramework.GetQrvID()"), id);
    EXPECT_NE(LuaFramework::ReloadQrvID(), id);
}

TEST_F(Framework, TheReadyFunctionsTakeAnyArguments) {
    Testing::WriteFile(update + "/languagePack.json", R"({"score": "{1} to {2}"})");
    Foundation::TheConnections().cipherKey = [] { return std::string(16, 'k'); };
    // Scripts read them as functions, each a value of its own.
    Eval("local F = clr.LuaFramework  split, lang, langObject = F.ClrDelSplitStr, F.ClrDelGetLangValueOfStringType, "
         "F.ClrDelGetLangValueOfUserDataType  encrypt, parse = F.ClrDelEncryptPostData, F.ClrDelResponse");
    Expect({
        {"local F = clr.LuaFramework  F.ClrDelPanic()  F.ClrDelPrintWarning('careful') "
         "return type(split), F.ClrDelGetQrvID() == F.GetQrvID(), F.ClrDelErrorHandler('x')",
         "function, true, x"},
        {"local t = split('\U0001F600é') return t[1], t[2], t[3]", "\U0001F600, nil, é"},
        {"return split(12)[2], split(clr.wrap('ab'))[2], split(true), split()", "2, b, true, nil"},
        {"return lang{'score', 2, '1'}, langObject{'key'}, clr.unwrap(langObject{'key'})", "2 to 1, userdata, key"},
        {"return select('#', lang{}), select('#', lang('score')), select('#', encrypt({}))", "0, 0, 0"},
        {"return #clr.unwrap(encrypt('body', 'token', 0/0))", "16"},
        {"return parse({}), clr.LuaFramework.ParseWWWResponse(nil)", ", Invalid request obj."},
        {"return parse(clr.Quarrix.VantelFramework.HttpRequest('http://127.0.0.1/'))", "Request undone."},
    });

    Testing::WriteFile(ScratchFolder() / "answer", "body");
    const auto request = New<Engine::WebRequest>("file://" + (ScratchFolder() / "answer").string());
    ASSERT_TRUE(Testing::Eventually([&] { return request->isDone(); }));
    EXPECT_EQ(state->CallGlobal<std::string>("parse", ValueList{request}), "body");
}

}
}
