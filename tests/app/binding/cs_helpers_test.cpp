/*
 * Runs Lua snippets through RunUi to pin down what the CS helpers return and how scripts are
 * found. Where a test needs certain flags, an archive or a key, it replaces functions in the
 * shared connections before the script that uses them. Lua state carries over between the runs of
 * one test, as the clearing of package.loaded shows.
 */
#include "foundation/connections.h"
#include "platform/engine/frame/application.h"
#include "script/binding/services/connections.h"
#include "support/uiworld_scripts.h"

#include <zip.h>

namespace qx::Vesper {
namespace {

using Testing::RunUi;

// zip_source_buffer does not copy, and libzip reads the contents only in zip_close, so `entries`
// must stay alive until then.
std::string WriteZip(const std::map<std::string, std::string>& entries) {
    const std::string path = Testing::ScratchFolder() / "package.zip";
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE, nullptr);
    for (const auto& [name, content] : entries)
        zip_file_add(archive, name.c_str(), zip_source_buffer(archive, content.data(), content.size(), 0), 0);
    zip_close(archive);
    return path;
}

// Host arrays count from 0, so numbers[1] + numbers[2] adds the converted "2" and 2.5, that is 2 +
// 2. In the dictionary with String keys, 7 and "7" become the same key, which has to fail rather
// than lose a value. Host strings and boxed numbers reach Lua as userdata, hence toluastring and
// CS.is in the checks. A plain Lua table must come back from CS.table as the very same table.
TEST(UiHelpers, ValuesBecomeHostCollectionsAndBack) {
    RunUi(R"(
        local Int32, String = CS.System.Int32, typeof(CS.System.String)
        local numbers = CS.array({1, "2", 2.5}, Int32)
        same(numbers:GetType().Name, "Int32[]") same(numbers[1] + numbers[2], 4)
        same(CS.array(4).Length, 4) same(CS.array(4)[3], nil) same(CS.array "ab"[1], 0x62) same(CS.array(true), nil)
        fails("FormatException", CS.array, {"x"}, Int32)
        fails("CS.array", CS.array, -1)

        local dictionary = CS.dict({[7] = "1"}, String, Int32)
        same(dictionary:get_Item "7", 1) same(CS.dict(5), nil)
        fails("CS.dict", CS.dict, {[7] = 1, ["7"] = 2}, String)

        local key, value = next(CS.table(dictionary))
        same(CS.toluastring(key), "7") assert(CS.is(value, Int32)) same(#CS.table(numbers), 3) same(CS.table(5), nil)
        local plain = {} same(CS.table(plain), plain)

        local boxed = CS.as("12", Int32)
        same(type(boxed), "userdata") same(CS.Probe.Plain.Scale(boxed), 120) same(CS.as(1, "System.Int32"), nil)
        assert(CS.is(5, Int32) and not CS.is(5.5, Int32) and not CS.is(5)) same(CS.toluastring(5), nil)
    )");
}

// The Lua variable still holds its userdata after the object is destroyed, so only CS.isnull can
// tell. The loop covers values that must not count as null, among them 0, false and userdata that
// is not the host's.
TEST(UiHelpers, DestroyedObjectsAreNull) {
    RunUi(R"(
        local object = CS.Engine.SceneObject()
        assert(CS.isnull() and CS.isnull(nil))
        for _, value in ipairs {0, false, io.stdout, object, CS.Engine.Vector3.zero} do same(CS.isnull(value), false) end
        CS.Engine.EngineObject.DestroyImmediate(object)
        assert(CS.isnull(object))
    )");
}

// The first item of the table is the key and the others fill the places from {1}, so "goals" with
// 1 and "two" gives "1 of two". An unknown key comes back as its own translation. The request is
// never sent, which is why its response reads as undone.
TEST(UiHelpers, TextsAreTranslatedEncryptedAndChecked) {
    const std::string data = Engine::Application::persistentDataPath();
    // The pack has to be on disk before the script asks for a translation.
    Testing::WriteFile(data + "/languagePack.json", R"({"goals": "{1} of {2}"})");
    RunUi(R"(
        local data, zip = ...
        same(CS.transstr {"goals", 1, "two"}, "1 of two") same(CS.toluastring(CS.trans {"unknown"}), "unknown")
        same(type(CS.trans {"goals"}), "userdata") same(CS.trans "goals", nil) fails("CS.trans", CS.trans, {})
        same(CS.encrypt "x", nil) same(CS.resp {}, "") same(CS.updatepath, data)
        same(CS.resp(CS.Quarrix.VantelFramework.HttpRequest "http://127.0.0.1:9/"), "Request undone.")
        assert(CS.qrvid():find "^[0-9a-f]+$" and #CS.qrvid() == 32 and CS.qrvid() == CS.Vesper.LuaEnv.ReloadQrvID())
        assert(CS.checkzip(zip) and not CS.checkzip(data .. "/languagePack.json") and not CS.checkzip())
    )",
          {data, WriteZip({{"a.txt", "a"}})});
    Foundation::TheConnections().cipherKey = [] { return std::string(32, 'k'); };
    // Only a minimum length is checked, so the test does not depend on the exact output.
    RunUi("assert(#CS.encrypt('x', 'token', 1) >= 16)");
}

// "shared" exists in the base and under both flags, and the copy of "b" must win because it is the
// last flag.
TEST(UiLoaders, ScriptsComeOutOfThePackageLastFlagFirst) {
    const std::string package = WriteZip({{"assets/spt/vesper/ui/main.lua", "return 'base'"},
                                          {"assets/spt/vesper/shared.lua", "return 'base'"},
                                          {"assets/spt/distribute/a/shared.lua", "return 'a'"},
                                          {"assets/spt/distribute/b/shared.lua", "return 'b'"}});
    Script::Connections& connections = Script::TheConnections();
    connections.distributeFlags = [] { return std::vector<std::string>{"a", "b"}; };
    connections.loadAssetsFromApk = [] { return true; };
    connections.apkArchive = [package] { return New<ZipArchive>(package); };
    RunUi(R"(same(require "ui.main", "base") same(require "shared", "b") fails("not found", require, "absent"))");
    const std::filesystem::path scripts = Engine::Application::persistentDataPath() + "/spt";
    // A script that was loaded is also written to the data folder, while the copies that lost to
    // another flag are not.
    EXPECT_TRUE(exists(scripts / "vesper/ui/main.lua"));
    EXPECT_FALSE(exists(scripts / "vesper/shared.lua") || exists(scripts / "distribute/a"));

    // Now the archive is gone. Clearing package.loaded forces a new search, which can find
    // "shared" only in what the first run left on disk; "other" was never loaded, so it must fail.
    connections.apkArchive = [] { return Ref<ZipArchive>(); };
    RunUi(R"(package.loaded.shared = nil same(require "shared", "b")
             fails("Apk Archive Cannot be read.", require, "other"))");
}

TEST(UiLoaders, AResetRebuildsThePathWithoutRepeats) {
    // The environment is made before the connections change, so the script first records a path
    // and a loader count from before the reset.
    Testing::UiEnv();
    Script::Connections& connections = Script::TheConnections();
    connections.loadAssetsFromApk = [] { return true; };
    // The flags appear only through the reload, so finding them in the path proves that CS.reset
    // asked for it. Two resets must still add each folder and the package loader just once.
    connections.reloadDistributeFlags = [&connections] {
        connections.distributeFlags = [] { return std::vector<std::string>{"a", "b"}; };
    };
    RunUi(R"(
        local LuaEnv, before, count = CS.Vesper.LuaEnv, package.path, #package.loaders
        exports = {___resver = {}}
        CS.reset() CS.reset()
        same(package.path, LuaEnv.GetLuaDistributePath "b" .. ";" .. LuaEnv.GetLuaDistributePath "a" .. ";" .. before)
        same(before:find(LuaEnv.luaPackagePath .. ";", 1, true), 1)
        same(#package.loaders, count + 1) same(package.loaders[1], package.loaders.apkloader) same(exports.___resver, nil)
    )");
}

}
}
