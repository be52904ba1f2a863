/*
 * Fills the global `vesper`, through which scripts import host types, reach members whatever their
 * access, swap metatables and release objects. Most entries are plain callbacks in one array,
 * which Register stores. `tofunction` is a closure of its own, because it remembers the functions
 * it has made. Functions that take a type expect it at position 1 or 2, and most report a bad
 * argument by throwing a ScriptError with a text for the script.
 */
#include "app/binding/wrap/member_wraps.h"
#include "app/binding/wrap/reflection_wrap.h"
#include "app/binding/wrap/static_lua_callbacks.h"
#include "platform/lua/stack_guard.h"

namespace qx::Vesper::StaticLuaCallbacks {

namespace {

// Reads the type from position 1. The caller passes its own script name, so that the error tells
// which function was misused.
const Type* RequireType(const ObjectTranslator& translator, lua_State* L, std::string_view function) {
    const Type* type = translator.FindType(L, 1);
    if (!type)
        throw ScriptError("{}, can not find the host type", function);
    return type;
}

std::string TextOfArgument(ObjectTranslator& translator, lua_State* L, int index) {
    return translator.GetObject(L, index).ToString();
}

int ImportType(ObjectTranslator& translator, lua_State* L) {
    const std::string_view name = Lua::TextAt(L, 1);
    const Type* type = Type::GetType(name);
    // Returns no value rather than an error, so a script can test the result: it is nil for an
    // unknown or hidden type and true otherwise.
    if (!type || type->IsMenuHidden())
        return 0;
    // The name may be another than the type's own: that of a delegate, or a generic one written with spaces.
    Utils::SetCSTable(translator, L, type, name);
    lua_pushboolean(L, true);
    return 1;
}

// Changes the userdata in place and returns nothing, so every script variable that holds this
// object sees it under the new type.
int Cast(ObjectTranslator& translator, lua_State* L) {
    const Ref<Type> type = TryCast<Type>(translator.SafeGetCSObj(L, 2));
    if (!type)
        throw ScriptError("#2 param[{}]is not valid type indicator", TextOfArgument(translator, L, 2));
    // Lua keeps a single metatable for all numbers, and one for all strings. Without this check,
    // casting such a value would change them all.
    if (!Lua::BlockAt<HostBlock>(L, 1))
        throw ScriptError("vesper.cast, #1 parameter must be a host object");
    // Metatables are kept in the registry under the type's full name. If there is none yet, this
    // pushes nil and the cast is refused.
    luaL_getmetatable(L, type->FullName().c_str());
    if (!lua_istable(L, -1))
        throw ScriptError("no gen code for {}", type->FullName());
    lua_setmetatable(L, 1);
    return 0;
}

/// Every type is built in, so there is nothing to load and the call changes nothing.
int LoadAssembly(ObjectTranslator&, lua_State*) {
    return 0;
}

/// One call of `vesper.access`: a read, or with a third argument a store.
class Access {
public:
    // If position 1 names a type, `target` stays null and the access is to a static member.
    // Otherwise the value there is the object and gives the type. The argument count decides
    // between read and store, so an explicit nil as third argument is still a store.
    Access(ObjectTranslator& translator, lua_State* L)
        : rules(translator, false), L(L), isStore(lua_gettop(L) > 2), type(translator.FindType(L, 1)) {
        if (type)
            return;
        // A table or string here can only have been meant as a type, and FindType did not know it.
        if (lua_istable(L, 1) || lua_type(L, 1) == LUA_TSTRING)
            throw ScriptError("vesper.access, can not find the host type");
        target = translator.SafeGetCSObj(L, 1);
        type = target.GetType();
        if (!type)
            throw ScriptError("vesper.access, #1 parameter must be a type, a host object or a string");
    }

    int Run() {
        const std::string_view name = Lua::TextAt(L, 2);
        // A patch slot takes precedence over a field or property of the same name, and a field
        // over a property.
        if (const Method* patchable = type->FindPatchable(name))
            OnSlot(*patchable->Slot());
        else if (const Field* field = type->FindField(name, Type::Access::Any))
            OnField(*field);
        else if (const Property* property = type->FindProperty(name, Type::Access::Any))
            OnProperty(*property);
        else
            throw ScriptError("vesper.access, no field {}", name);
        if (!isStore)
            return 1;
        // The store worked on `target`, so the value at position 1 is now brought in line with it.
        rules.WriteBack(L, 1, target);
        return 0;
    }

private:
    void OnSlot(PatchSlot& slot) const {
        if (isStore)
            MemberWraps::StorePatch(rules.translator, L, 3, slot);
        else
            MemberWraps::PushPatch(rules.translator, L, slot);
    }

    void OnField(const Field& field) {
        // The field's type directs the conversion of the script's value.
        if (isStore)
            field.Set(target, rules.translator.GetObject(L, 3, field.type));
        else
            rules.translator.PushAny(L, field.Get(target));
    }

    void OnProperty(const Property& property) {
        if (!isStore)
            return rules.translator.PushAny(L, property.getter->Invoke(target, {}));
        // Checked before the value is converted, so a read-only property is reported whatever was
        // passed.
        if (!property.setter)
            throw InvalidOperationException(fmt::format("{}.{} is read-only.", type->FullName(), property.name));
        Value value = rules.translator.GetObject(L, 3, property.type);
        // The single value serves as the setter's whole argument list.
        property.setter->Invoke(target, std::span(&value, 1));
    }

    CallRules rules;
    lua_State* L;
    bool isStore;
    const Type* type;
    Value target;
};

int AccessMember(ObjectTranslator& translator, lua_State* L) {
    return Access(translator, L).Run();
}

// Climbs the base types as well, since each call opens up only the type it is given.
int PrivateAccessible(ObjectTranslator& translator, lua_State* L) {
    for (const Type* type = RequireType(translator, L, "vesper.private_accessible"); type; type = type->BaseType())
        translator.PrivateAccessible(L, type);
    return 0;
}

/// The native libraries, files and sockets among them, know their userdata by a metatable that they keep under a
/// name in the registry, and would take a host object that has it for one of theirs.
bool IsLibraryMetatable(lua_State* L, int table) {
    // Restores the stack on the early return too, when the key and value of the walk are still on
    // it.
    const Lua::StackGuard guard(L);
    // Host metatables are in the registry under their type's full name, so a text key that names a
    // host type doesn't count. The key's type is tested before its text is read, because
    // lua_tolstring would turn a number key into a string in place and confuse lua_next. `table`
    // must be an absolute position, as the walk pushes values.
    for (lua_pushnil(L); lua_next(L, LUA_REGISTRYINDEX); lua_pop(L, 1))
        if (lua_rawequal(L, -1, table) && lua_type(L, -2) == LUA_TSTRING && !Type::GetType(Lua::TextAt(L, -2)))
            return true;
    return false;
}

int MetatableOperation(ObjectTranslator& translator, lua_State* L) {
    // Counted first, so that nothing the type lookup does to the stack can affect it.
    const int count = lua_gettop(L);
    const int typeId = translator.GetTypeId(L, RequireType(translator, L, "vesper.metatable_operation"));
    if (count == 1) {
        lua_rawgeti(L, LUA_REGISTRYINDEX, typeId);
        return 1;
    }
    if (count != 2)
        throw ScriptError("invalid argument num for vesper.metatable_operation: {}", count);
    if (!lua_istable(L, 2))
        throw ScriptError("argument #2 must be a table");
    if (IsLibraryMetatable(L, 2))
        throw ScriptError("argument #2 must not be the metatable of a native library");
    // Links both ways: for type id 12, the table gets 12 at its index 1 and the registry gets the
    // table at 12. The first store pops the id, which leaves the table on top for the second.
    lua_pushinteger(L, typeId);
    lua_rawseti(L, 2, 1);
    lua_rawseti(L, LUA_REGISTRYINDEX, typeId);
    return 0;
}

int ReleaseCsObject(ObjectTranslator& translator, lua_State* L) {
    translator.ReleaseCSObj(L, 1);
    return 0;
}

/// Functions last as long as the state, so each method gets only one.
void RegisterToFunction(ObjectTranslator& translator, lua_State* L, int table) {
    const auto made = std::make_shared<std::unordered_map<const Method*, const Lua::NativeFunction*>>();
    translator.PushFixCSFunction(L, "ToFunction", [&translator, made](lua_State* L) {
        const Method* method = TryCast<Method>(translator.SafeGetCSObj(L, 1)).Get();
        if (!method)
            throw ScriptError("ToFunction: #1 argument must be a host method description");
        // A reference to the map's own entry, which is null for a new method, so the assignment
        // below also remembers the function. If making it throws, the entry stays null and the
        // next call tries again.
        const Lua::NativeFunction*& function = (*made)[method];
        if (!function)
            function = &translator.Guard(
                method->Name(), MethodWrap(translator, *method->DeclaringType(), std::span(&method, 1), false));
        Lua::PushFunction(L, *function);
        return 1;
    });
    lua_setfield(L, table, "tofunction");
}

// `tofunction` is missing here because it needs state that a plain function pointer can't carry.
constexpr Callback functions[] = {
    {"import_type", "vesper.import_type", ImportType},
    {"cast", "vesper.cast", Cast},
    {"load_assembly", "vesper.load_assembly", LoadAssembly},
    {"access", "vesper.access", AccessMember},
    {"private_accessible", "vesper.private_accessible", PrivateAccessible},
    {"metatable_operation", "vesper.metatable_operation", MetatableOperation},
    {"release", "ReleaseCsObject", ReleaseCsObject},
};

}

void OpenVesperTable(ObjectTranslator& translator, lua_State* L) {
    lua_getglobal(L, "vesper");
    // The table must exist before this runs. Entries that it already has stay, except those with
    // the same names.
    if (!lua_istable(L, -1))
        throw Exception("call vesper_getglobal fail!");
    Register(translator, L, lua_gettop(L), functions);
    RegisterToFunction(translator, L, lua_gettop(L));
    lua_pop(L, 1);
}

}
