#pragma once

#include "platform/lua/lua_api.h"
#include "script/dynamic/types/type_core.h"

#include <array>
#include <vector>

namespace qx {

/// One state's members found by name, for each plain type, keyed by the address of the script string that named
/// them. Lua keeps one copy of each string, so within a state an address names one text; the cache keeps each
/// of its strings alive, so that no other text can come to that address while the entry stands. Only names that find
/// a member are kept, so the cache grows with the members that scripts use and not with the keys they try.
class MemberCache {
public:
    using Member = ClrTypeCore::Member;

    /// Pushes a new cache as a userdata that frees it when collected.
    static MemberCache& Push(lua_State* L);
    /// The cache of the userdata at `index`, or null.
    static MemberCache* At(lua_State* L, int index);
    /// The cache that the userdata at `index` holds, which must be one: the upvalue of a host function that only this
    /// binding makes, as scripts cannot set those.
    static MemberCache& Of(lua_State* L, int index);

    /// The member of the type that the string at `key` names on `target`, which is not null: the members of an
    /// instance are alike for all instances. `name` is that string's own text, as Lua keeps it. The cache learns it
    /// on first use; null when there is none. `self` is the cache's own userdata, which anchors the strings.
    const Member* Find(lua_State* L, int self, const ClrTypeCore& type, const Value& target, int key,
                       std::string_view name);

    /// What the look-up last made for the methods of a callable in one slot of its weak table of metatables: the
    /// metatable's address, the callable and the raw object that holds it. Only the look-up puts tables in that table,
    /// and it notes each here, so a table at that address in its slot is the one noted.
    struct MethodMetatable {
        const void* metatable = nullptr;
        const void* callable = nullptr;
        const void* raw = nullptr;
    };
    static constexpr int MethodSlots = 64;
    /// The note of a slot, from 0.
    MethodMetatable& MethodSlot(int slot) { return methodSlots[slot]; }

private:
    struct Entry {
        const ClrTypeCore* type = nullptr;
        const void* name = nullptr;
        const Member* member = nullptr;
    };

    static int Collect(lua_State* L);
    /// Find's search of the type for a name that the cache does not hold yet, away from the way of a name that it does.
    [[gnu::noinline]] const Member* Learn(lua_State* L, int self, const ClrTypeCore& type, const Value& target, int key,
                                          std::string_view name);
    static size_t Slot(const ClrTypeCore* type, const void* name, size_t mask);
    void Add(Entry entry);
    void Grow();

    std::vector<Entry> slots = std::vector<Entry>(64);
    size_t used = 0;
    /// Set once collected: a finaliser that runs later while the state closes finds nothing here.
    bool closed = false;
    std::array<MethodMetatable, MethodSlots> methodSlots{};
};

}
