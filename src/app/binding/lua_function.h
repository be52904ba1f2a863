#pragma once

#include "app/binding/lua_table.h"

namespace qx::Vesper {

/// A handle on a script function. A failed call raises LuaException, or the host error that the script let through.
class REFLECT LuaFunction final : public LuaBase {
public:
    HIDDEN LuaFunction(lua_State* L, int index) : LuaBase(L, index) {}

    /// All results, or no array (nullptr) when there are none. Results beyond `returnTypes` are read untyped, and a
    /// null first entry, the mark of a function without a result of its own, is skipped.
    HIDDEN Array<Value> Call(std::span<const Value> args = {}, std::span<const Type* const> returnTypes = {}) const;
    HIDDEN Array<Value> Call(std::initializer_list<Value> args) const { return Call(std::span(args)); }

    // These two are defined in invoke_session.h, which the code that calls them includes.
    /// Calls the function and drops its results.
    template <class... Args>
    void Action(const Args&... args) const;
    /// The first result as an R; nil gives 0, false or an empty value.
    template <class R, class... Args>
    Held<R> Func(const Args&... args) const;

    void SetEnv(const Ref<LuaTable>& env) const;

    /// The function as a Delegate; any other T raises.
    template <class T>
    Held<T> Cast() const {
        return ToDelegate(TypeOf<Held<T>>()).template As<Held<T>>();
    }

    std::string ToString() const override;

private:
    HIDDEN Value ToDelegate(const Type* type) const;
};

}
