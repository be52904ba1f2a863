#include "script/binding/services/lua_framework.h"

#include "foundation/logging/log.h"
#include "platform/engine/frame/application.h"
#include "platform/lua/chunks.h"
#include "platform/lua/interruption.h"
#include "platform/runtime/strings.h"
#include "script/binding/services/connections.h"
#include "script/binding/services/installation_id.h"
#include "script/binding/services/script_files.h"
#include "script/binding/state/lua_state.h"
#include "script/binding/state/lua_state_recover.h"
#include "script/binding/values/lua_trans_helper.h"
#include "script/dynamic/model/dynamic_helper.h"

namespace qx {
namespace {

std::atomic<int> nextThreadId = 1;
std::atomic<int> mainThreadId = 0;
thread_local int currentThreadId = 0;
InstallationId installationId;

void AssignThreadId() {
    if (currentThreadId > 0)
        return;
    currentThreadId = nextThreadId++;
    int none = 0;
    mainThreadId.compare_exchange_strong(none, currentThreadId);
}

/// What the first state of the process had before its reset; every later state is set up from it.
struct LibraryDefaults {
    std::string _OldPath;
    int _LoaderIndex = 0;
};

LibraryDefaults ReadDefaults(lua_State* L, int package) {
    LibraryDefaults defaults;
    if (!lua_istable(L, package))
        return defaults;
    const LuaStateRecover recover(L);
    LuaTransHelper::GetField(L, package, "path");
    if (LuaTransHelper::IsString(L, -1))
        defaults._OldPath = Lua::TextAt(L, -1);
    LuaTransHelper::GetField(L, package, "loaders");
    if (lua_istable(L, -1))
        defaults._LoaderIndex = static_cast<int>(lua_objlen(L, -1)) + 1;
    return defaults;
}

void SetUpPackage(lua_State* L, int package, const LibraryDefaults& defaults) {
    std::string path = LuaFramework::GetLuaPackagePath();
    for (const std::string& flag : Script::TheConnections().distributeFlags())
        path.insert(0, LuaFramework::GetLuaDistributePath(flag));
    LuaTransHelper::GetField(L, package, "loaders");
    if (Script::TheConnections().loadAssetsFromApk() && lua_istable(L, -1)) {
        lua_pushcfunction(L, LuaFramework::HostApkLoader);
        lua_rawseti(L, -2, defaults._LoaderIndex);
    }
    LuaTransHelper::PushString(L, path + defaults._OldPath);
    LuaTransHelper::SetField(L, package, "path");
}

std::string SearchPathOf(std::string_view folder) {
    const bool isInsidePackage = Strings::Contains(LuaFramework::AppStreamingAssetsPath(), "://");
    return (isInsidePackage ? ScriptFiles::UpdatePattern : ScriptFiles::UpdateAndStreamingPatterns)(folder) + ";";
}

/// The module's file below "spt", once it has been copied out of the package; the last flag's folder comes first.
std::optional<std::string> ExtractModule(std::string_view name) {
    std::vector<std::string> folders{""};
    for (const std::string& flag : Script::TheConnections().distributeFlags())
        folders.insert(folders.begin(), ScriptFiles::FolderOfFlag(flag));
    for (const std::string& folder : folders)
        if (std::string file = folder + ScriptFiles::FileOfModule(name); ScriptFiles::Extract(file))
            return file;
    return std::nullopt;
}

int Print(lua_State* L, bool isEnabled, void (*log)(const Value&, const Value&)) {
    if (isEnabled)
        log(DynamicHelper::UnwrapDynamic(LuaTransHelper::GetLua(L, 1)), nullptr);
    return 0;
}

Engine::ApplicationSettings LaunchSettings() {
    return Engine::Application::Settings();
}

}

void LuaFramework::Init(lua_State* L) {
    AssignThreadId();
    if (!L)
        return;
    lua_atpanic(L, HostPanic);
    ClrFuncReset(L);
    const LuaStateRecover recover(L);
    for (const auto& [name, function] :
         {luaL_Reg{"print", HostPrint}, {"printw", HostPrintWarning}, {"printe", HostPrintError}}) {
        lua_pushcfunction(L, function);
        LuaTransHelper::SetGlobal(L, name);
    }
}

void LuaFramework::Init(const Ref<LuaState>& state) {
    Init(state ? state->WorkThread() : nullptr);
}

int LuaFramework::NextThreadId() {
    return nextThreadId;
}

int LuaFramework::CurrentThreadId() {
    return currentThreadId;
}

int LuaFramework::MainThreadId() {
    return mainThreadId;
}

std::string LuaFramework::AppPlatform() {
    return Value(LaunchSettings().platform).ToString();
}

std::string LuaFramework::AppStreamingAssetsPath() {
    return LaunchSettings().streamingAssetsPath;
}

std::string LuaFramework::AppTemporaryCachePath() {
    return LaunchSettings().temporaryCachePath;
}

std::string LuaFramework::AppDataPath() {
    return LaunchSettings().dataPath;
}

std::string LuaFramework::AppUpdatePath() {
    return LaunchSettings().persistentDataPath;
}

std::string LuaFramework::GetLuaPackagePath() {
    return SearchPathOf("");
}

std::string LuaFramework::GetLuaDistributePath(std::string_view flag) {
    return SearchPathOf(ScriptFiles::FolderOfFlag(flag));
}

std::string LuaFramework::GetQrvID() {
    return installationId.Get();
}

std::string LuaFramework::ReloadQrvID() {
    return installationId.Reload();
}

int LuaFramework::ClrFuncReset(lua_State* L) {
    const LuaStateRecover recover(L);
    LuaTransHelper::GetGlobal(L, "package");
    const int package = lua_gettop(L);

    bool isFirst = false;
    static const LibraryDefaults defaults = [&] {
        isFirst = true;
        return ReadDefaults(L, package);
    }();
    if (!isFirst && currentThreadId == mainThreadId) {
        Script::TheConnections().unloadAllRes();
        Script::TheConnections().reloadDistributeFlags();
    }

    if (lua_istable(L, package))
        SetUpPackage(L, package, defaults);
    lua_pushnil(L);
    LuaTransHelper::SetGlobal(L, "___resver");
    return 0;
}

int LuaFramework::ClrFuncApkLoader(lua_State* L) {
    const std::string name = LuaTransHelper::GetString(L, 1).value_or("");
    if (name.empty() || !Script::TheConnections().loadAssetsFromApk())
        return 0;
    const std::optional<std::string> file = ExtractModule(name);
    if (!file)
        return 0;
    Lua::LoadFile(L, ScriptFiles::UpdatePathOf(*file).c_str());
    return 1;
}

int LuaFramework::ClrFuncPrint(lua_State* L) {
    return Print(L, GLog::IsLogInfoEnabled(), GLog::LogInfo);
}

int LuaFramework::ClrFuncPrintWarning(lua_State* L) {
    return Print(L, GLog::IsLogWarningEnabled(), GLog::LogWarning);
}

int LuaFramework::ClrFuncPrintError(lua_State* L) {
    return Print(L, GLog::IsLogErrorEnabled(), GLog::LogError);
}

int LuaFramework::ClrFuncPanic(lua_State* L) {
    // A script may call it too, with nothing.
    Log::Error("{}", lua_gettop(L) > 0 ? Lua::TextAt(L, -1) : "");
    return 0;
}

int LuaFramework::ClrFuncErrorHandler(lua_State* L) {
    if (Lua::IsInterrupted(L))
        return 1;
    const int count = lua_gettop(L);
    lua_getglobal(L, "dump");
    lua_insert(L, 1);
    lua_pcall(L, count, 1, 0);
    return 1;
}

}
