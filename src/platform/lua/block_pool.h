#pragma once

#include "platform/lua/lua_api.h"

#include <array>
#include <cstddef>

namespace qx::Lua {

/// The memory of one state. Lua makes and frees small blocks all the time (strings, tables, closures, userdata): these
/// come from free lists of a few sizes, carved from larger chunks, and what a state frees it takes again first, which
/// keeps the blocks that a script churns through warm in the cache. Larger blocks go to the heap. Only the thread that
/// runs the state uses it, as with the state itself; the chunks go back to the heap when the pool is destroyed, after
/// its state has closed.
class BlockPool {
public:
    /// The largest block that the pool serves, and the step between its sizes.
    static constexpr size_t largest = 256;
    static constexpr size_t step = 16;
    static constexpr size_t chunkSize = 64 * 1024;

    BlockPool() = default;
    ~BlockPool();
    BlockPool(const BlockPool&) = delete;
    BlockPool& operator=(const BlockPool&) = delete;

    /// Lua's allocator function: `pool` is the BlockPool. Lua always tells the size that a block had, so a block needs
    /// no header. Null where the heap has no room, which Lua reports as its memory error.
    static void* Allocate(void* pool, void* block, size_t oldSize, size_t newSize);

    /// The bytes that the pool holds in chunks, used or not.
    size_t Reserved() const { return chunkCount * chunkSize; }

private:
    struct FreeBlock {
        FreeBlock* next;
    };
    /// The head of a chunk, which links the pool's chunks; its blocks follow it.
    struct alignas(step) Chunk {
        Chunk* next;
    };

    /// Each size up to the largest has a list of its own, and each list one size of block.
    static constexpr size_t Class(size_t size) { return (size - 1) / step; }
    static constexpr size_t Size(size_t sizeClass) { return (sizeClass + 1) * step; }

    void* Take(size_t sizeClass);
    void Give(void* block, size_t sizeClass);
    void* Carve(size_t sizeClass);

    std::array<FreeBlock*, largest / step> lists{};
    std::byte* free = nullptr;
    size_t left = 0;
    Chunk* chunks = nullptr;
    size_t chunkCount = 0;
};

/// A new state whose memory comes from a pool of its own, with the panic function of `luaL_newstate`; null where there
/// is no memory for it. Close it with Close.
lua_State* NewPooledState();
/// Closes a state from NewPooledState and frees its pool.
void ClosePooledState(lua_State* L);

}
