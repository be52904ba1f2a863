/*
 * Puts one gate, LoadText, in front of Lua's compiler for the code that scripts load. Files reach
 * it through LoadFile, strings and reader functions directly. Both leave one value on the stack,
 * the compiled function or the error message, and return the status, which the functions for
 * scripts turn into results or a raised error. GuardLoaders installs them and needs the package
 * library to be open already.
 */
#include "platform/lua/chunks.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fmt/format.h>
#include <memory>
#include <ranges>

namespace qx::Lua {
namespace {

// Turns the message on top into the pair nil, message, which is how Lua's own loading functions
// report failure.
int Fail(lua_State* L) {
    lua_pushnil(L);
    lua_insert(L, -2);
    return 2;
}

int CannotRead(lua_State* L, const char* what, const char* path) {
    lua_pushfstring(L, "cannot %s %s: %s", what, path, std::strerror(errno));
    return LUA_ERRFILE;
}

int LoadString(lua_State* L) {
    const char* chunk = luaL_checkstring(L, 1);
    return LoadText(L, TextAt(L, 1), luaL_optstring(L, 2, chunk)) == 0 ? 1 : Fail(L);
}

int JoinPieces(lua_State* L) {
    luaL_Buffer chunk;
    luaL_buffinit(L, &chunk);
    for (;;) {
        lua_pushvalue(L, 1);
        lua_call(L, 0, 1);
        if (!lua_isnil(L, -1) && !lua_isstring(L, -1))
            return luaL_error(L, "reader function must return a string");
        // An empty string ends the text as nil does. The value is popped before the result is
        // made, because the buffer may keep finished pieces on the stack and expects them on top.
        if (TextAt(L, -1).empty())
            break;
        luaL_addvalue(&chunk);
    }
    lua_pop(L, 1);
    luaL_pushresult(&chunk);
    return 1;
}

int Load(lua_State* L) {
    luaL_checktype(L, 1, LUA_TFUNCTION);
    const char* name = luaL_optstring(L, 2, "=(load)");
    lua_pushcfunction(L, JoinPieces);
    lua_pushvalue(L, 1);
    if (lua_pcall(L, 1, 1, 0) != 0)
        return Fail(L);
    return LoadText(L, TextAt(L, -1), name) == 0 ? 1 : Fail(L);
}

/// Without a name, the standard one would wait for a chunk on the standard input.
int LoadNamedFile(lua_State* L) {
    return LoadFile(L, luaL_checkstring(L, 1)) == 0 ? 1 : Fail(L);
}

int DoFile(lua_State* L) {
    // LoadFile adds the function and the call takes it off again, so what lies above the base is
    // the results: with one argument and three results, 4 - 1 = 3.
    const int base = lua_gettop(L);
    if (LoadFile(L, luaL_checkstring(L, 1)) != 0)
        return lua_error(L);
    lua_call(L, 0, LUA_MULTRET);
    return lua_gettop(L) - base;
}

/// Upvalue: the package table. The standard searcher of `package.path`, for text.
int SearchPath(lua_State* L) {
    const char* module = luaL_checkstring(L, 1);
    // The module "a.b" becomes "a/b", and the template "./?.lua" then gives "./a/b.lua".
    const char* file = luaL_gsub(L, module, ".", "/");
    lua_getfield(L, lua_upvalueindex(1), "path");
    const char* templates = lua_tostring(L, -1);
    if (!templates)
        return luaL_error(L, "'package.path' must be a string");
    std::string tried;
    for (const auto each : std::views::split(std::string_view(templates), ';')) {
        const std::string pattern(each.begin(), each.end());
        if (pattern.empty())
            continue;
        const std::string path = luaL_gsub(L, pattern.c_str(), "?", file);
        lua_pop(L, 1);
        // Opened first just to tell a missing file, which moves on to the next template, from one
        // that does not compile, which ends the search with an error.
        if (const std::unique_ptr<std::FILE, int (*)(std::FILE*)> readable(std::fopen(path.c_str(), "r"), std::fclose);
            !readable) {
            tried += fmt::format("\n\tno file '{}'", path);
            continue;
        }
        if (LoadFile(L, path.c_str()) != 0)
            return luaL_error(L, "error loading module '%s' from file '%s':\n\t%s", module, path.c_str(),
                              lua_tostring(L, -1));
        return 1;
    }
    // A string in place of a function tells `require` that nothing was found, and becomes part of
    // its error message.
    PushText(L, tried);
    return 1;
}

int RefuseNativeModule(lua_State* L) {
    return luaL_error(L, "native modules cannot be loaded");
}

/// Keeps the searchers of preloaded modules and of `package.path`, and drops those of native ones.
void GuardSearchers(lua_State* L) {
    lua_getglobal(L, "package");
    lua_pushcfunction(L, RefuseNativeModule);
    lua_setfield(L, -2, "loadlib");
    lua_getfield(L, -1, "loaders");
    lua_pushvalue(L, -2);
    lua_pushcclosure(L, SearchPath, 1);
    lua_rawseti(L, -2, 2);
    // The length is read once and the entries go from the end: of four, 4 and then 3 become nil.
    for (int position = static_cast<int>(lua_objlen(L, -1)); position > 2; --position) {
        lua_pushnil(L);
        lua_rawseti(L, -2, position);
    }
    lua_pop(L, 2);
}

}

int LoadText(lua_State* L, std::string_view chunk, const char* name) {
    // Lua picks its binary loader by the first byte alone, so the test compares no more than that.
    if (!chunk.starts_with(LUA_SIGNATURE[0]))
        return luaL_loadbuffer(L, chunk.data(), chunk.size(), name);
    lua_pushliteral(L, "attempt to load a binary chunk");
    return LUA_ERRSYNTAX;
}

int LoadFile(lua_State* L, const char* path) {
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path, "rb"), std::fclose);
    if (!file)
        return CannotRead(L, "open", path);
    std::string chunk;
    char block[4096];
    while (const size_t count = std::fread(block, 1, sizeof block, file.get()))
        chunk.append(block, count);
    if (std::ferror(file.get()))
        return CannotRead(L, "read", path);
    // The line break stays, so that the lines keep their numbers.
    if (chunk.starts_with('#'))
        chunk.erase(0, std::min(chunk.find('\n'), chunk.size()));
    // The "@" tells Lua that the name is a file's, so that messages show the path and line.
    return LoadText(L, chunk, fmt::format("@{}", path).c_str());
}

void GuardLoaders(lua_State* L) {
    constexpr luaL_Reg loaders[] = {
        {"load", Load}, {"loadstring", LoadString}, {"loadfile", LoadNamedFile}, {"dofile", DoFile}};
    for (const luaL_Reg& loader : loaders)
        lua_register(L, loader.name, loader.func);
    GuardSearchers(L);
}

}
