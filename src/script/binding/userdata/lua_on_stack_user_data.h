#pragma once

#include "script/binding/userdata/lua_user_data_core.h"
#include "script/binding/values/base_lua.h"
#include "script/dynamic/callables/clr_callable.h"
#include "script/dynamic/model/expando.h"

namespace qx {

/// The host's handle on the userdata of a host object; a userdata carries one too. It holds a share of the object's
/// core until it is returned or dropped. L() is the state's home thread, as a coroutine may end before the handle.
class LuaOnStackUserData : public BaseLua, public IExpando {
public:
    LuaOnStackUserData() = default;
    /// For a host value, or with the core of another handle.
    LuaOnStackUserData(lua_State* l, const Value& obj) : LuaOnStackUserData(l, GetUdCore(obj)) {}
    LuaOnStackUserData(lua_State* l, Ref<LuaUserDataCore> core);
    ~LuaOnStackUserData() override;

    static Ref<LuaOnStackUserData> GetFromPool(lua_State* l, const Value& obj) {
        return New<LuaOnStackUserData>(l, obj);
    }
    /// Null unless the value is such a handle.
    static LuaOnStackUserData* Of(const Value& value);

    /// The calling thread's.
    static const LuaUserDataCore::Map& ObjToCoreMap() { return *LuaUserDataCore::ThreadMap(); }
    /// Clears the calling thread's cores of destroyed engine objects.
    static void ShrinkUdCache();

    const Ref<LuaUserDataCore>& UdCore() const { return _UdCore; }
    /// BaseDynamic::Empty when there is no core, or that has been cleared.
    Ref<BaseDynamic> Core() const final;
    /// A raw view of the fields that scripts have added. It keeps two values on the stack of L() until it is disposed.
    Ref<IFieldsProvider> Extra() override;
    const IExpando* AsExpando() const override { return this; }
    /// Gives the share back; the handle then pushes nil and reads nothing.
    void ReturnToPool() override;

    /// Pushes the object's userdata on L(). Without a core that is nil, and without a state nothing; both give false.
    bool PushToLua();
    /// On any state of this thread.
    void PushOnto(lua_State* l) override;

    /// Through the userdata, so that the scripts' fields count.
    Value GetFieldImp(const Value& key) override;
    bool SetFieldImp(const Value& key, const Value& value) override;
    /// The object's own members, past the scripts' fields.
    Value RawGet(const Value& key) const;
    bool RawSet(const Value& key, const Value& value) const;

    /// Calls the script function in that field, with exactly these arguments; none when the field holds none.
    CallResults CallSelf(std::string_view funcName, Arguments args = {});
    template <class T>
    T CallSelf(std::string_view funcName, Arguments args = {}) {
        return CallableHelper::UnwrapReturnValues<T>(CallSelf(funcName, args));
    }

    CallResults Call(Arguments args) override { return Core()->Call(args); }
    Value UnaryOp(std::string_view op) override { return Core()->UnaryOp(op); }
    Value BinaryOp(std::string_view op, const Value& other) override { return Core()->BinaryOp(op, other); }
    Value ConvertBinding(const Type* type) override { return Core()->ConvertBinding(type); }
    bool Equals(const Value& other) const override { return Core()->Equals(other); }
    int GetHashCode() const override { return Core()->GetHashCode(); }
    std::string ToString() const override { return Core()->ToString(); }

protected:
    static Ref<LuaUserDataCore> GetUdCore(const Value& obj);

private:
    /// Both need the table of userdata on top of the stack, and push above it.
    bool GetExistingUd(lua_State* l) const;
    void PushNewUd(lua_State* l);

    Ref<LuaUserDataCore> _UdCore;
};

/// The handle of an object whose members are resolved on a given type.
class LuaOnStackUserDataShadow final : public LuaOnStackUserData {
public:
    /// A handle that is bound to that type already shares its core, and so its userdata.
    LuaOnStackUserDataShadow(lua_State* l, const Value& obj, const Type* type);
};

}
