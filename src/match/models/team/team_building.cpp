/*
 * Builds a team from its Lua description, in steps that depend on each other. The plain fields are
 * read first, because the dressing step needs SpecificTeam, the card step TeamType and the last
 * step Tactics. The card table has to be chosen before the athletes are made, since each of them
 * receives it. Athletes end up with two numbers: a fixed id by place in the list, and an on-field
 * id that substitutions later pass around.
 */
#include "match/models/team/team.h"

#include "app/binding/lua_table_utils.h"
#include "match/models/team/roles.h"

namespace qx::CoreGame::UI::Models {

Team::Team(const Ref<LuaTable>& teamInfoTable, int startId, bool isPlayerTeam) {
    PATCHABLE_CONSTRUCTOR(teamInfoTable, startId, isPlayerTeam);
    PatchSite::Construct(*this, [&] {
        TeamInfoTable(teamInfoTable);
        InitBasicData();
        // A coach table without "chid" counts as no coach, and Coach is then left unset.
        if (const Ref<LuaTable> coach = teamInfoTable->Get<LuaTable>("mainCoach"); coach && coach->ContainsKey("chid"))
            Coach(New<CoachModel>(coach));
        // Must come after InitBasicData: it replaces the Logo, Spectators and NamePositionType set
        // there.
        TryToSetSpecificTeamShirt();
        SetMemberTable();
        // The player's side numbers its on-field ids from 0 and the other side from
        // PlayersNumOnField, so the ranges stay apart while a side fields no more than that many.
        InitAthletesData(startId, isPlayerTeam ? 0 : MatchConstants::Constants::PlayersNumOnField);
        InitTacticsData();
    });
}

void Team::InitBasicData() {
    PATCHABLE();
    const Ref<LuaTable> table = TeamInfoTable();
    ReadKeyPlayers(table);
    Formation(table->Get<int>("formation"));
    Power(table->Get<int>("power"));
    ReadProperties<OptionalText>(*this, table,
                                 {
                                     {"field", &Team::Field},
                                     {"role", &Team::Role},
                                     {"logo", &Team::Logo},
                                     {"teamName", &Team::TeamName},
                                     {"teamType", &Team::TeamType},
                                     {"tid", &Team::Tid},
                                     {"npcID", &Team::NpcId},
                                     {"robotID", &Team::RobotId},
                                     {"homeShirtID", &Team::HomeShirtId},
                                     {"homeGkShirtID", &Team::HomeGkShirtId},
                                     {"awayShirtID", &Team::AwayShirtId},
                                     {"awayGkShirtID", &Team::AwayGkShirtId},
                                     {"specificTeam", &Team::SpecificTeam},
                                     {"userKit", &Team::UserKit},
                                     {"userGKKit", &Team::UserGkKit},
                                 });
    if (table->ContainsKey("spectators"))
        Spectators(New<SpectatorInfo>(RequiredTable(table, "spectators")));
    Tactics(RequiredTable(table, "tactics"));
    NamePositionType(MatchConstants::NamePositionType::NameTop);
    // The level may be missing, which gives 0.
    PlayerLevel(table->Get<std::optional<int>>("level").value_or(0));
}

void Team::ReadKeyPlayers(const Ref<LuaTable>& table) {
    Captain(table->Get<int>("captain"));
    CornerKicker(table->Get<int>("cornerKicker"));
    PenaltyKicker(table->Get<int>("penaltyKicker"));
    FreeKickShooter(table->Get<int>("freeKickShooter"));
    FreeKickPasser(table->Get<int>("freeKickPasser"));
}

void Team::TryToSetSpecificTeamShirt() {
    PATCHABLE();
    if (SpecificTeam())
        SetSpecificTeamShirt();
}

void Team::SetSpecificTeamShirt() {
    PATCHABLE();
    const Ref<LuaTable> dressing = DataRecord("coregame.SpecificTeamConfig", SpecificTeam());
    Logo(dressing->Get<OptionalText>("logo"));
    Spectators(New<SpectatorInfo>(RequiredTable(dressing, "spectators")));
    NamePositionType(static_cast<MatchConstants::NamePositionType>(dressing->Get<int>("NamePositionType")));
    PrintingStyle(dressing->Get<OptionalText>("printingStyle"));
}

void Team::SetMemberTable() {
    PATCHABLE();
    using Kinds = MatchConstants::TeamType;
    const OptionalText kind = TeamType();
    // For a team of another kind, or of none, both members stay unset and the athletes are built
    // without a card table.
    if (kind != Kinds::PLAYER && kind != Kinds::ROBOT && kind != Kinds::NPC)
        return;
    memberTableName = kind == Kinds::NPC ? "NPCCard" : "Card";
    memberTable = LuaTableUtils::GetVesperTable("data." + *memberTableName);
}

void Team::InitAthletesData(int startId, int startOnFieldId) {
    PATCHABLE(startId, startOnFieldId);
    Athletes(List<Ref<Athlete>>());
    StartId(startId);
    const Ref<LuaTable> entries = RequiredTable(TeamInfoTable(), "athletes");
    // The first on-field id is reserved for the keeper wherever he stands in the list; the others
    // count up from the next one. From 0, a list of forward, keeper, substitute, guard gets 1, 0,
    // -1, 2.
    int lastOnFieldId = startOnFieldId;
    for (int k = 1; k <= entries->Length(); ++k) {
        const Ref<Athlete> athlete = New<Athlete>(RequiredTable(entries, k), memberTableName, Ref(memberTable));
        // Lua counts from 1, so the first athlete gets startId itself. GetAthleteById relies on
        // these ids having no gaps and following the list.
        athlete->InitId(startId + k - 1);
        if (athlete->IsOnFieldGoalKeeper()) {
            athlete->InitOnFieldId(startOnFieldId);
            GKAthlete(athlete);
        } else {
            athlete->InitOnFieldId(athlete->IsOnFieldAthlete() ? ++lastOnFieldId : onBench);
        }
        Athletes().Add(athlete);
    }
}

void Team::InitTacticsData() {
    PATCHABLE();
    const Ref<LuaTable> tactics = Tactics();
    // Without a list, Tactics stays as it was read and nothing goes to the simulation's mailbox.
    if (!tactics->ContainsKey("list"))
        return;
    TacticsList(tactics);
    // The list comes from JSON, so its keys are texts.
    const std::string useId = std::to_string(tactics->Get<int>("useId"));
    // This replaces Tactics with the chosen entry, while TacticsList goes on holding the whole
    // table.
    UpdateTacticsData(RequiredTable(tactics, "list")->Get<LuaTable>(useId));
}

}
