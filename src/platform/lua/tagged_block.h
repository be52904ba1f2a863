#pragma once

#include "platform/lua/lua_api.h"

#include <new>

namespace qx::Lua {

/// The start of a userdata block that can be told from every other kind. The proof lies in the block, not in the
/// metatable, which scripts can swap.
template <class Block>
struct Tagged {
    static constexpr char mark = 0;
    const char* tag = &mark;

private:
    friend Block;
    Tagged() = default;
};

/// Pushes a userdata without a metatable: a Block, and `extra` bytes behind it.
template <class Block>
Block* NewBlock(lua_State* L, size_t extra = 0) {
    return new (lua_newuserdata(L, sizeof(Block) + extra)) Block;
}

/// The userdata at `index` if it is a Block, else null.
template <class Block>
Block* BlockAt(lua_State* L, int index) {
    void* data = lua_touserdata(L, index);
    // A light userdata has the size 0.
    if (!data || lua_objlen(L, index) < sizeof(Block) || *static_cast<const char**>(data) != &Block::mark)
        return nullptr;
    return static_cast<Block*>(data);
}

}
