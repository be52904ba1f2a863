/*
 * Turns a dynamic value into a delegate by way of a wrapper that passes the delegate's calls on to
 * the value. For a live script value the wrapper is looked up in a table of the Lua state, first
 * by value and then by delegate type. Delegates made again from the same function thus share one
 * wrapper, on which their equality rests.
 */
#include "script/binding/delegate_generator.h"

#include "script/binding/state/lua_state_recover.h"
#include "script/binding/state/table_access.h"
#include "script/binding/userdata/lua_raw_clr_object_helper.h"
#include "script/binding/userdata/lua_user_data_helper.h"
#include "script/dynamic/callables/clr_callable.h"

namespace qx {
namespace {

constexpr size_t mostParameters = 9;

const Method* SignatureOf(const Type* delegateType) {
    return delegateType && delegateType->IsDelegate() ? delegateType->FindMethod("Invoke") : nullptr;
}

class DelegateDynamicWrapper final : public Callee {
public:
    DelegateDynamicWrapper(Ref<BaseDynamic> target, const Type* resultType)
        : target(std::move(target)), resultType(resultType) {}

    Value Call(const Type*, std::span<Value> args) override {
        const RecursionGuard recursion;
        // The call is made even when no result is wanted; only the conversion is left out then.
        const CallResults results = target->Call(args);
        if (!resultType)
            return nullptr;
        const Value result = CallableHelper::UnwrapReturnValues(results, resultType);
        return result.IsNull() ? resultType->DefaultValue() : result;
    }

private:
    const Ref<BaseDynamic> target;
    const Type* const resultType;
};

/// The wrapper that the state remembers for this script value and type; `fresh`, if it remembers no live one.
Ref<Callee> SharedWrapper(BaseLua& script, const Type* delegateType, const Ref<Callee>& fresh) {
    lua_State* l = script.WorkThread();
    const LuaStateRecover recover(l);
    TableAccess::PushRegistryTable(l, "___delreg", "k");
    script.PushOnto(l);
    // Numbers, booleans and nil have no identity to look up, so each delegate made from them gets
    // its own wrapper.
    if (!lua_topointer(l, -1))
        return fresh;
    TableAccess::PushOrMake(l, -2);
    // An absolute index, because the pushes below would shift a relative one.
    const int wrappers = lua_gettop(l);

    lua_pushlightuserdata(l, const_cast<Type*>(delegateType));
    // lua_rawget uses up its key. The copy leaves the first one in place for the lua_rawset below.
    lua_pushvalue(l, -1);
    lua_rawget(l, wrappers);
    if (const auto known = TryCast<Callee>(LuaUserDataHelper::GetUserDataRaw(l, -1)))
        return known;
    lua_pop(l, 1);
    // Only a weak link is stored: the wrapper holds on to the script value, and a strong entry
    // could keep both alive for good. Once the last delegate is gone, the next lookup finds
    // nothing live and stores its fresh wrapper instead.
    LuaRawClrObjectHelper::PushRawObj(l, WeakLink::Of(fresh.AsObject()));
    lua_rawset(l, wrappers);
    return fresh;
}

}

Ref<DelegateObject> QrvLuaDelegateGenerator::CreateDelegate(const Type* delegateType, const Ref<BaseDynamic>& dyn) {
    const Method* signature = SignatureOf(delegateType);
    if (!dyn || !signature || signature->Parameters().size() > mostParameters)
        return nullptr;
    Ref<Callee> wrapper = New<DelegateDynamicWrapper>(dyn, signature->ReturnType());
    if (const auto script = TryCast<BaseLua>(dyn); script && script->L() && script->Refid() != 0)
        wrapper = SharedWrapper(*script, delegateType, wrapper);
    return New<DelegateObject>(delegateType, wrapper);
}

}
