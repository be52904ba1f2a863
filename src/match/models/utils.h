#pragma once

#include "app/binding/lua_table.h"
#include "platform/engine/maths/color.h"
#include "platform/engine/maths/vector3.h"

namespace qx {

class REFLECT Utils {
public:
    static void Shuffle(const Ref<IList>& list);

    /// From the first three entries; white when they cannot be read.
    static Engine::Color LuaTableToColor(const Ref<Vesper::LuaTable>& table);
    /// From the first three entries; zero when they cannot be read.
    static Engine::Vector3 LuaTableToVector3(const Ref<Vesper::LuaTable>& table);
    /// None when the table is none or cannot be read.
    static Array<std::optional<std::string>> LuaTableToStringArray(const Ref<Vesper::LuaTable>& table);
};

}
