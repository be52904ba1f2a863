/*
 * Links host texts and script strings both ways, so that a repeated text need not be made or
 * decoded again. PushString and GetString start with Open, which leaves the cache table, the
 * strings and the ids on the stack in that order. The private methods reach these by relative
 * index, so nothing else may lie on top when they are called. An id ties the sides together: the
 * host's maps lead to a list entry, the sub-tables to the script string.
 */
#include "script/binding/values/lua_string_cache.h"

#include "platform/runtime/numbers.h"
#include "platform/runtime/strings.h"
#include "script/binding/state/lua_state_recover.h"
#include "script/binding/state/table_access.h"
#include "script/binding/userdata/lua_raw_clr_object_helper.h"
#include "script/binding/values/lua_trans_helper.h"

#include <algorithm>
#include <mutex>
#include <unordered_set>

namespace qx {
namespace {

enum CacheField { ObjectField, StringsField, IdsField };

/// The texts that some state has made permanent.
class InternPool {
public:
    static InternPool& Shared() {
        static auto& pool = *new InternPool;
        return pool;
    }

    bool Contains(const std::string& text) {
        const std::lock_guard lock(mutex);
        return texts.contains(text);
    }
    void Add(const std::string& text) {
        const std::lock_guard lock(mutex);
        texts.insert(text);
    }

private:
    std::mutex mutex;
    std::unordered_set<std::string> texts;
};

// A text with a zero would share its script string with the shorter text that it is cut to.
bool IsCacheable(std::string_view text) {
    // A UTF-16 unit takes at most three bytes of UTF-8, so a text of more than 300 bytes is turned
    // away before its units are counted.
    constexpr size_t mostBytesPerUnit = 3;
    return text.size() <= LuaStringCache::CachedStringMaxLen * mostBytesPerUnit &&
           !Strings::Contains(text, {"\0", 1}) && Strings::Utf16Length(text) <= LuaStringCache::CachedStringMaxLen &&
           Strings::ValidUtf8(text) == text;
}

}

Ref<LuaStringCache> LuaStringCache::Open(lua_State* L) {
    TableAccess::PushRegistryTable(L, LuaRefEntry);
    const int table = lua_gettop(L);
    lua_rawgeti(L, table, ObjectField);
    Ref<LuaStringCache> cache = TryCast<LuaStringCache>(LuaRawClrObjectHelper::GetRawObj(L, -1));
    lua_pop(L, 1);
    if (!cache) {
        LuaRawClrObjectHelper::PushRawObj(L, cache = New<LuaStringCache>());
        lua_rawseti(L, table, ObjectField);
        // The ids of an earlier cache mean nothing to this one.
        for (const int field : {StringsField, IdsField}) {
            lua_pushnil(L);
            lua_rawseti(L, table, field);
        }
    }
    for (const int field : {StringsField, IdsField}) {
        lua_pushinteger(L, field);
        TableAccess::PushOrMake(L, table);
    }
    return cache;
}

void LuaStringCache::PushString(lua_State* L, std::string_view text) {
    LuaStateRecover recover(L);
    const int id = Open(L)->PutIntoCache(L, text);
    // Ids start at 1, so the 0 of a text that was not cached finds nil here, and the text is
    // pushed directly, cut at its first zero.
    lua_rawgeti(L, -2, id);
    if (!LuaTransHelper::IsString(L, -1))
        Lua::PushText(L, text.substr(0, text.find('\0')));
    recover.KeepTopValue();
}

std::string LuaStringCache::GetString(lua_State* L, int index) {
    index = Lua::AbsoluteIndex(L, index);
    const LuaStateRecover recover(L);
    const Ref<LuaStringCache> cache = Open(L);
    lua_pushvalue(L, index);
    lua_rawget(L, -2);
    // A string without an id gives nil, which reads as 0 and matches no entry.
    const auto known = cache->CacheRevMap.find(Truncate(lua_tonumber(L, -1)));
    lua_pop(L, 1);
    if (known != cache->CacheRevMap.end()) {
        cache->AddVisitCount(known->second);
        return known->second->Str;
    }
    std::string text = LuaTransHelper::DecodeString(L, index);
    cache->PutIntoCache(L, text);
    return text;
}

int LuaStringCache::PutIntoCache(lua_State* L, std::string_view text) {
    if (const auto known = CacheMap.find(text); known != CacheMap.end()) {
        AddVisitCount(known->second);
        return known->second->Id;
    }
    if (LastId == std::numeric_limits<int>::max() || !IsCacheable(text))
        return 0;

    const int id = ++LastId;
    LuaCachedStringInfo info{.Str = std::string(text), .Id = id};
    info.IsInterned = InternPool::Shared().Contains(info.Str);
    // Interned entries do not count towards the limit. The victim is the last entry of the lowest
    // group that has one: among texts visited once, the one that got there first.
    if (!info.IsInterned && CacheMap.size() - interned.size() >= CacheMaxCount)
        RemoveFromCache(L, std::prev(std::ranges::find_if_not(CacheList, &Group::empty)->end()));
    Group& group = GroupOf(info);
    const Entry entry = group.insert(group.end(), std::move(info));
    // The key is a view of the text in the list node, which stays in place when the entry is
    // spliced into another group.
    CacheMap.emplace(entry->Str, entry);
    CacheRevMap.emplace(id, entry);
    AddVisitCount(entry);

    // Only now, with the host's side whole: making a string can run a finaliser, which may use this cache.
    Lua::PushText(L, text);
    lua_pushvalue(L, -1);
    lua_rawseti(L, -4, id);
    lua_pushinteger(L, id);
    lua_rawset(L, -3);
    return id;
}

void LuaStringCache::RemoveFromCache(lua_State* L, Entry entry) {
    const int id = entry->Id;
    // This has to come before the entry is erased, as the map's key views its text.
    CacheMap.erase(entry->Str);
    CacheRevMap.erase(id);
    GroupOf(*entry).erase(entry);

    const LuaStateRecover recover(L);
    lua_rawgeti(L, -2, id);
    lua_pushnil(L);
    lua_rawseti(L, -4, id);
    // Without a string there is no key to clear, and a raw write with a nil key would raise.
    if (LuaTransHelper::IsString(L, -1)) {
        lua_pushnil(L);
        lua_rawset(L, -3);
    }
}

void LuaStringCache::AddVisitCount(Entry entry) {
    if (entry->IsInterned)
        return;
    // The old group has to be found before the count changes. The 100th visit moves the entry from
    // CacheList[99] to the interned group, so index 100 is not reached.
    Group& from = GroupOf(*entry);
    if (++entry->VisitCount == InternVisitCount) {
        entry->IsInterned = true;
        InternPool::Shared().Add(entry->Str);
    }
    Group& to = GroupOf(*entry);
    to.splice(to.begin(), from, entry);
}

}
