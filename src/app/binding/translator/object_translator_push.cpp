#include "app/binding/lua_base.h"
#include "app/binding/translator/object_translator.h"
#include "platform/lua/int64.h"

namespace qx::Vesper {

void ObjectTranslator::PushOtherKind(lua_State* L, const Value& value) {
    switch (value.Kind()) {
    case ValueKind::Char:
    case ValueKind::SByte:
    case ValueKind::Byte:
    case ValueKind::Int16:
    case ValueKind::UInt16:
    case ValueKind::Int32:
    case ValueKind::UInt32:
        return lua_pushinteger(L, value.AsInteger());
    case ValueKind::Int64:
    case ValueKind::UInt64:
        return Lua::PushInteger64(L, {value.As<uint64_t>(), value.Kind() == ValueKind::UInt64});
    case ValueKind::Boolean:
        return lua_pushboolean(L, value.As<bool>());
    case ValueKind::Pointer:
        return lua_pushlightuserdata(L, value.As<void*>());
    case ValueKind::String:
        return Lua::PushText(L, value.AsString());
    case ValueKind::Object: {
        const TypeEntry& entry = EntryOf(value.GetType());
        if (entry.isHandle)
            return static_cast<LuaBase*>(value.AsObject())->push(L);
        if (entry.conversion == Conversion::Bytes)
            return Lua::PushText(L, ViewOf(value.As<Bytes>()));
        return PushPooled(L, value);
    }
    default:
        return Push(L, value);
    }
}

void ObjectTranslator::Push(lua_State* L, const Value& value) {
    if (value.IsNull()) {
        lua_pushnil(L);
    } else if (value.Kind() == ValueKind::Enum) {
        PushEnum(L, value);
    } else if (value.Kind() == ValueKind::Struct) {
        const Type* type = value.GetType();
        HostBlock& block = PushBlock(L, type, type->InlineSize());
        block.copiedType = type;
        std::memcpy(block.Copy(), value.StructData(), type->InlineSize());
    } else {
        PushPooled(L, value);
    }
}

void ObjectTranslator::Update(lua_State* L, int index, const Value& value) {
    HostBlock* block = Lua::BlockAt<HostBlock>(L, index);
    if (block && block->copiedType) {
        if (value.Kind() != ValueKind::Struct || value.GetType() != block->copiedType)
            throw Exception("invalid userdata for " + block->copiedType->FullName());
        std::memcpy(block->Copy(), value.StructData(), block->copiedType->InlineSize());
    } else if (!block || !objects.Replace(block->index, value)) {
        throw Exception(fmt::format("can not update [{}]", value.ToString()));
    }
}

void ObjectTranslator::ReleaseCSObj(lua_State* L, int index) {
    const HostBlock* block = Lua::BlockAt<HostBlock>(L, index);
    // The class tables and the lookup of base classes rely on the userdata of types.
    if (block && !objects.Get(block->index).Is<Type>())
        objects.Replace(block->index, nullptr);
}

void ObjectTranslator::collectObject(lua_State* L, int index) {
    // A script can call the finaliser itself and go on using the userdata, when the slot is another object's.
    if (HostBlock* block = Lua::BlockAt<HostBlock>(L, index))
        objects.Remove(std::exchange(block->index, -1));
}

HostBlock& ObjectTranslator::PushBlock(lua_State* L, const Type* type, size_t copySize) {
    const int typeId = GetTypeId(L, type);
    HostBlock& block = *Lua::NewBlock<HostBlock>(L, copySize);
    PushRegistryTable(L, typeId);
    lua_setmetatable(L, -2);
    return block;
}

void ObjectTranslator::PushPooled(lua_State* L, const Value& value) {
    // Building the type comes first: one of its constants may be this very object.
    GetTypeId(L, value.GetType());
    if (TryPushCached(L, value.AsObject()))
        return;
    HostBlock& block = PushBlock(L, value.GetType(), 0);
    block.index = objects.Add(value);
    PushRegistryTable(L, cacheRef);
    lua_pushvalue(L, -2);
    lua_rawseti(L, -2, block.index);
    lua_pop(L, 1);
}

bool ObjectTranslator::TryPushCached(lua_State* L, const Object* object) {
    const int index = objects.IndexOf(object);
    if (index < 0)
        return false;
    PushRegistryTable(L, cacheRef);
    lua_rawgeti(L, -1, index);
    lua_remove(L, -2);
    if (!lua_isnil(L, -1))
        return true;
    lua_pop(L, 1);
    return false;
}

void ObjectTranslator::PushEnum(lua_State* L, const Value& value) {
    const Type* type = value.GetType();
    const int64_t number = value.AsInteger();
    Lua::Reserve(L, 4);
    PushClassTable(L, type);
    lua_pushinteger(L, number);
    lua_rawget(L, -2);
    HostBlock* known = Lua::BlockAt<HostBlock>(L, -1);
    if (!known || known->copiedType != type || known->EnumNumber() != number) {
        lua_pop(L, 1);
        HostBlock& block = PushBlock(L, type, sizeof(int64_t));
        block.copiedType = type;
        block.EnumNumber() = number;
        lua_pushinteger(L, number);
        lua_pushvalue(L, -2);
        lua_rawset(L, -4);
    }
    lua_remove(L, -2);
}

}
