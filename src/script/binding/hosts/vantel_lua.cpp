#include "script/binding/hosts/vantel_lua.h"

#include "foundation/logging/log.h"
#include "platform/runtime/threads/threads.h"
#include "script/binding/services/connections.h"
#include "script/binding/services/lua_framework.h"
#include "script/binding/state/lua_state_helper.h"
#include "script/binding/state/lua_state_recover.h"
#include "script/binding/userdata/lua_user_data_helper.h"
#include "script/binding/values/lua_trans_helper.h"
#include "script/dynamic/globals/assembly2lua.h"
#include "script/dynamic/globals/json2lua.h"

namespace qx {
namespace {

Locked<Ref<LuaState>> workerState;

Ref<LuaState> NewFrameworkState() {
    const Ref<LuaState> state = New<LuaState>();
    Assembly2Lua::Init(state->L());
    Json2Lua::Init(state->L());
    LuaFramework::Init(state->L());
    return state;
}

Ref<LuaState> NewMainState() {
    MainThread::Require("VantelLua.GlobalLua");
    const Ref<LuaState> state = NewFrameworkState();
    Shutdown::At(Shutdown::Stage::CloseScripts, [state] { state->Dispose(); });
    return state;
}

/// Pushes the module and gives true, or logs why there is none.
bool RequireModule(lua_State* l, const std::string& path) {
    LuaTransHelper::GetGlobal(l, "require");
    const int result = lua_gettop(l);
    const int status = LuaFuncHelper::PushArgsAndCallRaw(l, ValueList{path});
    lua_settop(l, result);
    if (status == 0 && lua_istable(l, result))
        return true;
    if (status == 0)
        Log::Error("Failed to init script by require {}. (Not a table.) Now Init it by file.", path);
    else
        Log::Error("{}\nFailed to init script by require {}. Now Init it by file.", Lua::TextAt(l, result), path);
    Log::Info("Init it by file. - Disabled");
    return false;
}

}

Ref<LuaState> VantelLuaSimple::GlobalLua() {
    return workerState;
}

void VantelLuaSimple::Init() {
    const Ref<LuaState> state = NewFrameworkState();
    workerState = state;
    Script::TheConnections().initDataProvider(state->L());
}

void VantelLuaSimple::Dispose() {
    if (const Ref<LuaState> state = workerState.Exchange(nullptr))
        state->Dispose();
}

Ref<LuaState> VantelLua::GlobalLua() {
    static const Ref<LuaState> state = NewMainState();
    return state;
}

Ref<BaseLua> VantelLua::CreateUserDataAndExpandExFields(const Ref<QrvVantelLuaBehav>& behav) {
    lua_State* l = GlobalLua()->WorkThread();
    if (!l)
        return nullptr;
    const LuaStateRecover recover(l);
    LuaUserDataHelper::PushUserData(l, behav);
    lua_newtable(l);
    LuaTransHelper::SetField(l, -2, "___ex");
    for (const auto& [key, value] : behav->ExpandExVal())
        if (!value.Is<QrvVantelLuaBehav::NotAvailableExVal>())
            LuaStateHelper::SetHierarchical(l, -1, "___ex." + key, value);
    return New<BaseLua>(l, luaL_ref(l, LUA_REGISTRYINDEX));
}

Ref<BaseLua> VantelLua::BindBehav(const Ref<QrvVantelLuaBehav>& behav) {
    lua_State* l = GlobalLua()->WorkThread();
    if (!l || !behav)
        return nullptr;
    const LuaStateRecover recover(l);
    const std::string path = behav->InitLuaPath;
    if (path.empty() || !RequireModule(l, path))
        return CreateUserDataAndExpandExFields(behav);
    LuaTransHelper::GetField(l, -1, "attach");
    const Ref<BaseLua> userdata = CreateUserDataAndExpandExFields(behav);
    if (lua_isfunction(l, -1))
        LuaFuncHelper::PushArgsAndCall(l, ValueList{userdata});
    return userdata;
}

}
