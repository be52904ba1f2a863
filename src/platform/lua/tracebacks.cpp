/*
 * Walks the stack when an error occurs and stores the text in the registry together with the error
 * value, so that the two can be matched later. NoteTraceback writes that pair and TakeTraceback
 * reads and clears it, both with the error on top of the stack. The coroutine replacements note a
 * failed coroutine first and the message handler then appends its own stack, so the text runs from
 * the innermost coroutine outwards.
 */
#include "platform/lua/tracebacks.h"

#include "platform/lua/stack_guard.h"

#include <fmt/format.h>

namespace qx::Lua {

namespace {

// Registry keys.
constexpr const char* notedError = "vesper_last_error";
constexpr const char* notedTraceback = "vesper_last_traceback";

constexpr int maxFrames = 40;

std::string FrameText(const lua_Debug& frame) {
    const std::string place =
        frame.currentline > 0 ? fmt::format("{}:{}", frame.short_src, frame.currentline) : frame.short_src;
    if (*frame.namewhat)
        return fmt::format("{}: in function '{}'", place, frame.name);
    if (*frame.what == 'L')
        return fmt::format("{}: in function <{}:{}>", place, frame.short_src, frame.linedefined);
    return place + (*frame.what == 'm' ? ": in main chunk" : ": ?");
}

std::string TracebackOf(lua_State* thread, int firstLevel) {
    std::string text = "stack traceback:";
    lua_Debug frame;
    for (int level = firstLevel; lua_getstack(thread, level, &frame); ++level) {
        // Levels count from 0, so a walk from level 1 shows at most 39 frames, and the dots appear
        // only when a level 40 exists.
        if (level == maxFrames)
            return text + "\n\t...";
        lua_getinfo(thread, "Snl", &frame);
        text += "\n\t" + FrameText(frame);
    }
    return text;
}

/// Whether the error below the top is the one on top, perhaps raised again with more text before it.
bool IsSameError(lua_State* L) {
    // ResumeWrapped puts a position in front: "a.lua:3: b.lua:7: boom" still ends with the noted
    // "b.lua:7: boom".
    if (lua_type(L, -1) == LUA_TSTRING && lua_type(L, -2) == LUA_TSTRING)
        return TextAt(L, -2).ends_with(TextAt(L, -1));
    return lua_rawequal(L, -1, -2);
}

/// For the error on top of the stack.
void NoteTraceback(lua_State* L, lua_State* failed, int firstLevel) {
    // Taking clears both entries, so earlier text is carried on only if it belongs to this error.
    const std::string earlier = TakeTraceback(L);
    PushText(L, earlier + (earlier.empty() ? "" : "\n") + TracebackOf(failed, firstLevel));
    lua_setfield(L, LUA_REGISTRYINDEX, notedTraceback);
    lua_pushvalue(L, -1);
    lua_setfield(L, LUA_REGISTRYINDEX, notedError);
}

/// The standard function in the first upvalue, called in this frame so that it costs no level of nesting.
int CallStandard(lua_State* L) {
    return lua_tocfunction(L, lua_upvalueindex(1))(L);
}

int ResumeNotingTraceback(lua_State* L) {
    lua_State* coroutine = lua_tothread(L, 1);
    // Resuming a coroutine that has already failed gives a new error without running it, so its
    // old stack must not be noted again.
    const bool hadFailed = coroutine && lua_status(coroutine) > LUA_YIELD;
    const int results = CallStandard(L);
    if (!hadFailed && lua_status(coroutine) > LUA_YIELD)
        NoteTraceback(L, coroutine, 0);
    return results;
}

/// Upvalues: the standard `resume`, and the coroutine.
int ResumeWrapped(lua_State* L) {
    lua_pushvalue(L, lua_upvalueindex(2));
    lua_insert(L, 1);
    const int results = ResumeNotingTraceback(L);
    if (lua_toboolean(L, -results))
        return results - 1;
    if (lua_isstring(L, -1)) {
        luaL_where(L, 1);
        lua_insert(L, -2);
        lua_concat(L, 2);
    }
    return lua_error(L);
}

/// Upvalues: the standard `create` and `resume`.
int Wrap(lua_State* L) {
    CallStandard(L);
    lua_pushvalue(L, lua_upvalueindex(2));
    lua_insert(L, -2);
    lua_pushcclosure(L, ResumeWrapped, 2);
    return 1;
}

}

void KeepTracebacks(lua_State* L) {
    const StackGuard guard(L);
    lua_getglobal(L, "coroutine");
    const int library = lua_gettop(L);
    // `wrap` must capture the standard `resume` before that is replaced below. CallStandard runs
    // the function in the current frame, so the replacement would find itself in upvalue 1 and
    // recurse without end.
    lua_getfield(L, library, "create");
    lua_getfield(L, library, "resume");
    lua_pushcclosure(L, Wrap, 2);
    lua_setfield(L, library, "wrap");
    lua_getfield(L, library, "resume");
    lua_pushcclosure(L, ResumeNotingTraceback, 1);
    lua_setfield(L, library, "resume");
}

int HandleMessage(lua_State* L) {
    lua_settop(L, 1);
    // Level 0 is this handler itself, so the walk starts at its caller.
    NoteTraceback(L, L, 1);
    return 1;
}

int NewMessageHandler(lua_State* L) {
    lua_pushcfunction(L, HandleMessage);
    return luaL_ref(L, LUA_REGISTRYINDEX);
}

std::string TracebackInHandler(lua_State* L) {
    NoteTraceback(L, L, 1);
    return TakeTraceback(L);
}

std::string TakeTraceback(lua_State* L) {
    Reserve(L, 3);
    const StackGuard guard(L);
    lua_getfield(L, LUA_REGISTRYINDEX, notedError);
    const bool isNoted = IsSameError(L);
    lua_getfield(L, LUA_REGISTRYINDEX, notedTraceback);
    // Both entries go even when the error does not match, so the registry does not keep an old
    // error value alive.
    for (const char* key : {notedError, notedTraceback}) {
        lua_pushnil(L);
        lua_setfield(L, LUA_REGISTRYINDEX, key);
    }
    return isNoted ? std::string(TextAt(L, -1)) : "";
}

}
