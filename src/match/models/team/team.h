#pragma once

#include "match/models/kits/shirt_info.h"
#include "match/models/quests/quest_conditions_frame.h"
#include "match/models/team/coach_model.h"
#include "match/models/team/formation_info.h"
#include "match/models/team/team_statistics.h"
#include "platform/engine/render/sprite.h"

namespace qx::CoreGame::UI::Models {

/// What a banner prints for an athlete.
struct REFLECT AthleteNumName {
    std::string name;
    int num = 0;
};

/// One side of a match. Main thread only, except that the worker may call GetAthleteById while the list of athletes
/// stays as it is.
class REFLECT WRAPPED PATCHED Team final : public Object {
public:
    /// The athletes get their ids from `startId` on, in the order of the description.
    Team(const Ref<LuaTable>& teamInfoTable, int startId, bool isPlayerTeam);

    READ_ONLY_PROPERTY(Ref<LuaTable>, TeamInfoTable);
    /// The bench too.
    SHARED_READ_ONLY_PROPERTY(List<Ref<Athlete>>, Athletes);
    /// A role number.
    READ_ONLY_PROPERTY(int, Captain);
    READ_ONLY_PROPERTY(int, CornerKicker);
    READ_ONLY_PROPERTY(int, PenaltyKicker);
    READ_ONLY_PROPERTY(int, FreeKickShooter);
    READ_ONLY_PROPERTY(int, FreeKickPasser);
    READ_ONLY_PROPERTY(int, Formation);
    READ_ONLY_PROPERTY(int, PlayerLevel);
    READ_ONLY_PROPERTY(OptionalText, Field);
    READ_ONLY_PROPERTY(OptionalText, Role);
    STORED_PROPERTY(OptionalText, Logo);
    READ_ONLY_PROPERTY(int, Power);
    READ_ONLY_PROPERTY(OptionalText, TeamName);
    READ_ONLY_PROPERTY(OptionalText, TeamType);
    READ_ONLY_PROPERTY(OptionalText, Tid);
    READ_ONLY_PROPERTY(OptionalText, NpcId);
    READ_ONLY_PROPERTY(OptionalText, RobotId);

    READ_ONLY_PROPERTY(OptionalText, HomeShirtId);
    READ_ONLY_PROPERTY(OptionalText, HomeGkShirtId);
    STORED_PROPERTY(Ref<ShirtInfo>, HomeShirt);
    STORED_PROPERTY(Ref<ShirtInfo>, HomeGkShirt);
    READ_ONLY_PROPERTY(OptionalText, AwayShirtId);
    READ_ONLY_PROPERTY(OptionalText, AwayGkShirtId);
    STORED_PROPERTY(Ref<ShirtInfo>, AwayShirt);
    STORED_PROPERTY(Ref<ShirtInfo>, AwayGkShirt);
    STORED_PROPERTY(Ref<SpectatorInfo>, Spectators);
    READ_ONLY_PROPERTY(Ref<LuaTable>, Tactics);
    /// The table that holds the "list" of tactics, or none.
    READ_ONLY_PROPERTY(Ref<LuaTable>, TacticsList);
    /// An entry of "coregame.SpecificTeamConfig" that dresses the team, or none.
    READ_ONLY_PROPERTY(OptionalText, SpecificTeam);
    READ_ONLY_PROPERTY(MatchConstants::NamePositionType, NamePositionType);
    READ_ONLY_PROPERTY(OptionalText, UserKit);
    READ_ONLY_PROPERTY(OptionalText, UserGkKit);
    STORED_PROPERTY(OptionalText, PrintingStyle);
    /// The kits that MatchInfoModel has chosen for this match.
    STORED_PROPERTY(Ref<ShirtInfo>, CurrentUseShirt);
    STORED_PROPERTY(Ref<ShirtInfo>, CurrentUseGkShirt);
    STORED_PROPERTY(MatchConstants::MatchUseShirtType, UseShirtType);

    READ_ONLY_PROPERTY(Ref<TeamStatistics>, Stats);
    SHARED_READ_ONLY_PROPERTY(int, StartId);
    /// Always 0; count Athletes instead.
    READ_ONLY_PROPERTY(int, AthletesCount);
    /// The keeper at the start of the match.
    READ_ONLY_PROPERTY(Ref<Athlete>, GKAthlete);
    READ_ONLY_PROPERTY(Ref<CoachModel>, Coach);

    /// Raises for an id of the other team.
    Ref<Athlete> GetAthleteById(int id) const;
    /// Those of the group who are on the field.
    List<Ref<Athlete>> GetAthletesByRole(MatchConstants::SpecificRole role) const;
    /// The first of them whose kit name fits a banner, or else a number without a name.
    AthleteNumName GetAthleteNameAndNumByRole(MatchConstants::SpecificRole role) const;
    /// The strongest on the field; the first of the list when nobody there has any power.
    Ref<Athlete> GetTopPowerAthlete() const;
    /// None unless the captain is on the field.
    Ref<Athlete> GetCaptain() const;
    /// On the bench too; -1 without a captain.
    int GetCaptainId() const;
    /// Those with a role on the field, in the order of their roles.
    List<Ref<Athlete>> GetInitAthletesData() const;
    Ref<FormationInfo> GetFormationInfo() const;
    Ref<Engine::Sprite> GetTeamLogo();

    void UpdateKeyPlayersData(const Ref<LuaTable>& keyPlayersData);
    /// Also puts them in the simulation's mailbox, for either side, without flagging a change.
    void UpdateTacticsData(const Ref<LuaTable>& tacticsData);
    /// Takes a role for each athlete. Whoever comes on inherits the on-field id of one who goes off, and a new keeper
    /// that of the old one. Too short a list raises and changes nothing.
    void UpdateTeamDataAfterSubstitution(int nowFormationId, const List<int>& newRoleList);
    void UpdateQuestConditionCompletionStates(const ActionLayer::QuestConditionsFrame& frame);
    void InitStatisticsData();
    void UpdateStatisticsData(const Ref<LuaTable>& newTeamStats);

private:
    void InitBasicData();
    HIDDEN void ReadKeyPlayers(const Ref<LuaTable>& table);
    void TryToSetSpecificTeamShirt();
    void SetSpecificTeamShirt();
    void SetMemberTable();
    void InitAthletesData(int startId, int startOnFieldId);
    void InitTacticsData();
    void UpdatePlayerOnFieldIdsAfterSubstitution(const List<int>& oldRoleList);

    OptionalText memberTableName;
    Ref<LuaTable> memberTable;
    Ref<Engine::Sprite> logo;
};

}
