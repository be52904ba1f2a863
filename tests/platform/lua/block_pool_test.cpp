#include "platform/lua/block_pool.h"

#include "support/testing.h"

#include <cstring>

namespace qx::Lua {
namespace {

// A block that changes size keeps its bytes, whether it stays, moves within the pool or moves to or from the heap.
TEST(BlockPool, AResizedBlockKeepsItsBytes) {
    struct Case {
        size_t from, to;
    };
    for (const Case& c : {Case{10, 16}, Case{10, 20}, Case{48, 8}, Case{200, 300}, Case{300, 100}, Case{300, 900},
                          Case{256, 257}, Case{900, 256}}) {
        BlockPool pool;
        auto* block = static_cast<unsigned char*>(BlockPool::Allocate(&pool, nullptr, 0, c.from));
        ASSERT_TRUE(block);
        for (size_t i = 0; i < c.from; ++i)
            block[i] = static_cast<unsigned char>(i * 7 + 1);
        // A neighbour in the same list, which the move must leave alone.
        auto* other = static_cast<unsigned char*>(BlockPool::Allocate(&pool, nullptr, 0, c.from));
        std::memset(other, 0xAB, c.from);
        auto* resized = static_cast<unsigned char*>(BlockPool::Allocate(&pool, block, c.from, c.to));
        ASSERT_TRUE(resized);
        for (size_t i = 0; i < std::min(c.from, c.to); ++i)
            ASSERT_EQ(resized[i], static_cast<unsigned char>(i * 7 + 1)) << c.from << " to " << c.to << " at " << i;
        for (size_t i = 0; i < c.from; ++i)
            ASSERT_EQ(other[i], 0xAB);
        EXPECT_FALSE(BlockPool::Allocate(&pool, resized, c.to, 0));
        EXPECT_FALSE(BlockPool::Allocate(&pool, other, c.from, 0));
    }
}

// Blocks of one size are taken again once freed, and live blocks never share bytes, across chunks too.
TEST(BlockPool, LiveBlocksAreApartAndFreedOnesAreTakenAgain) {
    BlockPool pool;
    std::vector<std::pair<unsigned char*, size_t>> live;
    for (size_t n = 0; n < 20'000; ++n) {
        const size_t size = 1 + n * 37 % BlockPool::largest;
        auto* block = static_cast<unsigned char*>(BlockPool::Allocate(&pool, nullptr, 0, size));
        std::memset(block, static_cast<int>(n % 251), size);
        live.emplace_back(block, size);
    }
    const size_t reserved = pool.Reserved();
    EXPECT_GT(reserved, BlockPool::chunkSize);
    for (size_t n = 0; n < live.size(); ++n)
        for (size_t i = 0; i < live[n].second; ++i)
            ASSERT_EQ(live[n].first[i], n % 251) << n;
    for (int round = 0; round < 3; ++round)
        for (auto& [block, size] : live) {
            BlockPool::Allocate(&pool, block, size, 0);
            block = static_cast<unsigned char*>(BlockPool::Allocate(&pool, nullptr, 0, size));
        }
    EXPECT_EQ(pool.Reserved(), reserved);
    for (const auto& [block, size] : live)
        BlockPool::Allocate(&pool, block, size, 0);
}

// A state on the pool runs scripts that churn through strings and tables of every size as one on the heap does, and
// its pool stops growing once the churn has reached its height.
TEST(BlockPool, AStateRunsOnItsPool) {
    constexpr const char* churn = R"(
        local sum = 0
        for round = 1, 40 do
            local kept = {}
            for i = 1, 300 do
                local t = {}
                for j = 1, i % 40 do t[j] = j * round; t['k' .. j] = ('x'):rep(j) end
                kept[#kept + 1] = t
                sum = sum + #t + #(t.k3 or '')
            end
            kept = nil
            collectgarbage()
        end
        return sum, collectgarbage('count') < 1024)";
    lua_State* heap = luaL_newstate();
    lua_State* pooled = NewPooledState();
    ASSERT_TRUE(pooled);
    for (lua_State* L : {heap, pooled}) {
        luaL_openlibs(L);
        ASSERT_EQ(luaL_loadstring(L, churn), 0);
    }
    lua_pushvalue(pooled, -1);
    ASSERT_EQ(lua_pcall(pooled, 0, 2, 0), 0) << lua_tostring(pooled, -1);
    void* pool = nullptr;
    lua_getallocf(pooled, &pool);
    const size_t reserved = static_cast<BlockPool*>(pool)->Reserved();
    lua_pop(pooled, 2);
    for (lua_State* L : {heap, pooled})
        ASSERT_EQ(lua_pcall(L, 0, 2, 0), 0) << lua_tostring(L, -1);
    EXPECT_EQ(lua_tonumber(pooled, -2), lua_tonumber(heap, -2));
    EXPECT_TRUE(lua_toboolean(pooled, -1));
    EXPECT_EQ(static_cast<BlockPool*>(pool)->Reserved(), reserved);
    lua_close(heap);
    ClosePooledState(pooled);
}

}
}
