#pragma once

#include "app/binding/lua_table.h"

namespace qx {

/// Main thread only.
class REFLECT WRAPPED MatchLoader {
public:
    using Encode = Delegate<std::string(Ref<Vesper::LuaTable>)>;

    /// True while the tutorial's variant of the simulation is selected.
    PROPERTY static bool IsRunGuideCore() { return isRunGuideCore; }
    static void IsRunGuideCore(bool value) { isRunGuideCore = value; }

    /// The tutorial's modules lie under "guideEmulator." in place of "emulator.".
    static std::string GetCoreVesperTablePath(std::string_view path);
    /// A module of the selected simulation, required in the menus' world; none for an empty path.
    static Ref<Vesper::LuaTable> GetCoreVesperTable(std::string_view path);
    /// The table as JSON, the form in which tables reach the simulation.
    HIDDEN static std::string ToJson(const Ref<Vesper::LuaTable>& table);

private:
    static inline bool isRunGuideCore = false;
};

}
