#include "script/binding/userdata/lua_user_data_core.h"

#include "script/dynamic/model/dynamic_helper.h"

namespace qx {

const std::shared_ptr<LuaUserDataCore::Map>& LuaUserDataCore::ThreadMap() {
    thread_local const std::shared_ptr<Map> map = std::make_shared<Map>();
    return map;
}

Ref<LuaUserDataCore> LuaUserDataCore::For(const Value& obj) {
    // A type is given to scripts in a new wrapper each time, as a closed generic type is made anew by every call.
    const bool hasIdentity = obj.IsString() || (obj.AsObject() && !BaseDynamic::Of(obj) && !DynamicHelper::AsType(obj));
    if (!hasIdentity)
        return New<LuaUserDataCore>(DynamicHelper::WrapDynamic(obj));

    const std::shared_ptr<Map>& cores = ThreadMap();
    const Key key{obj, obj.GetHashCode()};
    if (const auto known = cores->find(key); known != cores->end())
        return known->second;

    // Wrapping may run scripts which push this very object; their core then stands.
    const Ref<BaseDynamic> wrapper = DynamicHelper::WrapDynamic(obj);
    const auto [entry, isNew] = cores->try_emplace(key, New<LuaUserDataCore>(wrapper));
    if (isNew) {
        entry->second->_Raw = key;
        entry->second->map = cores;
    }
    return entry->second;
}

int LuaUserDataCore::Release() {
    if (--shares == 0)
        ClearRef();
    return shares;
}

void LuaUserDataCore::ClearRef() {
    // Held to the end, so that the object's destructor finds the map in order.
    const std::optional<Key> key = std::exchange(_Raw, std::nullopt);
    if (const std::shared_ptr<Map> cores = map.lock(); cores && key)
        if (const auto entry = cores->find(*key); entry != cores->end() && entry->second == this)
            cores->erase(entry);
    methods.clear();
    if (const Ref<BaseDynamic> wrapper = std::move(_Core))
        wrapper->ReturnToPool();
}

BaseDynamic* LuaUserDataCore::RecallMethod(std::string_view name) const {
    for (const RecentMethod& method : methods)
        if (method.name == name)
            return method.callable.Get();
    return nullptr;
}

BaseDynamic* LuaUserDataCore::RecallMethod(const void* found) const {
    for (const RecentMethod& method : methods)
        if (found && method.found == found)
            return method.callable.Get();
    return nullptr;
}

void LuaUserDataCore::RememberMethod(std::string_view name, Ref<BaseDynamic> callable, const void* found) {
    constexpr size_t mostMethods = 16;
    std::erase_if(methods, [&](const RecentMethod& method) { return method.name == name; });
    if (methods.size() == mostMethods)
        methods.erase(methods.begin());
    methods.push_back({std::string(name), found, std::move(callable)});
}

}
