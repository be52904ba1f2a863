#include "script/binding/state/lua_state.h"

#include "platform/lua/block_pool.h"
#include "platform/lua/chunks.h"
#include "platform/lua/references.h"
#include "platform/lua/safe_library.h"
#include "platform/runtime/io/files.h"
#include "script/binding/state/lua_state_helper.h"
#include "script/binding/state/lua_state_recover.h"
#include "script/binding/userdata/lua_on_stack_user_data.h"
#include "script/binding/values/lua_func.h"
#include "script/dynamic/model/dynamic_helper.h"

#include <fmt/format.h>

namespace qx {
namespace {

std::atomic<int> openStates = 0;

struct OwnedState {
    lua_State* l = nullptr;
    Ref<LuaThreadRefMan> manager;
};

/// The disposed states of one thread. Any thread may add to it.
class PendingCloses {
public:
    void Add(OwnedState state) {
        const std::lock_guard lock(mutex);
        states.push_back(std::move(state));
    }

    void Drain() {
        if (LuaState::IgnoreDispose || owner != std::this_thread::get_id())
            return;
        while (const std::optional<OwnedState> state = TakeIdle()) {
            state->manager->BeginClose();
            Lua::ClosePooledState(state->l);
            --openStates;
            state->manager->Close();
        }
    }

private:
    std::optional<OwnedState> TakeIdle() {
        const std::lock_guard lock(mutex);
        const auto idle = std::ranges::find_if(states, [](const auto& state) { return !state.manager->IsRunning(); });
        if (idle == states.end())
            return std::nullopt;
        OwnedState state = std::move(*idle);
        states.erase(idle);
        return state;
    }

    const std::thread::id owner = std::this_thread::get_id();
    std::mutex mutex;
    std::vector<OwnedState> states;
};

const std::shared_ptr<PendingCloses>& ThisThreadsPendingCloses() {
    // Closing runs collectors, so what they use must be made first and so be destroyed last.
    LuaOnStackUserData::ObjToCoreMap();
    thread_local const struct DrainedAtExit {
        std::shared_ptr<PendingCloses> list = std::make_shared<PendingCloses>();
        ~DrainedAtExit() { list->Drain(); }
    } pending;
    return pending.list;
}

}

class LuaState::LuaStateCloser {
public:
    explicit LuaStateCloser(OwnedState state) : state(std::move(state)) { _DelayedCloser->Drain(); }
    ~LuaStateCloser() { Dispose(); }

    void Dispose() {
        if (!_Disposed.exchange(true) && !IgnoreDispose)
            _DelayedCloser->Add(state);
        _DelayedCloser->Drain();
    }

private:
    const OwnedState state;
    const std::shared_ptr<PendingCloses> _DelayedCloser = ThisThreadsPendingCloses();
    std::atomic<bool> _Disposed = false;
};

LuaState::LuaState() {
    lua_State* l = Lua::NewPooledState();
    if (!l)
        throw OutOfMemoryException();
    ++openStates;
    Attach(l);
    _Closer = std::make_unique<LuaStateCloser>(OwnedState{l, manager});
    luaL_openlibs(l);
    Lua::GuardStandardLibrary(l);
}

LuaState::LuaState(lua_State* l) : BaseLua(l) {}

int LuaState::OpenStates() {
    return openStates;
}

int LuaState::LiveReferences() const {
    lua_State* const l = L();
    return l ? Lua::LiveReferences(l) : 0;
}

LuaState::~LuaState() = default;

void LuaState::Dispose() {
    if (_Closer)
        _Closer->Dispose();
}

Value LuaState::GetFieldImp(const Value& key) {
    const Value name = DynamicHelper::UnwrapDynamic(key);
    return name.IsString() ? LuaStateHelper::GetHierarchical(_G(), name.AsString()) : _G()->GetFieldImp(key);
}

bool LuaState::SetFieldImp(const Value& key, const Value& value) {
    const Value name = DynamicHelper::UnwrapDynamic(key);
    return name.IsString() ? LuaStateHelper::SetHierarchical(_G(), name.AsString(), value)
                           : _G()->SetFieldImp(key, value);
}

CallResults LuaState::CallGlobal(std::string_view funcname, Arguments args) {
    lua_State* l = WorkThread();
    if (!l)
        return std::nullopt;
    const LuaStateRecover recover(l);
    if (!LuaStateHelper::GetHierarchicalRaw(l, LUA_GLOBALSINDEX, funcname))
        return std::nullopt;
    return LuaFuncHelper::PushArgsAndCall(l, args);
}

CallResults LuaState::CallGlobalSelf(std::string_view objname, std::string_view funcname, Arguments args) {
    lua_State* l = WorkThread();
    if (!l)
        return std::nullopt;
    const LuaStateRecover recover(l);
    if (!LuaStateHelper::GetHierarchicalRaw(l, LUA_GLOBALSINDEX, objname) ||
        !LuaStateHelper::GetHierarchicalRaw(l, -1, funcname))
        return std::nullopt;
    ValueList withSelf{New<BaseLuaOnStack>(l, -2)};
    for (const Value& argument : args)
        withSelf.push_back(argument);
    return LuaFuncHelper::PushArgsAndCall(l, withSelf);
}

int LuaState::DoFile(const std::string& filepath) {
    lua_State* l = WorkThread();
    if (!l)
        return LUA_ERRERR;
    Lua::Reserve(l, 4);
    int status = Lua::LoadFile(l, Files::SystemPath(filepath));
    if (status == 0)
        status = LuaFuncHelper::PushArgsAndCallRaw(l, {});
    if (status != 0)
        LuaFuncHelper::LogTopValue(l);
    return status;
}

void LuaState::PushOnto(lua_State* l) {
    if (!L() || Refid() != 0)
        return BaseLua::PushOnto(l);
    manager->RequireSameState(l);
    Lua::Reserve(l, 1);
    Lua::Reserve(_L, 1);
    lua_pushthread(_L);
    lua_xmove(_L, l, 1);
}

std::string LuaState::ToString() const {
    return fmt::format("LuaState:{}", reinterpret_cast<uintptr_t>(_L));
}

}
