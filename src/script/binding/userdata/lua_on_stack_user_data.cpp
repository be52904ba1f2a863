/*
 * Puts host objects into Lua as userdata, and reads and writes their fields from the host. A
 * handle holds a share of a core, and the core's id is the key of the object's userdata in a weak
 * registry table, so that PushOnto looks for a live userdata there before it makes one. Field
 * access pushes that userdata and indexes it with metamethods, while the raw variants ask the
 * core's wrapper directly.
 */
#include "script/binding/userdata/lua_on_stack_user_data.h"

#include "script/binding/state/lua_state_recover.h"
#include "script/binding/userdata/lua_user_data_helper.h"
#include "script/binding/userdata/object_block.h"
#include "script/binding/values/lua_func.h"
#include "script/binding/values/lua_table.h"
#include "script/binding/values/lua_trans_helper.h"
#include "script/dynamic/model/dynamic_helper.h"
#include "script/dynamic/types/wrappers.h"

namespace qx {
namespace {

class UdExTableFieldsProvider final : public LuaTableFieldsProvider {
public:
    UdExTableFieldsProvider(Ref<BaseLua> tab, int top) : LuaTableFieldsProvider(std::move(tab)), top(top) {}

    void Dispose() override {
        lua_State* l = _Tab->WorkThread();
        // A stack that has since been cut below the old top is left alone, as lua_settop would
        // fill it up with nils. Clearing `top` makes a second call do nothing.
        if (l && top && lua_gettop(l) > *top)
            lua_settop(l, *top);
        top.reset();
    }

private:
    std::optional<int> top;
};

Ref<LuaUserDataCore> ShadowCore(const Value& obj, const Type* type) {
    if (const LuaOnStackUserData* handle = LuaOnStackUserData::Of(obj)) {
        const auto wrapper = TryCast<ClrObjectWrapper>(handle->Core());
        if (wrapper && wrapper->BindingType() == type)
            return handle->UdCore();
    }
    // This core is outside the thread's map and has an id of its own, so the object gets a
    // userdata apart from its ordinary one.
    return New<LuaUserDataCore>(New<ClrObjectWrapper>(DynamicHelper::UnwrapDynamic(obj), type));
}

}

LuaOnStackUserData::LuaOnStackUserData(lua_State* l, Ref<LuaUserDataCore> core) : BaseLua(l), _UdCore(std::move(core)) {
    _L = Home();
    if (_UdCore)
        _UdCore->AddRef();
}

// The qualified call is bound to this class, as an override is out of reach by now. After an
// earlier return no core is left, so no share is given back twice.
LuaOnStackUserData::~LuaOnStackUserData() {
    // On another thread the share stays taken, and the core goes with its own thread's map.
    if (!manager || manager->IsOwnThread())
        LuaOnStackUserData::ReturnToPool();
}

LuaOnStackUserData* LuaOnStackUserData::Of(const Value& value) {
    BaseDynamic* dynamic = BaseDynamic::Of(value);
    return dynamic && dynamic->AsExpando() ? dynamic_cast<LuaOnStackUserData*>(dynamic) : nullptr;
}

Ref<LuaUserDataCore> LuaOnStackUserData::GetUdCore(const Value& obj) {
    if (const LuaOnStackUserData* other = Of(obj))
        return other->Home() ? other->_UdCore : nullptr;
    const Value unwrapped = DynamicHelper::UnwrapDynamic(obj);
    return LuaUserDataCore::For(unwrapped.IsNull() ? obj : unwrapped);
}

void LuaOnStackUserData::ShrinkUdCache() {
    std::vector<Ref<LuaUserDataCore>> destroyed;
    for (const auto& [key, core] : ObjToCoreMap())
        if (key.object.AsObject() && key.object.AsObject()->IsDestroyed())
            destroyed.push_back(core);
    // ClearRef erases from the map, so it must not run while the map is iterated. Handles that
    // still share a cleared core answer with the empty dynamic from then on.
    for (const Ref<LuaUserDataCore>& core : destroyed)
        core->ClearRef();
}

Ref<BaseDynamic> LuaOnStackUserData::Core() const {
    return _UdCore && _UdCore->Wrapper() ? _UdCore->Wrapper() : Empty();
}

Ref<IFieldsProvider> LuaOnStackUserData::Extra() {
    lua_State* l = Home();
    if (!l || !_UdCore)
        return nullptr;
    // Read before the pushes, so that disposing the provider removes both the userdata and its
    // extra table.
    const int top = lua_gettop(l);
    PushOnto(l);
    LuaUserDataHelper::PushExtraTable(l, -1);
    return New<UdExTableFieldsProvider>(New<LuaOnStackRawTable>(l, -1), top);
}

void LuaOnStackUserData::ReturnToPool() {
    if (const Ref<LuaUserDataCore> core = std::move(_UdCore))
        core->Release();
}

bool LuaOnStackUserData::PushToLua() {
    lua_State* l = Home();
    if (l)
        PushOnto(l);
    return l && _UdCore;
}

void LuaOnStackUserData::PushOnto(lua_State* l) {
    Lua::Reserve(l, 5);
    if (!Home() || !_UdCore)
        return lua_pushnil(l);
    // A userdata belongs to one state, while ids are unique in the process, so one core can have a
    // userdata in the table of each state.
    if (manager != LuaThreadRefHelper::GetRefMan(l))
        return New<LuaOnStackUserData>(l, _UdCore)->PushOnto(l);
    LuaUserDataHelper::PrepareUserDataReg(l);
    if (!GetExistingUd(l))
        PushNewUd(l);
    lua_replace(l, -2);
}

bool LuaOnStackUserData::GetExistingUd(lua_State* l) const {
    lua_rawgeti(l, -1, _UdCore->UdRefid());
    const Ref<LuaOnStackUserData> carried = LuaUserDataHelper::GetUserData(l, -1);
    // The weak entry may be gone, may no longer carry this core, or may stand for an object that
    // now equals null; PushNewUd then overwrites it.
    if (carried && carried->_UdCore == _UdCore && !carried->Equals(nullptr))
        return true;
    lua_pop(l, 1);
    return false;
}

void LuaOnStackUserData::PushNewUd(lua_State* l) {
    const int id = _UdCore->UdRefid();
    ObjectBlock& block = ObjectBlock::Push(l, ObjectBlock::Kind::Handle);
    lua_newtable(l);
    lua_setfenv(l, -2);
    LuaUserDataHelper::PushUserDataMeta(l);
    lua_setmetatable(l, -2);
    block.object = this;
    // The stack is table, userdata, copy here, so -3 is the table; the store pops the copy and
    // leaves the userdata on top.
    lua_pushvalue(l, -1);
    lua_rawseti(l, -3, id);
}

Value LuaOnStackUserData::GetFieldImp(const Value& key) {
    if (!Home() || !_UdCore)
        return nullptr;
    const LuaStateRecover recover(_L);
    PushOnto(_L);
    LuaTransHelper::PushLua(_L, key);
    TableAccess::Get(_L, -2);
    return LuaTransHelper::GetLua(_L, -1);
}

bool LuaOnStackUserData::SetFieldImp(const Value& key, const Value& value) {
    if (!Home() || !_UdCore)
        return false;
    const LuaStateRecover recover(_L);
    PushOnto(_L);
    LuaTransHelper::PushLua(_L, key);
    LuaTransHelper::PushLua(_L, value);
    TableAccess::Set(_L, -3);
    return true;
}

Value LuaOnStackUserData::RawGet(const Value& key) const {
    // Held by a local reference, as the core may be cleared while the member is read.
    const Ref<BaseDynamic> wrapper = _UdCore ? _UdCore->Wrapper() : nullptr;
    return wrapper ? wrapper->GetFieldImp(key) : Value();
}

bool LuaOnStackUserData::RawSet(const Value& key, const Value& value) const {
    const Ref<BaseDynamic> wrapper = _UdCore ? _UdCore->Wrapper() : nullptr;
    return wrapper && wrapper->SetFieldImp(key, value);
}

CallResults LuaOnStackUserData::CallSelf(std::string_view funcName, Arguments args) {
    const auto function = TryCast<LuaFunc>(GetFieldImp(funcName));
    return function ? function->Call(args) : std::nullopt;
}

LuaOnStackUserDataShadow::LuaOnStackUserDataShadow(lua_State* l, const Value& obj, const Type* type)
    : LuaOnStackUserData(l, ShadowCore(obj, type)) {}

}
