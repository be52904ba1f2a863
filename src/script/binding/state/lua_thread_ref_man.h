#pragma once

#include "platform/lua/lua_api.h"
#include "platform/runtime/object.h"

#include <mutex>
#include <thread>
#include <vector>

namespace qx {

/// What the handles of one script state share, and keep after it has closed: whether it is open, which thread of the
/// process owns it, and the registry slots that wait to be released there.
class LuaThreadRefMan final : public Object {
public:
    explicit LuaThreadRefMan(lua_State* home) : home(home) {}

    /// Invalidates every handle of the state.
    void Close() { isClosed = true; }
    bool IsClosed() const { return isClosed; }
    /// Marks the state as closing: a userdata that its finalisers make then gets no collector of its own.
    void BeginClose() { isClosing = true; }
    bool IsClosing() const { return isClosing; }
    bool IsOwnThread() const { return owner == std::this_thread::get_id(); }

    /// A script thread that lives as long as the state and can always run a call; null once the state is closed.
    /// Raises on any thread of the process but the owner.
    lua_State* Home() const;
    /// Raises unless the script thread belongs to this state.
    void RequireSameState(lua_State* L) const;

    /// Any thread may call these two; only the owner's Drain touches the state.
    void QueueRelease(int refid);
    void Drain();

    /// Whether script code of this state is on the host's call stack.
    bool IsRunning() const;
    /// How many script threads host code is resuming just now.
    int hostResumes = 0;

private:
    lua_State* home;
    const std::thread::id owner = std::this_thread::get_id();
    std::atomic<bool> isClosed = false;
    std::atomic<bool> isClosing = false;
    std::mutex mutex;
    std::vector<int> pending;
    std::atomic<bool> hasPending = false;
};

class LuaThreadRefHelper {
public:
    /// The state's manager, made when it is missing; empty for no state. The state may be another binding's.
    static Ref<LuaThreadRefMan> PrepareRefMan(lua_State* L);
    /// Never makes one.
    static Ref<LuaThreadRefMan> GetRefMan(lua_State* L);

private:
    static int MetaRefManGc(lua_State* L);
};

/// Whether the script thread is inside a call: running, or waiting for a coroutine that it has resumed.
bool IsInsideCall(lua_State* L);

}
