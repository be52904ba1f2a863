#include "app/binding/translator/object_translator.h"

#include "app/binding/translator/delegate_bridge.h"
#include "app/binding/translator/interface_bridge.h"

namespace qx::Vesper {

namespace {

constexpr size_t maxRecentErrors = 16;

/// The standard allocator over again: its address marks our states, and its argument is their translator.
void* Allocate(void*, void* block, size_t, size_t size) {
    if (size != 0)
        return std::realloc(block, size);
    std::free(block);
    return nullptr;
}

int NewRegistryTable(lua_State* L) {
    lua_newtable(L);
    return luaL_ref(L, LUA_REGISTRYINDEX);
}

int NewWeakRegistryTable(lua_State* L) {
    lua_newtable(L);
    lua_newtable(L);
    lua_pushliteral(L, "v");
    lua_setfield(L, -2, "__mode");
    lua_setmetatable(L, -2);
    return luaL_ref(L, LUA_REGISTRYINDEX);
}

/// `error`, `assert` and wrapped coroutines put "<chunk>:<line>: " before a text that they raise again.
bool IsRaisedAgain(std::string_view message, std::string_view text) {
    if (!message.ends_with(text))
        return false;
    const std::string_view before = message.substr(0, message.size() - text.size());
    const size_t size = before.size();
    return size == 0 || (size > 2 && before.ends_with(": ") && before[size - 3] >= '0' && before[size - 3] <= '9');
}

}

void ObjectTranslatorPool::Add(lua_State* L, ObjectTranslator& translator) {
    lua_setallocf(L, Allocate, &translator);
}

ObjectTranslator& ObjectTranslatorPool::Find(lua_State* L) {
    void* translator = nullptr;
    if (lua_getallocf(L, &translator) != Allocate)
        throw InvalidOperationException("The state is not one of the menus.");
    return *static_cast<ObjectTranslator*>(translator);
}

ObjectTranslator::ObjectTranslator(LuaEnv& env, lua_State* L)
    : env(env), cacheRef(NewWeakRegistryTable(L)), common_array_meta(NewRegistryTable(L)),
      common_delegate_meta(NewRegistryTable(L)) {
    ObjectTranslatorPool::Add(L, *this);
    AddInterfaceBridgeCreator(TypeOf<IEnumerator>(), CreateBridge<EnumeratorBridge>);
}

ObjectTranslator::~ObjectTranslator() = default;

void ObjectTranslator::PushError(lua_State* L, std::string_view label, const std::exception& error) {
    lua_settop(L, 0);
    if (dynamic_cast<const ScriptError*>(&error)) {
        luaL_where(L, 1);
        lua_pushstring(L, error.what());
        lua_concat(L, 2);
        return;
    }
    const std::string text = fmt::format("host exception in {}: {}", label, FullText(error));
    recentErrors.push_front({text, std::current_exception()});
    if (recentErrors.size() > maxRecentErrors)
        recentErrors.pop_back();
    Lua::PushText(L, text);
}

std::exception_ptr ObjectTranslator::CarriedError(lua_State* L) const {
    if (lua_type(L, -1) == LUA_TSTRING) {
        for (const RaisedError& raised : recentErrors)
            if (IsRaisedAgain(Lua::TextAt(L, -1), raised.text))
                return raised.error;
    } else if (const Ref<ExceptionObject> object = TryCast<ExceptionObject>(SafeGetCSObj(L, -1))) {
        try {
            object->Rethrow();
        } catch (const std::exception&) {
            return std::current_exception();
        }
    }
    return nullptr;
}

std::string ObjectTranslator::ErrorText(lua_State* L) const {
    if (lua_isstring(L, -1))
        return std::string(Lua::TextAt(L, -1));
    if (const Value object = SafeGetCSObj(L, -1); !object.IsNull())
        return object.ToString();
    std::string text = fmt::format("(the error is a {} value)", luaL_typename(L, -1));
    Lua::Reserve(L, 2);
    if (luaL_getmetafield(L, -1, "__tostring")) {
        lua_pushvalue(L, -2);
        if (lua_pcall(L, 1, 1, 0) == 0 && lua_isstring(L, -1))
            text = Lua::TextAt(L, -1);
        lua_pop(L, 1);
    }
    return text;
}

Ref<DelegateBridge> ObjectTranslator::CreateDelegateBridge(lua_State* L, int index) {
    const void* function = lua_topointer(L, index);
    if (const auto known = delegate_bridges.find(function); known != delegate_bridges.end())
        if (Ref<DelegateBridge> bridge = known->second.bridge.Lock())
            return bridge;
    const Ref<DelegateBridge> bridge = New<DelegateBridge>(L, index);
    delegate_bridges[function] = {bridge->Reference(), bridge};
    return bridge;
}

Value ObjectTranslator::CreateInterfaceBridge(lua_State* L, int index, const Type* interface) {
    const auto creator = interfaceBridgeCreators.find(interface);
    if (creator == interfaceBridgeCreators.end())
        throw InvalidCastException(fmt::format("Scripts cannot implement {}: it must be added to the code-generation "
                                               "list of script-callable delegate and interface types.",
                                               interface->FullName()));
    return creator->second(L, index);
}

void ObjectTranslator::AddInterfaceBridgeCreator(const Type* interface, InterfaceBridgeCreator creator) {
    interfaceBridgeCreators[interface] = creator;
}

void ObjectTranslator::ReleaseLuaBase(lua_State* L, int reference, bool isDelegate) {
    Lua::Reserve(L, 2);
    if (isDelegate) {
        lua_rawgeti(L, LUA_REGISTRYINDEX, reference);
        const auto known = delegate_bridges.find(lua_topointer(L, -1));
        // The function may have got a new bridge while this release was waiting.
        if (known != delegate_bridges.end() && known->second.reference == reference)
            delegate_bridges.erase(known);
        lua_pop(L, 1);
    }
    luaL_unref(L, LUA_REGISTRYINDEX, reference);
}

bool ObjectTranslator::AllDelegateBridgeReleased() const {
    return std::ranges::all_of(delegate_bridges, [](const auto& known) { return !known.second.bridge.Lock(); });
}

}
