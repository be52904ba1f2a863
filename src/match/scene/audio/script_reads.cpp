/*
 * Fetches a module's table through Quietly, so an exception becomes a warning and a null result.
 */
#include "match/scene/audio/script_reads.h"

#include "app/binding/lua_table_utils.h"

namespace qx::ScriptReads {

Ref<Vesper::LuaTable> Module(const std::string& path) {
    const Ref<Vesper::LuaTable> module = Quietly([&] { return LuaTableUtils::GetVesperTable(path); });
    if (!module)
        Log::Warning("The script module {} gives no table", path);
    return module;
}

}
