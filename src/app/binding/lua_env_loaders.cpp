#include "app/binding/env_scope.h"
#include "platform/engine/frame/application.h"

#include <fmt/format.h>

namespace qx::Vesper {

namespace {

Value NewSearcher(LuaEnv& env, Lua::NativeFunction searcher) {
    const EnvScope scope(env);
    scope.translator.PushFixCSFunction(scope.L, "searcher", std::move(searcher));
    return scope.translator.GetObject(scope.L, -1);
}

void Insert(const LuaTable& list, int position, const Value& entry) {
    for (int index = list.Length(); index >= position; --index)
        list.Set(index + 1, list.Get(index));
    list.Set(position, entry);
}

}

void LuaEnv::OpenSearchers() {
    AddSearcher([this](lua_State* L) { return LoadBuiltinLib(L); }, 2);
    AddSearcher([this](lua_State* L) { return LoadFromCustomLoaders(L); }, 3);
}

void LuaEnv::AddSearcher(std::function<int(lua_State*)> searcher, int index) {
    const std::lock_guard lock(luaLock);
    const Ref<LuaTable> loaders = Global()->GetInPath<LuaTable>("package.loaders");
    if (!loaders)
        throw Exception("Can not set searcher!");
    const int position = index < 0 ? loaders->Length() + index + 2 : index;
    Insert(*loaders, std::max(position, 1), NewSearcher(*this, std::move(searcher)));
}

void LuaEnv::AddBuildin(const std::string& name, CFunction open) {
    if (!open)
        throw Exception("A built-in module needs an opening function.");
    const std::lock_guard lock(luaLock);
    buildin_initer[name] = open;
}

void LuaEnv::AddLoader(CustomLoader loader) {
    const std::lock_guard lock(luaLock);
    customLoaders.push_back(std::move(loader));
}

int LuaEnv::LoadBuiltinLib(lua_State* L) const {
    const std::string_view name = Lua::TextAt(L, 1);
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
        if (!source)
            continue;
        if (luaL_loadbuffer(L, source->data(), source->size(), ("@" + name).c_str()) != 0)
            throw ScriptError("error loading module {} from CustomLoader, {}", name, Lua::TextAt(L, -1));
        return 1;
    }
    Lua::PushText(L, fmt::format("\n\tno such file '{}' in CustomLoaders!", name));
    return 1;
}

std::string LuaEnv::luaPackagePath() {
    return fmt::format("{}/spt/vesper/?.lua;{}/spt/vesper/?.lua", Engine::Application::persistentDataPath(),
                       Engine::Application::streamingAssetsPath());
}

int LuaEnv::CSFuncResetLoaders(lua_State* L) {
    LuaEnv& env = ObjectTranslatorPool::Find(L).Env();
    static const std::string _OldPath = env.Global()->GetInPath<std::string>("package.path");
    env.Global()->SetInPath("package.path", luaPackagePath() + ";" + _OldPath);
    return 0;
}

}
