#include "script/binding/userdata/lua_user_data_helper.h"
#include "script/binding/userdata/member_cache.h"
#include "script/binding/userdata/object_block.h"
#include "script/binding/values/lua_trans_helper.h"
#include "script/dynamic/callables/overloads.h"
#include "script/dynamic/model/dynamic_helper.h"
#include "script/dynamic/types/wrappers.h"

#include <array>

namespace qx {
namespace {

constexpr int self = 1;
constexpr int key = 2;

Ref<LuaOnStackUserData> Receiver(lua_State* L, int leastArguments) {
    return lua_gettop(L) >= leastArguments ? LuaUserDataHelper::GetUserData(L, self) : nullptr;
}

int PushResult(lua_State* L, const Value& result) {
    // A metamethod has LUA_MINSTACK slots of its own, and a number is never a wrapper: it needs neither the room
    // that the general push makes sure of nor its search for one.
    if (result.IsFloating())
        lua_pushnumber(L, result.AsNumber());
    else
        LuaTransHelper::PushLua(L, result);
    return 1;
}

/// Pushes the extra table and its value for the key, and tells whether there is one.
bool FindExtraField(lua_State* L) {
    lua_getfenv(L, self);
    lua_pushvalue(L, key);
    lua_gettable(L, -2);
    return !lua_isnil(L, -1);
}

// A member's name is short, and cheaper to copy than to find in the string cache.
Value MemberKey(lua_State* L) {
    if (LuaTransHelper::IsString(L, key))
        return LuaTransHelper::DecodeString(L, key);
    return LuaTransHelper::GetLua(L, key);
}

Value ArgumentAt(Arguments args, size_t position) {
    return position < args.size() ? args[position] : Value();
}

/// The callable that reaches the members past the extra table, if the name asks for one.
Ref<BaseDynamic> RawAccessor(const Ref<LuaOnStackUserData>& handle, std::string_view name) {
    if (name == "___rawget")
        return New<FunctionDynamic>(
            [handle](Arguments args) { return OneResult(handle->RawGet(ArgumentAt(args, 0))); });
    if (name == "___rawset")
        return New<FunctionDynamic>(
            [handle](Arguments args) { return OneResult(handle->RawSet(ArgumentAt(args, 0), ArgumentAt(args, 1))); });
    return nullptr;
}

constexpr int cacheAt = lua_upvalueindex(LuaUserDataHelper::MemberCacheUpvalue);

template <class Key>
bool PushRecentMethod(lua_State* L, const LuaUserDataCore& core, const Key& key, MemberCache& cache) {
    BaseDynamic* callable = core.RecallMethod(key);
    if (!callable)
        return false;
    LuaUserDataHelper::PushMethod(L, callable, cache);
    return true;
}

int PushResults(lua_State* L, const CallResults& results) {
    if (results)
        return LuaTransHelper::PushAll(L, *results);
    ReportToScripts(L, "Unable To Call. See Details Below:");
    return 0;
}

/// A callable that the look-up has just made, unlike one that a field holds and may replace.
bool IsMethod(const Value& member) {
    const Object* object = member.AsObject();
    return object && object->ReferenceCount() == 1 && typeid(*object) == typeid(ClrCallable) &&
           DynamicHelper::UnwrapDynamic(member).AsObject() == object;
}

/// The way of the look-up below for a text that names a member of a plain host object, taken through the state's
/// cache: the same answer without a search by text, or -1 where the cache does not apply. The scripts' own fields
/// come first, as there; an extra table that nobody has filled or been given holds none, and is not searched.
int IndexKnownMember(lua_State* L) {
    const ObjectBlock* block = ObjectBlock::At(L, self, ObjectBlock::Kind::Handle);
    if (!block || lua_gettop(L) < key || lua_type(L, key) != LUA_TSTRING)
        return -1;
    const auto* handle = static_cast<const LuaOnStackUserData*>(block->object.AsObject());
    LuaUserDataCore* core = handle ? handle->UdCore().Get() : nullptr;
    BaseDynamic* wrapper = core ? core->Wrapper().Get() : nullptr;
    if (!wrapper || typeid(*wrapper) != typeid(ClrObjectWrapper))
        return -1;
    auto& object = static_cast<ClrObjectWrapper&>(*wrapper);
    Value& target = object.Target();
    if (!object.PlainCore() || target.IsNull())
        return -1;
    if (block->extraFields) {
        if (FindExtraField(L))
            return 1;
        lua_pop(L, 2);
    }
    const std::string_view name = Lua::TextAt(L, key);
    MemberCache& cache = MemberCache::Of(L, cacheAt);
    const ClrTypeCore::Member* member = cache.Find(L, cacheAt, *object.PlainCore(), target, key, name);
    if (!member)
        return -1;
    const auto* methods = std::get_if<Ref<ICallableCore>>(member);
    if (!methods)
        return PushResult(L, object.PlainCore()->ReadMember(*member, target));
    // A method of a structure runs on the wrapper's copy, which the way below arranges.
    if (target.IsStruct())
        return -1;
    if (PushRecentMethod(L, *core, methods->Get(), cache))
        return 1;
    const Ref<BaseDynamic> callable = New<ClrCallable>(*methods, target);
    core->RememberMethod(name, callable, methods->Get());
    LuaUserDataHelper::PushMethod(L, callable.Get(), cache);
    return 1;
}

bool IsPlainArgument(int type) {
    return type == LUA_TNUMBER || type == LUA_TSTRING || type == LUA_TBOOLEAN || type == LUA_TNIL;
}

/// A call of a method of one overload whose arguments are numbers, texts, booleans or nil, which need no unwrapping:
/// the way of the general call, without gathering the arguments first. -1 where it does not apply.
int CallSingleMethod(lua_State* L, BaseDynamic& dynamic) {
    if (typeid(dynamic) != typeid(ClrCallable))
        return -1;
    auto& callable = static_cast<ClrCallable&>(dynamic);
    const UniqueCallableCore* method = callable.SingleMethod();
    const int count = lua_gettop(L) - self;
    // Each argument's kind is read once; a call with more arguments than this takes the general way.
    constexpr int mostArguments = 8;
    if (!method || !method->HasPlainParameters() || count > mostArguments)
        return -1;
    std::array<int, mostArguments> kinds{};
    bool numbers = true;
    for (int position = 0; position < count; ++position) {
        if (kinds[position] = lua_type(L, self + 1 + position); !IsPlainArgument(kinds[position]))
            return -1;
        numbers = numbers && kinds[position] == LUA_TNUMBER;
    }
    // Nearly every call of a script gives numbers alone.
    const std::optional<Value> result =
        numbers ? method->CallWithNumbers(callable.Target(), count,
                                          [&](int position) { return lua_tonumber(L, self + 1 + position); })
                : method->CallPlain(callable.Target(), count, [&](int position) {
                      const int index = self + 1 + position;
                      return kinds[position] == LUA_TNUMBER ? Value(lua_tonumber(L, index))
                                                            : LuaTransHelper::GetLua(L, index);
                  });
    if (!result) {
        ReportToScripts(L, "Unable To Call. See Details Below:");
        return 0;
    }
    return PushResult(L, *result);
}

int ApplyBinary(lua_State* L, std::string_view op) {
    const Ref<LuaOnStackUserData> handle = Receiver(L, 2);
    if (!handle || handle->Equals(nullptr))
        return 0;
    return PushResult(L, handle->BinaryOp(op, LuaTransHelper::GetLua(L, 2)));
}

}

int LuaUserDataHelper::LuaMetaIndex(lua_State* L) {
    if (const int pushed = IndexKnownMember(L); pushed >= 0)
        return pushed;
    const Ref<LuaOnStackUserData> handle = Receiver(L, 2);
    if (!handle)
        return 0;
    if (FindExtraField(L))
        return 1;
    if (!handle->UdCore() || !LuaTransHelper::IsString(L, key))
        return PushResult(L, handle->RawGet(MemberKey(L)));

    const std::string_view name = Lua::TextAt(L, key);
    MemberCache& cache = MemberCache::Of(L, cacheAt);
    if (PushRecentMethod(L, *handle->UdCore(), name, cache))
        return 1;
    if (const Ref<BaseDynamic> accessor = RawAccessor(handle, name))
        return PushResult(L, accessor);
    const Value member = handle->RawGet(MemberKey(L));
    if (!IsMethod(member))
        return PushResult(L, member);
    const auto callable = Ref<BaseDynamic>::Unchecked(BaseDynamic::Of(member));
    handle->UdCore()->RememberMethod(name, callable);
    PushMethod(L, callable.Get(), cache);
    return 1;
}

int LuaUserDataHelper::LuaMetaNewIndex(lua_State* L) {
    constexpr int value = 3;
    constexpr int extraTable = 4;
    const Ref<LuaOnStackUserData> handle = Receiver(L, 2);
    if (!handle)
        return 0;
    lua_settop(L, value);
    if (FindExtraField(L) || !handle->RawSet(MemberKey(L), LuaTransHelper::GetLua(L, value))) {
        ObjectBlock::At(L, self)->extraFields = true;
        lua_pushvalue(L, key);
        lua_pushvalue(L, value);
        lua_settable(L, extraTable);
    }
    return 0;
}

int LuaUserDataHelper::LuaMetaGc(lua_State* L) {
    // A handle that nobody else holds gives its share of the core back as it goes.
    if (ObjectBlock* block = ObjectBlock::At(L, self))
        block->Detach();
    return 0;
}

int LuaUserDataHelper::LuaMetaCall(lua_State* L) {
    // A method that is only called needs no handle.
    if (const ObjectBlock* method = ObjectBlock::At(L, self, ObjectBlock::Kind::Method)) {
        // The userdata is on the stack throughout, and keeps its raw object, which holds the callable.
        auto* callable = static_cast<BaseDynamic*>(method->Method());
        if (!callable)
            return 0;
        const MethodCall running;
        if (const int pushed = CallSingleMethod(L, *callable); pushed >= 0)
            return pushed;
        return PushResults(L, callable->Call(LuaTransHelper::GetAll(L, self + 1)));
    }
    const Ref<LuaOnStackUserData> handle = Receiver(L, 1);
    return handle ? PushResults(L, handle->Call(LuaTransHelper::GetAll(L, self + 1))) : 0;
}

int LuaUserDataHelper::LuaMetaUnm(lua_State* L) {
    const Ref<LuaOnStackUserData> handle = Receiver(L, 1);
    return handle && !handle->Equals(nullptr) ? PushResult(L, handle->UnaryOp("-")) : 0;
}

int LuaUserDataHelper::LuaMetaAdd(lua_State* L) {
    return ApplyBinary(L, "+");
}

int LuaUserDataHelper::LuaMetaSub(lua_State* L) {
    return ApplyBinary(L, "-");
}

int LuaUserDataHelper::LuaMetaMul(lua_State* L) {
    return ApplyBinary(L, "*");
}

int LuaUserDataHelper::LuaMetaDiv(lua_State* L) {
    return ApplyBinary(L, "/");
}

int LuaUserDataHelper::LuaMetaEq(lua_State* L) {
    if (ApplyBinary(L, "=="))
        return 1;
    return PushResult(L, DynamicHelper::UnwrapDynamic(LuaTransHelper::GetLua(L, 2)) == Value());
}

}
