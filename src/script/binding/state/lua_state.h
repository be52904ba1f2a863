#pragma once

#include "script/binding/values/lua_table.h"
#include "script/dynamic/callables/clr_callable.h"

namespace qx {

/// A script state, or a view of one. As a dynamic value it stands for the globals, where a text key is a dotted path.
class REFLECT LuaState : public BaseLua {
public:
    /// A new state with the standard libraries, which this object owns.
    HIDDEN LuaState();
    /// Never closes the state.
    HIDDEN explicit LuaState(lua_State* l);
    ~LuaState() override;

    /// The states that have been made and are not yet closed.
    HIDDEN static int OpenStates();
    /// The registry references that are held in the state; 0 once it is closed.
    HIDDEN int LiveReferences() const;

    /// While it is set, disposing releases and closes nothing.
    HIDDEN static constinit inline std::atomic<bool> IgnoreDispose = false;

    /// Closes an owned state. That happens only on the thread that made it, and only while none of its scripts is
    /// running: otherwise it waits until that thread next makes or disposes a state, or ends.
    HIDDEN void Dispose() override;

    HIDDEN Ref<LuaOnStackTable> _G() const { return New<LuaOnStackTable>(WorkThread(), LUA_GLOBALSINDEX); }
    HIDDEN Value GetFieldImp(const Value& key) override;
    HIDDEN bool SetFieldImp(const Value& key, const Value& value) override;

    // These call the function at a dotted path. An error, a missing function included, is logged and gives none.
    HIDDEN CallResults CallGlobal(std::string_view funcname, Arguments args = {});
    /// `funcname` is below the object, which goes first among the arguments.
    HIDDEN CallResults CallGlobalSelf(std::string_view objname, std::string_view funcname, Arguments args = {});
    HIDDEN void CallGlobalVoid(std::string_view funcname, Arguments args = {}) { CallGlobal(funcname, args); }
    HIDDEN void CallGlobalSelfVoid(std::string_view objname, std::string_view funcname, Arguments args = {}) {
        CallGlobalSelf(objname, funcname, args);
    }
    /// These two give the first result as a T, or T's default.
    template <class T>
    T CallGlobal(std::string_view funcname, Arguments args = {}) {
        return CallableHelper::UnwrapReturnValues<T>(CallGlobal(funcname, args));
    }
    template <class T>
    T CallGlobalSelf(std::string_view objname, std::string_view funcname, Arguments args = {}) {
        return CallableHelper::UnwrapReturnValues<T>(CallGlobalSelf(objname, funcname, args));
    }

    /// Gives the status, and leaves the chunk's results or the error, which is also logged, on the stack.
    HIDDEN int DoFile(const std::string& filepath);

    /// Pushes the script thread itself.
    HIDDEN void PushOnto(lua_State* l) override;
    HIDDEN std::string ToString() const override;

private:
    class LuaStateCloser;

    HIDDEN std::unique_ptr<LuaStateCloser> _Closer;
};

}
