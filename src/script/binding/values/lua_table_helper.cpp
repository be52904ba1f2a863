/*
 * Lets the host walk, measure and clear script tables. An enumerator keeps one registry reference
 * to the table and one to the last key, so it leaves nothing on the stack between steps; each
 * MoveNext pushes both again and goes on from there. The provider works through its handle, and
 * walks on that handle's thread.
 */
#include "script/binding/values/lua_table_helper.h"

#include "script/binding/state/lua_state_recover.h"
#include "script/binding/values/lua_table.h"
#include "script/binding/values/lua_trans_helper.h"

namespace qx {
namespace {

class TableEnumerator final : public FieldEnumerator {
public:
    explicit TableEnumerator(Ref<BaseLua> table) : table(std::move(table)) {}

    bool MoveNext() override {
        lua_State* l = table && table->Refid() != 0 ? table->WorkThread() : nullptr;
        if (!l)
            return false;
        const LuaStateRecover recover(l);
        table->PushOnto(l);
        // On the first step lastKey is null and goes in as nil, which starts the traversal.
        LuaTransHelper::PushLua(l, lastKey);
        if (!TableAccess::Next(l, -2)) {
            table = nullptr;
            return false;
        }
        current = {LuaTransHelper::GetLua(l, -2), LuaTransHelper::GetLua(l, -1)};
        // With the value gone the key is on top, where luaL_ref takes it.
        lua_pop(l, 1);
        lastKey = New<BaseLua>(l, luaL_ref(l, LUA_REGISTRYINDEX));
        return true;
    }

    FieldPair Current() const override { return current; }

private:
    Ref<BaseLua> table;
    // The key itself: its host form may not lead back to it (a binary string, a foreign userdata).
    Ref<BaseLua> lastKey;
    FieldPair current;
};

}

int LuaTableFieldsProvider::ArrLength() const {
    lua_State* l = _Tab->WorkThread();
    if (!l)
        return 0;
    const LuaStateRecover recover(l);
    _Tab->PushOnto(l);
    // lua_objlen measures strings and userdata as well, hence the type test.
    return lua_istable(l, -1) ? static_cast<int>(lua_objlen(l, -1)) : 0;
}

Ref<FieldEnumerator> LuaTableFieldsProvider::GetEnumeratorImp() {
    return LuaTableHelper::GetTableEnumerator(_Tab->WorkThread(), _Tab);
}

Value LuaTableFieldsProvider::SetValueImp(const Value& key, const Value& value) {
    _Tab->SetFieldImp(key, value);
    return value;
}

Ref<FieldEnumerator> LuaTableHelper::GetTableEnumerator(lua_State* l, const Value& tab) {
    if (!l)
        return GetEmptyTableEnumerator();
    const LuaStateRecover recover(l);
    LuaTransHelper::PushLua(l, tab);
    return GetOnStackTableEnumerator(l, -1);
}

Ref<FieldEnumerator> LuaTableHelper::GetOnStackTableEnumerator(lua_State* l, int index) {
    return New<TableEnumerator>(New<LuaRawTable>(l, index));
}

Ref<FieldEnumerator> LuaTableHelper::GetEmptyTableEnumerator() {
    return New<TableEnumerator>(nullptr);
}

void LuaTableHelper::ClearTable(lua_State* l, int index) {
    if (!l || !lua_istable(l, index))
        return;
    const LuaStateRecover recover(l);
    index = Lua::AbsoluteIndex(l, index);
    lua_pushnil(l);
    // Clearing an existing field is allowed during a traversal. The write consumes the copy of the
    // key, and the original stays on the stack for lua_next to find its successor.
    while (lua_next(l, index)) {
        lua_pop(l, 1);
        lua_pushvalue(l, -1);
        lua_pushnil(l);
        lua_rawset(l, index);
    }
}

}
