#include "platform/lua/block_pool.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#include <sanitizer/asan_interface.h>
#define QX_POOL_POISONS 1
#endif
#endif

namespace qx::Lua {
namespace {

// Under the address sanitizer a free block is out of bounds, so that a state's use of a block it freed is still caught.
#ifdef QX_POOL_POISONS
void Poison(void* block, size_t size) {
    ASAN_POISON_MEMORY_REGION(block, size);
}
void Unpoison(void* block, size_t size) {
    ASAN_UNPOISON_MEMORY_REGION(block, size);
}
#else
void Poison(void*, size_t) {}
void Unpoison(void*, size_t) {}
#endif

int Panic(lua_State* L) {
    const char* message = lua_tostring(L, -1);
    std::fprintf(stderr, "PANIC: unprotected error in call to Lua API (%s)\n", message ? message : "?");
    return 0;
}

}

BlockPool::~BlockPool() {
    while (Chunk* const chunk = chunks) {
        Unpoison(chunk, chunkSize);
        chunks = chunk->next;
        std::free(chunk);
    }
}

void* BlockPool::Allocate(void* pool, void* block, size_t oldSize, size_t newSize) {
    auto& self = *static_cast<BlockPool*>(pool);
    // Lua gives no size with a new block. A new block and a freed one are what a script churns through.
    if (!block) {
        if (newSize == 0)
            return nullptr;
        return newSize <= largest ? self.Take(Class(newSize)) : std::malloc(newSize);
    }
    if (newSize == 0) {
        if (oldSize <= largest)
            self.Give(block, Class(oldSize));
        else
            std::free(block);
        return nullptr;
    }
    if (oldSize > largest && newSize > largest)
        return std::realloc(block, newSize);
    if (oldSize <= largest && newSize <= largest && Class(oldSize) == Class(newSize))
        return block;
    void* moved = newSize <= largest ? self.Take(Class(newSize)) : std::malloc(newSize);
    if (!moved)
        return nullptr;
    std::memcpy(moved, block, oldSize < newSize ? oldSize : newSize);
    Allocate(pool, block, oldSize, 0);
    return moved;
}

void* BlockPool::Take(size_t sizeClass) {
    FreeBlock*& list = lists[sizeClass];
    FreeBlock* const block = list;
    if (!block) [[unlikely]]
        return Carve(sizeClass);
    Unpoison(block, Size(sizeClass));
    list = block->next;
    return block;
}

void BlockPool::Give(void* block, size_t sizeClass) {
    FreeBlock*& list = lists[sizeClass];
    // The rest of a chunk comes here poisoned.
    Unpoison(block, Size(sizeClass));
    auto* const freed = static_cast<FreeBlock*>(block);
    freed->next = list;
    list = freed;
    Poison(block, Size(sizeClass));
}

void* BlockPool::Carve(size_t sizeClass) {
    const size_t rounded = Size(sizeClass);
    if (left < rounded) {
        // The rest of the old chunk is too small for this size; it goes to the list that fits it, so nothing is lost.
        if (left >= step)
            Give(free, Class(left));
        auto* const chunk = static_cast<Chunk*>(std::malloc(chunkSize));
        if (!chunk)
            return nullptr;
        chunk->next = chunks;
        chunks = chunk;
        ++chunkCount;
        free = reinterpret_cast<std::byte*>(chunk) + sizeof(Chunk);
        left = chunkSize - sizeof(Chunk);
        Poison(free, left);
    }
    std::byte* const block = free;
    free += rounded;
    left -= rounded;
    Unpoison(block, rounded);
    return block;
}

lua_State* NewPooledState() {
    auto* const pool = new BlockPool;
    lua_State* const L = lua_newstate(BlockPool::Allocate, pool);
    if (!L) {
        delete pool;
        return nullptr;
    }
    lua_atpanic(L, Panic);
    return L;
}

void ClosePooledState(lua_State* L) {
    void* pool = nullptr;
    const lua_Alloc allocate = lua_getallocf(L, &pool);
    lua_close(L);
    if (allocate == BlockPool::Allocate)
        delete static_cast<BlockPool*>(pool);
}

}
