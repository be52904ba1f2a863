#include "script/binding/userdata/member_cache.h"

#include "platform/lua/tagged_block.h"

#include <bit>

namespace qx {
namespace {

struct CacheBlock : Lua::Tagged<CacheBlock> {
    MemberCache cache;
};

/// Names that the look-up answers before the members, whatever the type has.
bool IsReserved(std::string_view name) {
    return name == "___rawget" || name == "___rawset";
}

}

MemberCache& MemberCache::Push(lua_State* L) {
    Lua::Reserve(L, 3);
    CacheBlock& block = *Lua::NewBlock<CacheBlock>(L);
    lua_newtable(L);
    lua_setfenv(L, -2);
    lua_createtable(L, 0, 1);
    lua_pushcfunction(L, Collect);
    lua_setfield(L, -2, "__gc");
    lua_setmetatable(L, -2);
    return block.cache;
}

MemberCache* MemberCache::At(lua_State* L, int index) {
    CacheBlock* block = Lua::BlockAt<CacheBlock>(L, index);
    return block ? &block->cache : nullptr;
}

MemberCache& MemberCache::Of(lua_State* L, int index) {
    return static_cast<CacheBlock*>(lua_touserdata(L, index))->cache;
}

int MemberCache::Collect(lua_State* L) {
    if (CacheBlock* block = Lua::BlockAt<CacheBlock>(L, 1)) {
        // Lua frees the memory itself; only what the cache owns goes here.
        std::vector<Entry>().swap(block->cache.slots);
        block->cache.used = 0;
        block->cache.closed = true;
    }
    return 0;
}

size_t MemberCache::Slot(const ClrTypeCore* type, const void* name, size_t mask) {
    const auto mixed =
        (reinterpret_cast<uintptr_t>(name) >> 3) ^ (reinterpret_cast<uintptr_t>(type) >> 4) * 0x9E3779B9U;
    return mixed & mask;
}

const MemberCache::Member* MemberCache::Find(lua_State* L, int self, const ClrTypeCore& type, const Value& target,
                                             int key, std::string_view name) {
    if (closed)
        return nullptr;
    // The address is the key: Lua keeps one copy of each text.
    const void* const address = name.data();
    const size_t mask = slots.size() - 1;
    const Entry* const entries = slots.data();
    for (size_t at = Slot(&type, address, mask);; at = (at + 1) & mask) {
        const Entry& entry = entries[at];
        if (entry.name == address && entry.type == &type)
            return entry.member;
        if (!entry.name)
            break;
    }
    return Learn(L, self, type, target, key, name);
}

const MemberCache::Member* MemberCache::Learn(lua_State* L, int self, const ClrTypeCore& type, const Value& target,
                                              int key, std::string_view name) {
    const Member* member = IsReserved(name) ? nullptr : type.GetFieldDescFor(target, name);
    if (!member)
        return nullptr;
    Lua::Reserve(L, 3);
    lua_getfenv(L, self);
    lua_pushvalue(L, key);
    lua_pushboolean(L, 1);
    lua_rawset(L, -3);
    lua_pop(L, 1);
    // The address of the script string's text, as Find keys it.
    const void* const address = name.data();
    Add({&type, address, member});
    return member;
}

void MemberCache::Add(Entry entry) {
    if ((used + 1) * 2 > slots.size())
        Grow();
    const size_t mask = slots.size() - 1;
    size_t at = Slot(entry.type, entry.name, mask);
    while (slots[at].name)
        at = (at + 1) & mask;
    slots[at] = entry;
    ++used;
}

void MemberCache::Grow() {
    std::vector<Entry> old = std::exchange(slots, std::vector<Entry>(slots.size() * 2));
    used = 0;
    for (const Entry& entry : old)
        if (entry.name)
            Add(entry);
}

}
