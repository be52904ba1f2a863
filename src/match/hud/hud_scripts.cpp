/*
 * Reads tables and calls functions of the menus' scripts on behalf of the match interface, and
 * answers a few questions about the match model. Lookups go through World, which gives no
 * environment until the script world has been initialized, so callers get none, an empty optional
 * or false in that case. A missing function, or a table that Table cannot find, is reported
 * through one shared set of messages.
 */
#include "match/hud/hud_scripts.h"

#include "app/binding/lua_env.h"
#include "app/binding/lua_exception.h"
#include "app/binding/lua_table_utils.h"
#include "app/binding/ui_world.h"
#include "app/components/lua_behaviour.h"
#include "foundation/logging/log.h"
#include "match/models/match_base_info.h"

#include <cmath>
#include <set>

namespace qx::CoreGame::UI::Views::HudScripts {

namespace {

// Each missing piece is reported the first time only: the interface asks again every match.
void ReportMissing(const std::string& what) {
    static std::set<std::string> reported;
    // insert gives true in second just for a text that was not in the set, so the message itself
    // is the key: two different missing names are both logged, once each.
    if (reported.insert(what).second)
        Log::Warning("The scripts have no {}; the match interface goes on without it.", what);
}

// The interface never starts the menus' world itself: without one, as in a bare match, it reads nothing.
Ref<Vesper::LuaEnv> World() {
    return Vesper::UiWorld::IsInitialized() ? LuaBehaviour::luaEnv() : nullptr;
}

}

Ref<Vesper::LuaTable> Global(const std::string& name) {
    // A missing table is not reported here. The callers below report the function they wanted from
    // it, which says more.
    const Ref<Vesper::LuaEnv> env = World();
    return env ? env->Global()->Get<Vesper::LuaTable>(name) : nullptr;
}

Ref<Vesper::LuaTable> Table(std::string_view path) {
    // Having no script world is a normal state, so it returns before the report. Otherwise a bare
    // match would log every table as missing.
    if (!World())
        return nullptr;
    try {
        if (const Ref<Vesper::LuaTable> table = LuaTableUtils::GetVesperTable(path))
            return table;
    } catch (const Vesper::LuaException&) {
        // Logged by the script world; the table stays none.
    }
    ReportMissing(fmt::format("table \"{}\"", path));
    return nullptr;
}

std::optional<std::string> CacheGetMatchStageId() {
    const Ref<Vesper::LuaTable> cache = Global("cache");
    const auto function = cache ? cache->Get<Delegate<std::string()>>("getMatchStageId") : nullptr;
    if (!function) {
        ReportMissing("function cache.getMatchStageId");
        return std::nullopt;
    }
    return function();
}

std::optional<std::string> GuideStageId(std::string_view key) {
    const Ref<Vesper::LuaTable> constants = Table("ui.controllers.playerGuide.GuideConstants");
    return constants ? constants->Get<std::optional<std::string>>(std::string(key)) : std::nullopt;
}

bool CallWithSelf(const Ref<Vesper::LuaTable>& table, const std::string& name) {
    // The function is fetched as a delegate that takes the table, because a Lua function written
    // with a colon expects its own table as the first argument.
    const auto function = table ? table->Get<Delegate<void(Ref<Vesper::LuaTable>)>>(name) : nullptr;
    if (!function) {
        ReportMissing("function ___matchUI." + name);
        return false;
    }
    function(table);
    return true;
}

bool CallGlobal(const std::string& table, const std::string& name) {
    const Ref<Vesper::LuaTable> holder = Global(table);
    const auto function = holder ? holder->Get<Delegate<void()>>(name) : nullptr;
    if (!function) {
        ReportMissing("function " + table + "." + name);
        return false;
    }
    function();
    return true;
}

Ref<Models::MatchInfoModel> Described(const Ref<Models::MatchInfoModel>& model) {
    // A model without its base info is turned into none, so callers need a single null test before
    // they ask it further questions.
    return model && model->MatchBaseInfo() ? model : nullptr;
}

bool IsMatchType(const Ref<Models::MatchInfoModel>& model, std::string_view type) {
    const Ref<Models::MatchBaseInfo> info = model ? model->MatchBaseInfo() : nullptr;
    return info && info->MatchType() == std::string(type);
}

bool IsTrainingCamp(const Ref<Models::MatchInfoModel>& model) {
    const Ref<Models::MatchInfoModel> described = Described(model);
    return described && described->IsTrainingCampMatch();
}

std::string KeyText(const Value& value) {
    if (value.IsString())
        return value.As<std::string>();
    if (value.IsNumber()) {
        const double number = value.As<double>();
        // The finite test comes first because converting an infinity or NaN to an integer is
        // undefined. Below 1e15 a double holds whole numbers exactly and they fit a long long. So
        // 7.0 gives "7" and -3.0 gives "-3", while 2.5 falls through to ToString.
        if (std::isfinite(number) && number == std::floor(number) && std::abs(number) < 1e15)
            return std::to_string(static_cast<long long>(number));
        return value.ToString();
    }
    return {};
}

}
