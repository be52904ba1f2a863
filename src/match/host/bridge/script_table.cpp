/*
 * Reads values from Lua tables by dotted paths and converts them to the numbers, flags, vectors,
 * enumerators and texts that records hold. PushFieldToStack walks the path and leaves one value on
 * the stack; the typed getters convert that value and pop it, so the stack keeps its height. A
 * step through something that cannot hold fields raises a script error and does not return. The
 * builders that BuilderLease hands out are also kept here, per thread.
 */
#include "match/host/bridge/script_table.h"

#include "platform/runtime/strings.h"

#include <fmt/format.h>

namespace qx {

namespace {

// One list per thread, so no lock is needed. It grows to the largest number of leases that the
// thread has held at once.
thread_local std::vector<std::unique_ptr<RawBuilder>> idleBuilders;

void RequireTable(lua_State* L, int index, std::string_view key, std::string_view path) {
    if (const int type = lua_type(L, index); type != LUA_TTABLE && type != LUA_TUSERDATA)
        RaiseScriptError(L, fmt::format("cannot read '{}': there is no table that holds '{}'", path, key));
}

void PushKey(lua_State* L, int index, std::string_view key, std::string_view path) {
    RequireTable(L, index, key, path);
    Lua::PushText(L, key);
    // The pushed key moves everything below it one place further from the top, so a relative index
    // of -1 becomes -2. An absolute index stays valid.
    lua_gettable(L, index < 0 ? index - 1 : index);
}

}

BuilderLease::BuilderLease() {
    if (idleBuilders.empty()) {
        builder = std::make_unique<RawBuilder>(1024);
        return;
    }
    builder = std::move(idleBuilders.back());
    idleBuilders.pop_back();
    // Builders come back with their last record still inside, so they are emptied here, on the
    // next lease, rather than on return.
    builder->Clear();
}

BuilderLease::~BuilderLease() {
    idleBuilders.push_back(std::move(builder));
}

void RaiseScriptError(lua_State* L, const std::string& message) {
    // The message goes through "%s" so that a percent sign in a script's key is not taken for a
    // format.
    luaL_error(L, "%s", message.c_str());
    __builtin_unreachable();
}

std::optional<std::string_view> TextAt(lua_State* L, int index) {
    return lua_isstring(L, index) ? std::optional(Lua::TextAt(L, index)) : std::nullopt;
}

TextOffset CreateText(RawBuilder& builder, std::string_view text) {
    FlatBuffers::RequireRoom(builder.GetSize(), text.size());
    return builder.CreateString(text.data(), text.size());
}

void PushField(lua_State* L, int index, int name) {
    // The type is tested here first so that the name's text is fetched only when RequireTable is
    // about to raise.
    if (const int type = lua_type(L, index); type != LUA_TTABLE && type != LUA_TUSERDATA) [[unlikely]]
        RequireTable(L, index, Lua::TextAt(L, name), Lua::TextAt(L, name));
    lua_pushvalue(L, name);
    lua_gettable(L, index < 0 ? index - 1 : index);
}

std::optional<int16_t> FindEnumerator(const Type* enumeration, std::string_view name) {
    for (const auto& [candidate, value] : enumeration->Enumerators())
        if (name == candidate)
            return static_cast<int16_t>(value);
    return std::nullopt;
}

void DataProvider::PushFieldToStack(lua_State* L, int index, std::string_view path) {
    size_t end = path.find('.');
    PushKey(L, index, path.substr(0, end), path);
    while (end != std::string_view::npos) {
        const size_t start = end + 1;
        end = path.find('.', start);
        PushKey(L, -1, path.substr(start, end - start), path);
        // Puts the new value in place of the table it came from. For "a.b" the stack briefly holds
        // a and b, then b alone.
        lua_replace(L, -2);
    }
}

std::optional<std::string> DataProvider::GetStringField(lua_State* L, int index, std::string_view path) {
    PushFieldToStack(L, index, path);
    // Copies the text before the pop, after which Lua may free the original.
    std::optional<std::string> text(TextAt(L, -1));
    lua_pop(L, 1);
    return text;
}

double DataProvider::GetNumberField(lua_State* L, int index, std::string_view path) {
    PushFieldToStack(L, index, path);
    const double number = lua_tonumber(L, -1);
    lua_pop(L, 1);
    return number;
}

int DataProvider::GetIntField(lua_State* L, int index, std::string_view path) {
    return Truncate(GetNumberField(L, index, path));
}

float DataProvider::GetFloatField(lua_State* L, int index, std::string_view path) {
    return static_cast<float>(GetNumberField(L, index, path));
}

bool DataProvider::GetBoolField(lua_State* L, int index, std::string_view path) {
    PushFieldToStack(L, index, path);
    // Only a real boolean true counts. A number such as 1, which Lua itself treats as true, gives
    // false.
    const bool flag = lua_isboolean(L, -1) && lua_toboolean(L, -1);
    lua_pop(L, 1);
    return flag;
}

Engine::Vector2 DataProvider::GetVector2(lua_State* L, int index, std::string_view path) {
    PushFieldToStack(L, index, path);
    const Engine::Vector2 vector = GetVector2FromTop(L, -1);
    lua_pop(L, 1);
    return vector;
}

// Works for any stack index, not just the top. A relative index stays right for y because the
// getter for x leaves the stack as it was.
Engine::Vector2 DataProvider::GetVector2FromTop(lua_State* L, int index) {
    if (lua_isnoneornil(L, index))
        return {};
    return {GetFloatField(L, index, "x"), GetFloatField(L, index, "y")};
}

TextOffset ScriptTable::Text(RawBuilder& builder, std::string_view path) const {
    // The text stays on the stack until the builder has copied it.
    const std::string_view text = PushText(path);
    const TextOffset offset = text.empty() ? TextOffset() : CreateText(builder, text);
    lua_pop(L, 1);
    return offset;
}

int16_t ScriptTable::Enumerator(const Type* enumeration, std::string_view path) const {
    const std::string text = DataProvider::GetStringField(L, index, path).value_or("");
    // Names are tried before numbers. A script's number 2 arrives here as the text "2" and is then
    // matched by value.
    if (const std::optional<int16_t> named = FindEnumerator(enumeration, text))
        return *named;
    const std::optional<int> number = Strings::TryParseInt(text);
    // Text that does not parse leaves `number` empty, which equals no value, so the loop falls
    // through to the error.
    for (const auto& [name, value] : enumeration->Enumerators())
        if (number == value)
            return static_cast<int16_t>(value);
    RaiseScriptError(L, fmt::format("'{}' is not a valid '{}'", text, path));
}

void ScriptTable::ForEach(std::string_view path, const std::function<void(const ScriptTable&)>& visit) const {
    constexpr size_t longestList = 100'000;
    const ScriptTable list = Push(path);
    const size_t length = lua_objlen(L, list.index);
    // A missing list has length 0 and skips the loop. The table test is needed because a string
    // also has a length.
    if (!list.IsNil() && (!lua_istable(L, list.index) || length > longestList))
        RaiseScriptError(L, fmt::format("'{}' is not a list of a usable length", path));
    for (size_t position = 1; position <= length; ++position) {
        lua_pushinteger(L, static_cast<lua_Integer>(position));
        lua_gettable(L, list.index);
        if (lua_isnil(L, -1))
            RaiseScriptError(L, fmt::format("'{}' has no entry {}", path, position));
        visit({L, list.index + 1});
        // Drops the entry and whatever the visitor left above it, so each entry sits at list.index
        // + 1. A visitor may leave values behind but must not pop the list itself.
        lua_settop(L, list.index);
    }
    lua_pop(L, 1);
}

}
