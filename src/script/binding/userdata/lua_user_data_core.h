#pragma once

#include "script/dynamic/model/base_dynamic.h"

#include <unordered_map>

namespace qx {

/// What all handles of one host object share on one thread: its id and its dynamic wrapper. Every handle counts one
/// share, and the last to give its share back clears the core.
class LuaUserDataCore final : public Object {
public:
    /// A key keeps the hash that its object had, which may change with the object's content.
    struct Key {
        Value object;
        int hash;
        bool operator==(const Key& other) const { return hash == other.hash && object == other.object; }
    };
    struct KeyHash {
        size_t operator()(const Key& key) const { return static_cast<unsigned>(key.hash); }
    };
    using Map = std::unordered_map<Key, Ref<LuaUserDataCore>, KeyHash>;

    /// A core that is not in the map, and has no shares yet.
    explicit LuaUserDataCore(Ref<BaseDynamic> wrapper) : _Core(std::move(wrapper)) {}

    /// The calling thread's cores of objects and texts.
    static const std::shared_ptr<Map>& ThreadMap();
    /// Objects that are equal have one core. Types, structures, numbers and dynamic values get a new one each time.
    static Ref<LuaUserDataCore> For(const Value& obj);

    /// Unique in the process.
    int UdRefid() const { return _UdRefid; }
    /// Empty once cleared.
    const Ref<BaseDynamic>& Wrapper() const { return _Core; }
    int RefCnt() const { return shares; }

    int AddRef() { return ++shares; }
    int Release();
    /// Leaves the map and lets go of the wrapper.
    void ClearRef();

    /// The callable that was last made for the object's method of that name, if any, so that a script that keeps
    /// writing `obj.Method(x)` skips the look-up. Each read still gets a userdata of its own, as if the callable were
    /// new: a callable keeps nothing that a script could set.
    BaseDynamic* RecallMethod(std::string_view name) const;
    /// The same by what the look-up found for the name, which stands for that name alone and is never freed: the
    /// type's methods of the name.
    BaseDynamic* RecallMethod(const void* found) const;
    void RememberMethod(std::string_view name, Ref<BaseDynamic> callable, const void* found = nullptr);

private:
    static constinit inline std::atomic<int> _NextUdRefid = 1;

    const int _UdRefid = ++_NextUdRefid;
    Ref<BaseDynamic> _Core;
    int shares = 0;
    /// Both are set while the core is in a map.
    std::optional<Key> _Raw;
    std::weak_ptr<Map> map;
    struct RecentMethod {
        std::string name;
        const void* found;
        Ref<BaseDynamic> callable;
    };
    std::vector<RecentMethod> methods;
};

}
