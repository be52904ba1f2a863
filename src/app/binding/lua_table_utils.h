#pragma once

#include "app/binding/lua_table.h"

namespace qx {

class REFLECT LuaTableUtils {
public:
    /// Requires a module of the menu scripts by its dotted path; empty when the module gives no table.
    static Ref<Vesper::LuaTable> GetVesperTable(std::string_view tablePath);
};

}
