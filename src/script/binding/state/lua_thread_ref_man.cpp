#include "script/binding/state/lua_thread_ref_man.h"

#include "script/binding/state/lua_state_recover.h"
#include "script/binding/userdata/lua_raw_clr_object_helper.h"
#include "script/binding/userdata/lua_user_data_helper.h"

namespace qx {
namespace {

constexpr const char* managerKey = "___thdreg";

/// The manager that the thread used last, and the registry in which it was found. Closing the state closes the
/// manager, so a later state at the same address is not taken for it.
struct RecentManager {
    const void* registry = nullptr;
    Ref<LuaThreadRefMan> manager;
};
thread_local RecentManager recent;

/// The main thread; or, as a coroutine cannot name that, a new one that the registry keeps.
lua_State* ChooseHome(lua_State* L) {
    if (lua_pushthread(L))
        return L;
    lua_State* home = lua_newthread(L);
    luaL_ref(L, LUA_REGISTRYINDEX);
    return home;
}

}

bool IsInsideCall(lua_State* L) {
    lua_Debug frame;
    return lua_status(L) == 0 && lua_getstack(L, 0, &frame);
}

lua_State* LuaThreadRefMan::Home() const {
    if (IsClosed())
        return nullptr;
    if (!IsOwnThread())
        throw InvalidOperationException("A script value can only be used on the thread of its state.");
    return home;
}

void LuaThreadRefMan::RequireSameState(lua_State* L) const {
    if (!Home() || lua_topointer(home, LUA_REGISTRYINDEX) != lua_topointer(L, LUA_REGISTRYINDEX))
        throw InvalidOperationException("A script value cannot move to another state.");
}

void LuaThreadRefMan::QueueRelease(int refid) {
    if (refid <= 0 || IsClosed())
        return;
    const std::lock_guard lock(mutex);
    pending.push_back(refid);
    hasPending = true;
}

void LuaThreadRefMan::Drain() {
    if (!hasPending || !IsOwnThread() || IsClosed() || !lua_checkstack(home, 1))
        return;
    const std::lock_guard lock(mutex);
    for (const int refid : pending)
        luaL_unref(home, LUA_REGISTRYINDEX, refid);
    pending.clear();
    hasPending = false;
}

bool LuaThreadRefMan::IsRunning() const {
    return hostResumes > 0 || IsInsideCall(home);
}

Ref<LuaThreadRefMan> LuaThreadRefHelper::GetRefMan(lua_State* L) {
    if (!L)
        return nullptr;
    const void* registry = lua_topointer(L, LUA_REGISTRYINDEX);
    if (recent.registry != registry || !recent.manager || recent.manager->IsClosed()) {
        const LuaStateRecover recover(L);
        lua_pushstring(L, managerKey);
        lua_rawget(L, LUA_REGISTRYINDEX);
        recent = {registry, TryCast<LuaThreadRefMan>(LuaRawClrObjectHelper::GetRawObj(L, -1))};
    }
    return recent.manager;
}

Ref<LuaThreadRefMan> LuaThreadRefHelper::PrepareRefMan(lua_State* L) {
    Ref<LuaThreadRefMan> manager = GetRefMan(L);
    if (manager || !L)
        return manager;
    const LuaStateRecover recover(L);
    manager = New<LuaThreadRefMan>(ChooseHome(L));
    lua_pushstring(L, managerKey);
    LuaRawClrObjectHelper::PushRawObj(L, manager, MetaRefManGc);
    lua_rawset(L, LUA_REGISTRYINDEX);
    return manager;
}

int LuaThreadRefHelper::MetaRefManGc(lua_State* L) {
    if (const auto manager = TryCast<LuaThreadRefMan>(LuaRawClrObjectHelper::TakeRawObj(L, 1))) {
        manager->Close();
        // This collector runs last, and userdata that earlier ones made while the state closed get no turn of their
        // own.
        LuaUserDataHelper::DetachAll(L);
    }
    return 0;
}

}
