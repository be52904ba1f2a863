#pragma once

#include "platform/lua/lua_api.h"

// A traceback is kept beside its error, so that the error value itself reaches scripts and the host unchanged.
namespace qx::Lua {

/// Has `coroutine.resume` and `coroutine.wrap` note where a coroutine failed. OpenBase calls it.
void KeepTracebacks(lua_State* L);

/// The message handler for protected calls: it notes the traceback, after those of the coroutines that the error
/// came through. It has no upvalues, so any value that is this function is the handler.
int HandleMessage(lua_State* L);

/// A registry reference to the message handler.
int NewMessageHandler(lua_State* L);

/// For a message handler of one's own: the whole traceback of the error on top of the stack.
std::string TracebackInHandler(lua_State* L);

/// The traceback noted for the error on top of the stack, which is then forgotten; "" when there is none.
std::string TakeTraceback(lua_State* L);

}
