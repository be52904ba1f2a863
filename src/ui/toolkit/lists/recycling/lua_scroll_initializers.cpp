/*
 * Lets a Lua script act as the data source of a scroll list and as the listener in each of its
 * cells. The methods that the list calls begin with Init, which binds the script's functions as
 * soon as there is an instance table, so the order in which components wake does not matter. Where
 * the table or a function is absent, the data source answers with a default. Indices go up by one
 * on the way to the script, and template indices come down by one on the way back.
 */
#include "ui/toolkit/lists/recycling/lua_scroll_initializers.h"

#include "ui/toolkit/lists/list_support.h"

namespace qx {

using Lists::BindHandler;

Array<std::optional<std::string>> LuaScrollInitializer::GetCellPrefabPaths() {
    const Table self = Init();
    const Table table = self && functions.m_LuaGetCellPrefabPaths ? functions.m_LuaGetCellPrefabPaths(self) : nullptr;
    if (!table)
        return nullptr;
    const Array<std::optional<std::string>> paths(Lists::CheckedItemCount(table->Length()));
    // Lua keys need not be whole or in range. Key 1 fills entry 0, while 0, 2.5 or a key beyond
    // the length is passed over, as it would miss the array or land on another entry.
    table->ForEach<double, Value>([&](double key, const Value& path) {
        if (key >= 1 && key <= paths.Length() && key == std::floor(key) && path.IsString())
            paths[Truncate(key) - 1] = path.AsString();
    });
    return paths;
}

int LuaScrollInitializer::GetCellCount() {
    const Table self = Init();
    // Without the function the list has no cells.
    return self && functions.m_LuaGetCellCount ? functions.m_LuaGetCellCount(self) : 0;
}

int LuaScrollInitializer::GetCellPrefabIndex(int cellIndex) {
    const Table self = Init();
    // The script's template 1 is 0 here, and without the function every cell uses template 0. A
    // script that answers 0 gives -1, for which the list raises.
    return self && functions.m_LuaGetCellPrefabIndex ? functions.m_LuaGetCellPrefabIndex(self, cellIndex + 1) - 1 : 0;
}

bool LuaScrollInitializer::IsCellDynamicSize() {
    const Table self = Init();
    return self && functions.m_LuaIsCellDynamicSize && functions.m_LuaIsCellDynamicSize(self);
}

Engine::Vector2 LuaScrollInitializer::GetCellDynamicSize(int cellIndex) {
    const Table self = Init();
    if (!self || !functions.m_LuaGetCellDynamicSize)
        return QuarrixScrollInitializer::GetCellDynamicSize(cellIndex);
    return functions.m_LuaGetCellDynamicSize(self, cellIndex + 1);
}

LuaScrollInitializer::Table LuaScrollInitializer::Init() {
    const Table self = luaBehaviour ? luaBehaviour->lua() : nullptr;
    // The flag is set only once the table exists, because the test stops before the exchange
    // otherwise. A call that comes too early is thus tried again later.
    if (self && !std::exchange(m_Inited, true)) {
        BindHandler(luaBehaviour, functions.m_LuaGetCellPrefabPaths, "GetCellPrefabPaths");
        BindHandler(luaBehaviour, functions.m_LuaGetCellCount, "GetCellCount");
        BindHandler(luaBehaviour, functions.m_LuaGetCellPrefabIndex, "GetCellPrefabIndex");
        BindHandler(luaBehaviour, functions.m_LuaIsCellDynamicSize, "IsCellDynamicSize");
        BindHandler(luaBehaviour, functions.m_LuaGetCellDynamicSize, "GetCellDynamicSize");
    }
    return self;
}

void LuaScrollInitializer::TearDown() {
    // From here on Init gives no table, so late calls get the defaults.
    luaBehaviour = nullptr;
    functions = {};
    QuarrixScrollInitializer::TearDown();
}

void LuaScrollItemInitializer::SetScrollInitializer(
    const Ref<Engine::UI::QuarrixScrollInitializer>& scrollInitializer) {
    // Either this or OnIndexChanged may be the first call, so both bind.
    Init();
    if (const auto source = TryCast<LuaScrollInitializer>(scrollInitializer); source && source->luaBehaviour)
        LuaBehaviour::CallHandler(luaBehaviour, m_LuaSetScrollInitializer, source->luaBehaviour->lua());
}

void LuaScrollItemInitializer::OnIndexChanged(int index) {
    Init();
    // ScrollCell holds back -1, so the script does not get 0 for an idle cell.
    LuaBehaviour::CallHandler(luaBehaviour, m_LuaOnIndexChanged, index + 1);
}

void LuaScrollItemInitializer::Init() {
    if (luaBehaviour && luaBehaviour->lua() && !std::exchange(m_Inited, true)) {
        BindHandler(luaBehaviour, m_LuaOnIndexChanged, "OnIndexChanged");
        BindHandler(luaBehaviour, m_LuaSetScrollInitializer, "SetScrollInitializer");
    }
}

void LuaScrollItemInitializer::TearDown() {
    luaBehaviour = nullptr;
    m_LuaOnIndexChanged = nullptr;
    m_LuaSetScrollInitializer = nullptr;
    QuarrixScrollItemInitializer::TearDown();
}

}
