#pragma once

#include "platform/runtime/host_types.h"
#include "script/binding/state/lua_thread_ref_man.h"

namespace qx {

/// Owns a registry slot, and keeps the script thread alive through which the value came. Any thread may dispose or
/// drop it, also after the state has closed; the slots are freed on the state's thread, at once or when that thread
/// next makes or disposes a reference.
class LuaRef final : public Object, public IDisposable {
public:
    /// Adopts the slot.
    LuaRef(lua_State* L, int refid);
    ~LuaRef() override { Dispose(); }

    /// 0 once disposed.
    int Refid() const { return r; }
    /// Gives the slot to whoever knows its number: disposing will not free it.
    void Relinquish() { r = 0; }
    void Dispose() override;

private:
    Ref<LuaThreadRefMan> manager;
    std::atomic<int> r;
    std::atomic<int> rl = 0;
};

}
