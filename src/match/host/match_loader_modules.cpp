/*
 * Looks up Vesper Lua tables by path, sending "emulator." paths to "guideEmulator." when the guide
 * core runs, and turns tables into JSON through a function held in another such table.
 */
#include "match/host/match_loader.h"

#include "app/binding/lua_table_utils.h"
#include "platform/runtime/strings.h"

namespace qx {

std::string MatchLoader::GetCoreVesperTablePath(std::string_view path) {
    constexpr std::string_view prefix = "emulator.";
    return isRunGuideCore && path.starts_with(prefix) ? Strings::Replace(path, prefix, "guideEmulator.")
                                                      : std::string(path);
}

Ref<Vesper::LuaTable> MatchLoader::GetCoreVesperTable(std::string_view path) {
    // An empty path gives none without a lookup.
    return path.empty() ? nullptr : LuaTableUtils::GetVesperTable(GetCoreVesperTablePath(path));
}

std::string MatchLoader::ToJson(const Ref<Vesper::LuaTable>& table) {
    return LuaTableUtils::GetVesperTable("sollic")->Get<Encode>("encode")(table);
}

}
