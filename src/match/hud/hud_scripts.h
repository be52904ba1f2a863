#pragma once

#include "match/models/match_info_model.h"

#include <optional>
#include <string>
#include <string_view>

namespace qx::Vesper {
class LuaTable;
}

// What the match interface reads of the menus' scripts. A table or function that the scripts lack reads as none,
// logged once; nothing here raises for a missing script.
namespace qx::CoreGame::UI::Views::HudScripts {

/// A global table, or none.
Ref<Vesper::LuaTable> Global(const std::string& name);
/// A data or module table by its dotted path, or none.
Ref<Vesper::LuaTable> Table(std::string_view path);
/// The stage id that the scripts' "cache.getMatchStageId" gives, or none without that function.
std::optional<std::string> CacheGetMatchStageId();
/// A key of "ui.controllers.playerGuide.GuideConstants", or none.
std::optional<std::string> GuideStageId(std::string_view key);
/// Calls `name` of the table with the table as its one argument; false when it has no such function.
bool CallWithSelf(const Ref<Vesper::LuaTable>& table, const std::string& name);
/// Calls a function of a global table without arguments; false when there is none.
bool CallGlobal(const std::string& table, const std::string& name);

/// The model once a match has been described to it, else none: its questions need the description.
Ref<Models::MatchInfoModel> Described(const Ref<Models::MatchInfoModel>& model);

/// The match's type is that text.
bool IsMatchType(const Ref<Models::MatchInfoModel>& model, std::string_view type);

/// The match is a training camp's; false for none, and before the match is described.
bool IsTrainingCamp(const Ref<Models::MatchInfoModel>& model);

/// A script value used as a key: its text, or a number as the scripts write it (an integral one in decimal); empty
/// for anything else.
std::string KeyText(const Value& value);

}
