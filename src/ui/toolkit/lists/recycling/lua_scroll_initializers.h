#pragma once

#include "app/components/lua_behaviour.h"
#include "ui/toolkit/lists/recycling/scroll_initializers.h"

// These two pass a QuarrixScrollRect's calls on to the script's functions of the same names, with indices from 1.
// Every function is optional, and is looked up once, on the first call after the instance table exists.
namespace qx {

class REFLECT LuaScrollInitializer final : public Engine::UI::QuarrixScrollInitializer {
public:
    Ref<LuaBehaviour> luaBehaviour;

    /// As long as the script's table; an entry that is no text there is none.
    Array<std::optional<std::string>> GetCellPrefabPaths() override;
    int GetCellCount() override;
    int GetCellPrefabIndex(int cellIndex) override;
    bool IsCellDynamicSize() override;
    Engine::Vector2 GetCellDynamicSize(int cellIndex) override;

private:
    using Table = Ref<Vesper::LuaTable>;
    struct Functions {
        Delegate<Table(Table)> m_LuaGetCellPrefabPaths;
        Delegate<int(Table)> m_LuaGetCellCount;
        Delegate<int(Table, int)> m_LuaGetCellPrefabIndex;
        Delegate<bool(Table)> m_LuaIsCellDynamicSize;
        Delegate<Engine::Vector2(Table, int)> m_LuaGetCellDynamicSize;
    };

    /// Looks the functions up if that is still to do, and gives the instance table, or none.
    Table Init();
    void TearDown() override;

    Functions functions;
    bool m_Inited = false;
};

class REFLECT LuaScrollItemInitializer final : public Engine::UI::QuarrixScrollItemInitializer {
public:
    Ref<LuaBehaviour> luaBehaviour;

    /// The script gets the instance table of a LuaScrollInitializer, and hears of no other data source.
    void SetScrollInitializer(const Ref<Engine::UI::QuarrixScrollInitializer>& scrollInitializer) override;
    void OnIndexChanged(int index) override;

private:
    using Table = Ref<Vesper::LuaTable>;

    void Init();
    void TearDown() override;

    Action<Table, int> m_LuaOnIndexChanged;
    Action<Table, Table> m_LuaSetScrollInitializer;
    bool m_Inited = false;
};

}
