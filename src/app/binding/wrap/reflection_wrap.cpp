#include "app/binding/wrap/reflection_wrap.h"

#include "app/binding/wrap/member_collector.h"
#include "app/binding/wrap/member_wraps.h"
#include "app/binding/wrap/static_lua_callbacks.h"
#include "platform/lua/protected_access.h"
#include "platform/lua/stack_guard.h"
#include "platform/runtime/strings.h"

namespace qx::Vesper::Utils {

namespace {

using Visibility = MemberCollector::Visibility;

constexpr int workingSlots = 2 * LUA_MINSTACK;

int PushNewTable(lua_State* L) {
    lua_newtable(L);
    return lua_gettop(L);
}

/// The dots inside type arguments do not cut the name.
std::vector<std::string> PathOf(std::string_view name) {
    const size_t arguments = std::min(name.find_first_of("[<("), name.size());
    std::vector<std::string> path = Strings::Split(name.substr(0, arguments), ".+");
    if (path.empty())
        path.emplace_back();
    path.back() += name.substr(arguments);
    return path;
}

void RecordClosures(ObjectTranslator& translator, lua_State* L, int metatable, const Type* type, IndexTables tables) {
    for (const auto& [table, metamethod] : {std::pair{tables.reads, "__index"}, {tables.stores, "__newindex"}}) {
        PushRegistryTable(L, table);
        translator.Push(L, type);
        lua_pushstring(L, metamethod);
        lua_rawget(L, metatable);
        lua_rawset(L, -3);
        lua_pop(L, 1);
    }
}

/// Pushes the table of members of a recorded closure, and gives its position. `what` names its owner for the error.
int PushRecordedMembers(ObjectTranslator& translator, lua_State* L, const char* table, const Type* type,
                        std::string_view what) {
    PushRegistryTable(L, table);
    translator.Push(L, type);
    lua_rawget(L, -2);
    if (!Lua::PushMembersOf(L, -1))
        throw Exception(fmt::format("can not find the {} for {}", what, type->FullName()));
    return lua_gettop(L);
}

void WrapObjects(const CallRules& rules, lua_State* L, const Type* type, const MemberTables& tables) {
    StaticLuaCallbacks::SetCommonMetamethods(rules.translator, L, tables.metatable, *type);
    SetIndexClosures(rules.translator, L, tables.metatable,
                     {.members = tables.members, .indexer = MemberWraps::Indexer(rules, *type, "get_Item")},
                     {.members = tables.setters, .indexer = MemberWraps::Indexer(rules, *type, "set_Item")},
                     type->BaseType(), objectIndexTables);
    RecordClosures(rules.translator, L, tables.metatable, type, objectIndexTables);
}

void WrapClass(const CallRules& rules, lua_State* L, const Type* type, const MemberTables& tables) {
    lua_pushliteral(L, "UnderlyingSystemType");
    rules.translator.Push(L, type);
    lua_rawset(L, tables.classFields);

    const int metatable = PushNewTable(L);
    Lua::PushFunction(L, MemberWraps::GetConstructorWrap(rules, *type));
    lua_setfield(L, metatable, "__call");
    SetIndexClosures(rules.translator, L, metatable, {.members = tables.classGetters, .fields = tables.classFields},
                     {.members = tables.classSetters}, type->BaseType(), classIndexTables);
    RecordClosures(rules.translator, L, metatable, type, classIndexTables);
    lua_setmetatable(L, tables.classFields);
}

void AddNestedTypes(ObjectTranslator& translator, lua_State* L, const Type* type, int classTable,
                    Visibility visibility) {
    for (const NestedType& nested : type->NestedTypes()) {
        if (nested.isPublic != (visibility == Visibility::Public) || nested.type->IsGenericTypeDefinition())
            continue;
        Lua::PushText(L, nested.name);
        translator.PushClassTable(L, nested.type);
        lua_rawset(L, classTable);
        if (visibility == Visibility::NonPublic)
            translator.PrivateAccessible(L, nested.type);
    }
}

/// The positions of the metatable and the class table, which it pushes.
MemberTables PushOwnTables(ObjectTranslator& translator, lua_State* L, const Type* type) {
    Lua::Reserve(L, workingSlots);
    translator.PushOwnMetatable(L, type);
    translator.PushClassTable(L, type);
    return {.metatable = lua_gettop(L) - 1, .classFields = lua_gettop(L)};
}

}

void ReflectionWrap(ObjectTranslator& translator, lua_State* L, const Type* type) {
    const Lua::StackGuard guard(L);
    MemberTables tables = PushOwnTables(translator, L, type);
    for (int* table : {&tables.members, &tables.setters, &tables.classGetters, &tables.classSetters})
        *table = PushNewTable(L);

    const CallRules rules(translator, HasWrapper(*type));
    const MemberCollector collector(translator, L, *type, tables, Visibility::Public);
    collector.AddFunctions();
    WrapObjects(rules, L, type, tables);
    WrapClass(rules, L, type, tables);
    if (!type->IsMenuHidden())
        SetCSTable(translator, L, type, type->FullName());
    AddNestedTypes(translator, L, type, tables.classFields, Visibility::Public);
    collector.AddConstants();
}

void MakePrivateAccessible(ObjectTranslator& translator, lua_State* L, const Type* type) {
    const Lua::StackGuard guard(L);
    MemberTables tables = PushOwnTables(translator, L, type);
    tables.members = PushRecordedMembers(translator, L, objectIndexTables.reads, type, "metatable");
    tables.setters = PushRecordedMembers(translator, L, objectIndexTables.stores, type, "metatable");
    tables.classGetters = PushRecordedMembers(translator, L, classIndexTables.reads, type, "class");
    tables.classSetters = PushRecordedMembers(translator, L, classIndexTables.stores, type, "class");

    const MemberCollector collector(translator, L, *type, tables, Visibility::NonPublic);
    collector.AddFunctions();
    AddNestedTypes(translator, L, type, tables.classFields, Visibility::NonPublic);
    collector.AddConstants();
}

void SetIndexClosures(ObjectTranslator& translator, lua_State* L, int metatable, Lua::IndexParts reads,
                      Lua::IndexParts stores, const Type* base, IndexTables tables) {
    const Lua::StackGuard guard(L);
    translator.Push(L, base);
    PushRegistryTable(L, tables.reads);
    PushRegistryTable(L, tables.stores);
    reads.base = stores.base = guard.Top() + 1;
    reads.closures = guard.Top() + 2;
    stores.closures = guard.Top() + 3;
    lua_pushliteral(L, "__index");
    Lua::PushIndexClosure(L, reads);
    lua_rawset(L, metatable);
    lua_pushliteral(L, "__newindex");
    Lua::PushNewIndexClosure(L, stores);
    lua_rawset(L, metatable);
}

void SetCSTable(ObjectTranslator& translator, lua_State* L, const Type* type, std::string_view name) {
    Lua::Reserve(L, workingSlots);
    const Lua::StackGuard guard(L);
    const auto failure = [type](std::string_view reason) {
        return Exception(fmt::format("SetCSTable for [{}] error: {}", type->FullName(), reason));
    };
    lua_pushvalue(L, LUA_GLOBALSINDEX);
    lua_pushliteral(L, "CS");
    if (!Lua::ProtectedGet(L) || !lua_istable(L, -1))
        throw Exception("call vesper_getglobal fail!");

    const int parent = lua_gettop(L);
    const std::vector<std::string> path = PathOf(name);
    for (const std::string& segment : std::span(path).first(path.size() - 1)) {
        lua_pushvalue(L, parent);
        Lua::PushText(L, segment);
        if (!Lua::ProtectedGet(L))
            throw failure(translator.ErrorText(L));
        if (lua_isnil(L, -1)) {
            lua_pop(L, 1);
            lua_newtable(L);
            Lua::PushText(L, segment);
            lua_pushvalue(L, -2);
            lua_rawset(L, parent);
        }
        if (!lua_istable(L, -1))
            throw failure("ancestors is not a table!");
        lua_replace(L, parent);
    }
    Lua::PushText(L, path.back());
    translator.PushClassTable(L, type);
    lua_rawset(L, parent);
}

}
