#pragma once

#include "match/models/match_base_info.h"
#include "match/models/team/team.h"

namespace qx::CoreGame::UI::Models {

/// The match being played. Main thread only, except that the worker may call GetInstance and GetAthleteById: build
/// the model before the worker starts, and neither build nor clear it until the worker has ended.
class REFLECT PATCHED MatchInfoModel final : public Object {
public:
    MatchInfoModel();

    /// The description of the last build.
    STORED_PROPERTY(Ref<LuaTable>, InitializerInfoTable);
    LOCKED_PROPERTY(Ref<Models::MatchBaseInfo>, MatchBaseInfo);
    LOCKED_PROPERTY(Ref<Team>, PlayerTeam);
    LOCKED_PROPERTY(Ref<Team>, OpponentTeam);
    STORED_PROPERTY(bool, IsSkipMatch);
    STORED_PROPERTY(bool, IsGiveUpMatch);
    STORED_PROPERTY(bool, IsAuto);
    STORED_PROPERTY(bool, IsAccelerate);
    STORED_PROPERTY(bool, IsDribbleTrainingDone);
    STORED_PROPERTY(bool, IsDefenseTrainingDone);
    STORED_PROPERTY(bool, IsSkillZoneButtonTrainingDone);
    STORED_PROPERTY(bool, UseWWMatchSetting);
    STORED_PROPERTY(List<int>, SubstitutedPlayersData);
    /// For the scripts' own use.
    OptionalText TrainingCampStageID;
    /// How alike two colours may be, for ColorUtils; 0 until kits have been chosen.
    STORED_PROPERTY(float, ClosedColorThreshold);
    STORED_PROPERTY(float, ClosedColorStrictThreshold);

    // Building.

    /// The first call gives an unbuilt model. A later one that finds it still unbuilt calls InitWithSimulationData.
    static Ref<MatchInfoModel> GetInstance();
    static void ClearInstance();
    /// The model when it exists and has been built, else none; it neither makes nor builds one, so the worker may
    /// call it.
    HIDDEN static Ref<MatchInfoModel> Built();
    /// InitMatchInfo, after which IsAuto and IsAccelerate are those of the description.
    void InitWithProtocol(const Ref<LuaTable>& initializerInfoTable);
    /// The same from "emulator.Initializer". From then on, this model gives default kits to teams that have none.
    void InitWithSimulationData();
    /// Leaves the flags alone. A build that fails keeps what it has replaced so far. Raises while a simulation worker
    /// lives, which may be reading the model.
    void InitMatchInfo(const Ref<LuaTable>& initializerInfoTable);
    /// For a retry: builds again from the same description, and takes back a give-up. Raises while a worker lives.
    void Reset();
    bool IsUninitialized() const;
    void InitMatchStatistics();

    // Kits.

    void ProcessShirt();
    /// These three give a side the default logo, kits and crowd where it has none.
    void SetConstShirtColor();
    void SetConstPlayerShirtColor();
    void SetConstOpponentShirtColor();
    /// Dresses both teams as ChooseKits decides, and their crowds to match, whatever the description said of those.
    void CheckShirt();
    void SetShirtsLogo();
    void ProcessLongSleeveShirt();

    // Athletes and sides.

    Ref<Athlete> GetAthleteById(int id) const;
    bool IsPlayerByAthleteId(int athleteId) const;
    /// For these two, and for HomeScore and AwayScore, the user is at home unless the venue is 2.
    PROPERTY Ref<Team> HomeTeam() const;
    bool IsHomeByAthleteId(int athleteId) const;
    /// For these two, and for away goals, the user is at home unless the venue is 0.
    int GetHomeTeamCaptain() const;
    int GetAwayTeamCaptain() const;
    int GetPlayerCaptainId() const;
    int GetOpponentCaptainId() const;
    OptionalText GetPlayerTeamDisplayName() const;
    OptionalText GetOpponentTeamDisplayName() const;
    List<Ref<Athlete>> GetPlayerInitAthletesData() const;
    List<Ref<Athlete>> GetOpponentInitAthletesData() const;
    Ref<FormationInfo> GetPlayerFormationInfo() const;
    Ref<FormationInfo> GetOpponentFormationInfo() const;
    /// A new showcase athlete, who belongs to neither team.
    Ref<Athlete> GetTopAthlete() const;

    // The kind of match, and how it is presented.

    MatchConstants::MatchStartType GetMatchStartType() const;
    MatchConstants::MatchSettleType GetMatchSettleType() const;
    OptionalText GetMatchTypeName() const;
    bool IsUseWeatherGrassTech() const;
    bool IsFriendMatch() const;
    bool IsReplay() const;
    bool IsCostSweepCupon() const;
    bool IsTrainingCampMatch() const;
    bool IsNewPassTrainingMatch() const;
    bool HasQuestConditions() const;
    bool HasEndCondition() const;
    PROPERTY bool IsDisableSkipFunction() const;
    /// Dead-ball scenes play: not in auto play, nor while the match clock fast-forwards. Without a clock there is no
    /// fast forward; this never makes one.
    PROPERTY bool IsPlayDeadBallAnimation() const;
    int GetMatchBeginTime() const;
    bool NoNeedSimulateHighlightInfo() const;
    OptionalText GetStadiumName() const;
    OptionalText GetKickoffTime() const;
    PROPERTY int CallForTheBallCount() const;
    bool IsTrainingDribbleStage() const;
    bool IsTrainingDefenseStage() const;
    bool IsTrainingSkillButtonZoneStage() const;
    bool IsManualDribbleUnlocked() const;
    bool IsManualDefenseUnlocked() const;
    Dictionary<std::string, std::string> GetTeamNameAndCourtAudios() const;

    // Changes during the match.

    void UpdatePlayerStatisticsData(const Ref<LuaTable>& newTeamStats);
    void UpdateOpponentStatisticsData(const Ref<LuaTable>& newTeamStats);
    void UpdatePlayerTacticsData(const Ref<LuaTable>& newTacticsData);
    void UpdateOpponentTacticsData(const Ref<LuaTable>& newTacticsData);
    void UpdatePlayerTeamDataAfterSubstitution(int nowFormationId, const List<int>& newRoleList);
    void UpdatePlayerKeyPlayersData(const Ref<LuaTable>& keyPlayersData);
    void UpdateQuestConditionState(const ActionLayer::QuestConditionsFrame& frame);
    /// Adds to the ids that are there.
    void UpdateSubstitutedPlayersData(const Ref<LuaTable>& substitutingPlayersData);
    bool IsSubstitutedPlayer(int pcId) const;

    // The result.

    void SetMatchResultData(const Ref<LuaTable>& matchResultDataTable);
    /// These two count the shoot-out as well.
    PROPERTY int PlayerScore() const;
    PROPERTY int OpponentScore() const;
    /// These two do not.
    PROPERTY int HomeScore() const;
    PROPERTY int AwayScore() const;
    /// 1 when the user has won, 0 for a draw and -1 for a loss. Giving up loses, and a stage-clear condition decides
    /// before the score does.
    int GetMatchResult() const;
    /// By the shoot-out if there was one, else by the goals of both legs, else by away goals.
    int GetMatchResultByScore() const;

private:
    HIDDEN bool AreSidesSwapped() const;
    HIDDEN bool IsPlayerHosting() const;

    static inline Locked<Ref<MatchInfoModel>> instance;

    bool isMatchMainLaunch = false;
};

}
