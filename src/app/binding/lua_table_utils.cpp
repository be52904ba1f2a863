/*
 * Fetches a menu module's table through `require`, where a module that returns nothing gives true,
 * hence an empty reference here.
 */
#include "app/binding/lua_table_utils.h"

#include "app/binding/ui_world.h"

namespace qx {

Ref<Vesper::LuaTable> LuaTableUtils::GetVesperTable(std::string_view tablePath) {
    return TryCast<Vesper::LuaTable>(Vesper::UiWorld::Env()->Require(tablePath));
}

}
