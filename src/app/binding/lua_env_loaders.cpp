/*
 * Sets up where `require` looks for the modules of menu scripts. Searchers are inserted into
 * `package.loaders`: one for registered built-in functions, one for host callbacks that give
 * source text and, when scripts are read from the package, one that first copies files out. A
 * reset rebuilds `package.path` from the distribution folders, in the order that the package
 * searcher follows too. The searchers run inside `require`, and those for built-ins and callbacks
 * capture the environment, so they read what was registered even after the searchers were
 * installed.
 */
#include "app/binding/env_scope.h"
#include "foundation/platform/plat_dependant.h"
#include "platform/lua/chunks.h"
#include "script/binding/services/connections.h"
#include "script/binding/services/installation_id.h"
#include "script/binding/services/script_files.h"

#include <fmt/format.h>

namespace qx::Vesper {

namespace {

constexpr std::string_view baseFolder = "vesper/";

// Built at the first call and shared by the whole process.
InstallationId& TheInstallationId() {
    static InstallationId id;
    return id;
}

/// The distribution folders, that of the last flag first, and then the base folder.
std::vector<std::string> ScriptFolders() {
    std::vector<std::string> folders{std::string(baseFolder)};
    // Inserting at the front reverses the flags: "a" then "b" gives b's folder, a's folder,
    // `vesper/`. A later flag therefore overrides an earlier one, and the base scripts come last.
    for (const std::string& flag : Script::TheConnections().distributeFlags())
        folders.insert(folders.begin(), ScriptFiles::FolderOfFlag(flag));
    return folders;
}

/// Finds no module itself: it copies the file out of the package, for the file searcher after it.
int ClrFuncApkLoader(lua_State* L) {
    const std::string_view module = Lua::TextAt(L, 1);
    if (module.empty())
        return 0;
    for (const std::string& folder : ScriptFolders()) {
        const std::string file = folder + ScriptFiles::FileOfModule(module);
        // The update path is tested first, so a file that is already there is not extracted again.
        // Stopping at the first folder that has the module keeps the priority of the flags.
        if (PlatDependant::IsFileExist(ScriptFiles::UpdatePathOf(file)) || ScriptFiles::Extract(file))
            break;
    }
    // No result reads as nil in `require`, which then goes on to the next searcher.
    return 0;
}

Value NewSearcher(LuaEnv& env, Lua::NativeFunction searcher) {
    const EnvScope scope(env);
    scope.translator.PushFixCSFunction(scope.L, "searcher", std::move(searcher));
    return scope.translator.GetObject(scope.L, -1);
}

// Entries move up from the last one down, so none is overwritten before it is copied. With 4
// entries and position 2, 4 goes to 5, 3 to 4, 2 to 3, and then slot 2 is set. A position of
// Length + 1 moves nothing and appends.
void Insert(const LuaTable& list, int position, const Value& entry) {
    for (int index = list.Length(); index >= position; --index)
        list.Set(index + 1, list.Get(index));
    list.Set(position, entry);
}

void InstallPackageLoader(LuaEnv& env) {
    const Ref<LuaTable> loaders = env.Global()->GetInPath<LuaTable>("package.loaders");
    if (!loaders)
        return;
    // The searcher is kept under a string key of the same table, which the array length does not
    // count, so that a repeated reset finds it instead of making another.
    if (!loaders->ContainsKey("apkloader"))
        loaders->Set("apkloader", NewSearcher(env, ClrFuncApkLoader));
    const Value loader = loaders->Get("apkloader");
    if (loader != loaders->Get(1))
        Insert(*loaders, 1, loader);
}

}

void LuaEnv::OpenSearchers() {
    // The order of these two calls matters. Lua starts with its preload searcher at 1 and its file
    // searcher at 2; afterwards built-ins are at 2, custom loaders at 3 and files at 4, so a
    // built-in hides a custom module, which hides a file.
    AddSearcher([this](lua_State* L) { return LoadBuiltinLib(L); }, 2);
    AddSearcher([this](lua_State* L) { return LoadFromCustomLoaders(L); }, 3);
}

void LuaEnv::AddSearcher(std::function<int(lua_State*)> searcher, int index) {
    const std::lock_guard lock(luaLock);
    const Ref<LuaTable> loaders = Global()->GetInPath<LuaTable>("package.loaders");
    if (!loaders)
        throw Exception("Can not set searcher!");
    // With 4 loaders, -1 gives 5, which appends, and -2 gives 4, just before the last. Zero, or a
    // negative index that reaches too far, is raised to 1 below.
    const int position = index < 0 ? loaders->Length() + index + 2 : index;
    Insert(*loaders, std::max(position, 1), NewSearcher(*this, std::move(searcher)));
}

void LuaEnv::AddBuildin(const std::string& name, CFunction open) {
    if (!open)
        throw Exception("A built-in module needs an opening function.");
    const std::lock_guard lock(luaLock);
    // Registering a name again replaces its function, but a module that `require` has already
    // loaded stays as it is.
    buildin_initer[name] = open;
}

void LuaEnv::AddLoader(CustomLoader loader) {
    const std::lock_guard lock(luaLock);
    customLoaders.push_back(std::move(loader));
}

int LuaEnv::LoadBuiltinLib(lua_State* L) const {
    const std::string_view name = Lua::TextAt(L, 1);
    // `require` calls a function that it gets from a searcher, and collects a string into its
    // "module not found" message.
    if (const auto found = buildin_initer.find(name); found != buildin_initer.end())
        lua_pushcfunction(L, found->second);
    else
        Lua::PushText(L, fmt::format("\n\tno such builtin lib '{}'", name));
    return 1;
}

int LuaEnv::LoadFromCustomLoaders(lua_State* L) const {
    const std::string name(Lua::TextAt(L, 1));
    // A loader may add another.
    for (const CustomLoader& loader : std::vector(customLoaders)) {
        const std::optional<std::string> source = loader(name);
        // Only a missing optional passes the module on to the next loader; an empty text counts as
        // found.
        if (!source)
            continue;
        // The "@" makes Lua treat the name as a file name in error messages. A source that does
        // not compile ends the search with an error, and later loaders are not asked.
        if (Lua::LoadText(L, *source, ("@" + name).c_str()) != 0)
            throw ScriptError("error loading module {} from CustomLoader, {}", name, Lua::TextAt(L, -1));
        return 1;
    }
    Lua::PushText(L, fmt::format("\n\tno such file '{}' in CustomLoaders!", name));
    return 1;
}

std::string LuaEnv::luaPackagePath() {
    return ScriptFiles::UpdateAndStreamingPatterns(baseFolder);
}

std::string LuaEnv::GetLuaDistributePath(const std::string& flag) {
    return ScriptFiles::UpdateAndStreamingPatterns(ScriptFiles::FolderOfFlag(flag));
}

int LuaEnv::CSFuncResetLoaders(lua_State* L) {
    LuaEnv& env = ObjectTranslatorPool::Find(L).Env();
    const std::lock_guard lock(env.luaLock);
    // Read once for the process, at the first reset, so that later resets extend this path and not
    // one that already has the folders in front.
    static const std::string _OldPath = env.Global()->GetInPath<std::string>("package.path");
    std::string path;
    for (const std::string& folder : ScriptFolders())
        path += ScriptFiles::UpdateAndStreamingPatterns(folder) + ";";
    env.Global()->SetInPath("package.path", path + _OldPath);
    if (Script::TheConnections().loadAssetsFromApk())
        InstallPackageLoader(env);
    return 0;
}

std::string LuaEnv::GetQrvID() {
    return TheInstallationId().Get();
}

std::string LuaEnv::ReloadQrvID() {
    return TheInstallationId().Reload();
}

}
