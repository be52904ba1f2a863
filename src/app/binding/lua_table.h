#pragma once

#include "app/binding/lua_base.h"

namespace qx::Vesper {

/// A handle on a script table. Reads and stores run the table's metamethods.
///
/// A value is converted as far as it goes: "12" read as an int is 12 and a table is 0, 5 read as text is "5", and
/// only false is false. Nil read as a number, boolean, enumeration or structure raises InvalidCastException; read as
/// anything else it is empty: "", a null Value, an empty reference, list or delegate, or none of a std::optional.
///     const int id = table->Get<int>("id");
///     const int level = table->Get<std::optional<int>>("level").value_or(1);
///     const Ref<LuaTable> first = table->Get<LuaTable>(1);
///     const auto encode = table->GetInPath<Delegate<std::string(Ref<LuaTable>)>>("json.encode");
class REFLECT LuaTable final : public LuaBase {
public:
    HIDDEN LuaTable(lua_State* L, int index) : LuaBase(L, index) {}

    template <class T = Value>
    Held<T> Get(const Value& key) const {
        return Read(key, TypeOf<Held<T>>()).template As<Held<T>>();
    }
    /// True unless the value is nil.
    bool ContainsKey(const Value& key) const;
    void Set(const Value& key, const Value& value) const;

    /// Follows keys joined by "."; a step that is missing, or no table, reads as nil.
    template <class T = Value>
    Held<T> GetInPath(std::string_view path) const {
        return ReadPath(path, TypeOf<Held<T>>()).template As<Held<T>>();
    }
    /// Makes a table for each missing step.
    void SetInPath(std::string_view path, const Value& value) const;

    /// Calls `action(key, value)` for the pairs whose key can be a K, in the order of `next`.
    template <class K = Value, class V = Value, class F>
    void ForEach(F&& action) const {
        Traverse(TypeOf<Held<K>>(), TypeOf<Held<V>>(),
                 [&](const Value& key, const Value& value) { action(key.As<Held<K>>(), value.As<Held<V>>()); });
    }
    /// The keys that can be a K, in the order of `next`.
    template <class K = Value>
    std::vector<Held<K>> GetKeys() const {
        std::vector<Held<K>> keys;
        Traverse(TypeOf<Held<K>>(), nullptr,
                 [&](const Value& key, const Value&) { keys.push_back(key.As<Held<K>>()); });
        return keys;
    }

    /// The raw length.
    PROPERTY int Length() const;
    void SetMetaTable(const Ref<LuaTable>& metaTable) const;

    /// The table as a list, array, dictionary, structure, plain class or scripted interface.
    template <class T>
    Held<T> Cast() const {
        return ConvertTo(TypeOf<Held<T>>()).template As<Held<T>>();
    }

    std::string ToString() const override;

private:
    using PairAction = std::function<void(const Value& key, const Value& value)>;

    HIDDEN Value Read(const Value& key, const Type* type) const;
    HIDDEN Value ReadPath(std::string_view path, const Type* type) const;
    /// Without a value type, the values are not read.
    HIDDEN void Traverse(const Type* keyType, const Type* valueType, const PairAction& action) const;
    HIDDEN void PushField(const EnvScope& scope, const Value& key) const;
    HIDDEN void PushTable(const EnvScope& scope) const;
};

}
