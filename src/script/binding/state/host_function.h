#pragma once

#include "platform/lua/lua_api.h"

namespace qx {

/// Hands the text to the scripts' `dump` through the message handler. The stack is left as it was.
void ReportToScripts(lua_State* L, std::string_view text);
/// Reports the error's full text, and empties the host function's frame.
void ReportHostFailure(lua_State* L, const std::exception& error);

/// What scripts call in place of `Function`: a host error is reported, and the call has no results.
///     lua_pushcfunction(L, HostFunction<ClrFuncWrap>);
template <lua_CFunction Function>
int HostFunction(lua_State* L) {
    try {
        return Function(L);
    } catch (const std::exception& error) {
        ReportHostFailure(L, error);
        return 0;
    }
}

}
