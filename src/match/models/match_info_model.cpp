/*
 * Keeps the one match model in a static slot and builds it from a description table. A build takes
 * the base info first, then the user's team, the opponent's team, the statistics and last the
 * kits, since each later step reads what an earlier one stored. A model counts as built as soon as
 * it has its base info. Building and resetting both raise while the simulation worker lives.
 */
#include "match/models/match_info_model.h"

#include "app/binding/lua_table_utils.h"
#include "match/host/bridge/core_game_controller.h"
#include "match/host/match_loader.h"
#include "platform/runtime/threads/threads.h"

namespace qx::CoreGame::UI::Models {

MatchInfoModel::MatchInfoModel() {
    PATCHABLE_CONSTRUCTOR();
}

Ref<MatchInfoModel> MatchInfoModel::GetInstance() {
    PATCHABLE_STATIC();
    Ref<MatchInfoModel> model = instance;
    if (!model) {
        static std::once_flag once;
        // Registered once per process, however often ClearInstance leads to a new model, so that
        // the slot is emptied at the ReleaseObjects stage of shutdown.
        std::call_once(once, Shutdown::At, Shutdown::Stage::ReleaseObjects, [] { instance = nullptr; });
        model = New<MatchInfoModel>();
        instance = model;
    } else if (model->IsUninitialized()) {
        model->InitWithSimulationData();
    }
    return model;
}

Ref<MatchInfoModel> MatchInfoModel::Built() {
    // One read of the slot serves both the check and the result, so they concern the same model.
    Ref<MatchInfoModel> model = instance;
    return model && !model->IsUninitialized() ? model : nullptr;
}

void MatchInfoModel::ClearInstance() {
    PATCHABLE_STATIC();
    instance = nullptr;
}

void MatchInfoModel::InitWithProtocol(const Ref<LuaTable>& initializerInfoTable) {
    PATCHABLE(initializerInfoTable);
    InitMatchInfo(initializerInfoTable);
    // These need the new base info, so they follow the build. Reset calls InitMatchInfo directly
    // and so keeps both flags as last set.
    IsAuto(MatchBaseInfo()->IsAuto());
    IsAccelerate(MatchBaseInfo()->IsAccelerate());
}

void MatchInfoModel::InitWithSimulationData() {
    PATCHABLE();
    // Must precede the build, whose last step, ProcessShirt, reads it. It stays set, so a later
    // Reset fills in default kits too.
    isMatchMainLaunch = true;
    InitWithProtocol(MatchLoader::GetCoreVesperTable("emulator.Initializer"));
}

void MatchInfoModel::InitMatchInfo(const Ref<LuaTable>& initializerInfoTable) {
    PATCHABLE(initializerInfoTable);
    MainThread::Require("Building the match model");
    if (CoreGameController::IsAlive())
        throw InvalidOperationException("The match model cannot be built while the simulation worker lives.");
    // Parts of the model ask for the instance, which builds it again should a patch make it look unbuilt.
    const RecursionGuard guard;
    InitializerInfoTable(initializerInfoTable);
    MatchBaseInfo(New<Models::MatchBaseInfo>(RequiredTable(initializerInfoTable, "baseInfo")));
    PlayerTeam(New<Team>(RequiredTable(initializerInfoTable, "player"), 1, true));
    // Ids run on from one team to the next: with 18 athletes on the user's side, those are 1 to 18
    // and the opponent starts at 19.
    OpponentTeam(
        New<Team>(RequiredTable(initializerInfoTable, "opponent"), PlayerTeam()->Athletes().Count() + 1, false));
    SubstitutedPlayersData(List<int>());
    UseWWMatchSetting(LuaTableUtils::GetVesperTable("ui.scene.match.MatchConstants")->Get<bool>("UseWWMatchSetting"));
    InitMatchStatistics();
    ProcessShirt();
}

void MatchInfoModel::Reset() {
    PATCHABLE();
    if (CoreGameController::IsAlive())
        throw InvalidOperationException("The match model cannot be reset while the simulation worker lives.");
    InitMatchInfo(InitializerInfoTable());
    IsGiveUpMatch(false);
}

bool MatchInfoModel::IsUninitialized() const {
    PATCHABLE();
    return !MatchBaseInfo();
}

void MatchInfoModel::InitMatchStatistics() {
    PATCHABLE();
    PlayerTeam()->InitStatisticsData();
    OpponentTeam()->InitStatisticsData();
}

}
