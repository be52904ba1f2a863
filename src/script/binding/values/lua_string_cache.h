#pragma once

#include "platform/lua/lua_api.h"
#include "platform/runtime/object.h"

#include <list>
#include <unordered_map>

namespace qx {

/// One state's often-used texts, each with its script string. The least visited give way to new ones; a text that has
/// been visited often enough in any state stays for good in all.
class LuaStringCache final : public Object {
public:
    static constexpr int InternVisitCount = 100;
    static constexpr size_t CacheMaxCount = 10000;
    /// In UTF-16 units.
    static constexpr int CachedStringMaxLen = 100;
    /// The registry key of the cache table, which holds this object at 0, the strings by id at 1 and the ids by
    /// string at 2.
    static constexpr std::string_view LuaRefEntry{"\x01\xFF\x00", 3};

    static void PushString(lua_State* L, std::string_view text);
    /// The text of the string at `index`.
    static std::string GetString(lua_State* L, int index);

private:
    struct LuaCachedStringInfo {
        std::string Str;
        int Id = 0;
        int VisitCount = 0;
        bool IsInterned = false;
    };
    using Group = std::list<LuaCachedStringInfo>;
    using Entry = Group::iterator;

    /// Pushes the cache table and its two sub-tables, making what is missing.
    static Ref<LuaStringCache> Open(lua_State* L);

    /// Both need the tables of Open on top of the stack. The id is 0 for a text that is not to be cached.
    int PutIntoCache(lua_State* L, std::string_view text);
    void RemoveFromCache(lua_State* L, Entry entry);
    void AddVisitCount(Entry entry);
    Group& GroupOf(const LuaCachedStringInfo& entry) {
        return entry.IsInterned ? interned : CacheList[entry.VisitCount];
    }

    /// The evictable entries by visit count; in each group, the latest to reach that count comes first.
    std::array<Group, InternVisitCount> CacheList;
    Group interned;
    std::unordered_map<std::string_view, Entry> CacheMap;
    std::unordered_map<int, Entry> CacheRevMap;
    int LastId = 0;
};

}
