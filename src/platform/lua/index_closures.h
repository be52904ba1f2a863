#pragma once

#include "platform/lua/lua_api.h"

#include <functional>
#include <utility>

namespace qx::Lua {

/// A function for scripts that has state. It must outlive the Lua state, and let only Lua errors out.
using NativeFunction = std::function<int(lua_State*)>;

void PushFunction(lua_State* L, const NativeFunction& function);

namespace Detail {
/// The thread of the innermost of the functions below that is still running on this system thread, if any.
extern constinit thread_local lua_State* callingThread;
lua_State* CallingThreadOf(lua_State* state, lua_State* thread);

/// Makes a thread the calling one for as long as it lives.
class Calling {
public:
    explicit Calling(lua_State* L) : outer(std::exchange(callingThread, L)) {}
    ~Calling() { callingThread = outer; }
    Calling(const Calling&) = delete;
    Calling& operator=(const Calling&) = delete;

private:
    lua_State* const outer;
};

template <class F>
int RunDirect(lua_State* L) {
    const Calling calling(L);
    return (*static_cast<const F*>(lua_touserdata(L, lua_upvalueindex(1))))(L);
}
}

/// As PushFunction, for a function object of a known class, which its closure calls without a std::function between:
/// for the functions that scripts call most.
template <class F>
void PushDirectFunction(lua_State* L, const F& function) {
    lua_pushlightuserdata(L, const_cast<F*>(&function));
    lua_pushcclosure(L, &Detail::RunDirect<F>, 1);
}

/// The thread of `state`'s Lua world that called the innermost of these functions still running on this system
/// thread, such as a coroutine; else `state` itself. Host code that works on a world from within such a call must do
/// so on that thread: an error raised on another one, even by a finaliser that runs as memory is allocated, would pass
/// by the calls that should catch it.
inline lua_State* CallingThread(lua_State* state) {
    lua_State* const thread = Detail::callingThread;
    return !thread || thread == state ? state : Detail::CallingThreadOf(state, thread);
}

/// Pushes an entry for a table of members, which the closures below run in their own frame: with the object at
/// position 1, the key at 2 and, for a store, the value at 3. Any other entry is a method, and is the answer itself.
void PushAccessor(lua_State* L, const NativeFunction& accessor);

/// What an indexer, which is run as an accessor is, returns for a key that is not its business.
constexpr int keyNotHandled = -1;

/// Where a key is looked for, in this order. The numbers are absolute stack positions, and 0 leaves a part out.
struct IndexParts {
    int members;
    /// A table of plain values, for reads.
    int fields = 0;
    const NativeFunction* indexer = nullptr;
    /// The closure of the base type is what the table `closures` has under the key `base`; it is asked for once.
    int base = 0;
    int closures = 0;
};

/// Pushes an `__index` function. An unknown key reads as nil.
void PushIndexClosure(lua_State* L, const IndexParts& parts);
/// Pushes a `__newindex` function. An unknown key is an error.
void PushNewIndexClosure(lua_State* L, const IndexParts& parts);

/// Pushes the table of members of the closure at `index`. False, and nothing pushed, for any other value.
[[nodiscard]] bool PushMembersOf(lua_State* L, int index);

}
