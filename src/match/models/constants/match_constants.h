/*
 * Fixes the vocabulary of a match: enumerations for choices that travel as numbers, and classes of
 * constants for those that travel as text. Nothing here converts between the two forms or checks a
 * value, so code that receives a number or a text has to deal with unknown ones itself. Most
 * enumerations start at 1, which leaves 0 without a name, but a few start at 0.
 */
#pragma once

#include "foundation/quality/quality_level.h"

#include <string_view>

// The scripts use the same numbers and texts.
namespace qx::MatchConstants {

// The numbers run on from 1 without a gap, up to CardCount at 22. A value put in the middle would
// shift the ones after it and break the match with the scripts, so add at the end.
enum class REFLECT WRAPPED QuestConditionType{
    GoalCount = 1,
    Win,
    TeamGoalDifferenceCount,
    TeamAssistCount,
    TeamSaveSuccessCount,
    LoseBallCount,
    GoalPositionCount,
    GoalWayCount,
    SpecificPositionPlayerGoalCount,
    SpecificPositionPlayerAssistCount,
    SpecificBaseIdPlayerGoalCount,
    SpecificBaseIdPlayerAssistCount,
    SkillCount,
    ShootSkillGoalCount,
    PassSkillGoalCount,
    AboveShootDistanceGoalCount,
    BelowShootDistanceGoalCount,
    AbovePassTimesGoalCount,
    BelowPassTimesGoalCount,
    AbovePassDistanceCount,
    BelowPassDistanceCount,
    CardCount,
};

/// The panels of the match interface.
enum class REFLECT WRAPPED CurrentUIPanel{
    // The numbers 3, 9 and 10 are not used. The explicit 4 and 11 keep the later panels in place:
    // FOUL_PANEL is 5 and QUEST_CONDITIONS is 20.
    PLAYER_NAME_PANEL = 1, TEAM_SCORE_PANEL,  PLAYER_GOAL_PANEL = 4, FOUL_PANEL,        PLAYER_SHOOT_PANEL,
    NOTE_MENU_PANEL,       FORMATION_PANEL,   SKIP_BUTTON = 11,      SKIP_BEGINNING,    SCORE_BAR_GOAL,
    SETTLEMENT_SYSTEM,     SHOOT_BALL_EFFECT, STATE_PANEL,           REPLAY_LOGO_PANEL, SAVE_OPERATION_PANEL,
    SHOOT_FLOAT_PANEL,     QUEST_CONDITIONS,
};

enum class REFLECT KeyEventType {
    Goal = 1,
    NonTimedKickOff,
    TimedKickOff,
    Steal,
    Intercept,
    ShootWide,
    Offside,
    ThrowIn,
    OwnGoal,
    Foul,
};

/// A group of athletes; NORMAL is everyone on the field.
enum class REFLECT SpecificRole { FORWARD = 1, MIDDLE, GUARD, NORMAL };

/// What may follow a draw: extra time, penalty kicks, both or neither.
enum class REFLECT WRAPPED MatchTime{BOTH = 1, NEITHER, ONLY_PENALTY_KICK, ONLY_OVERTIME, ACCORDING_TO_LAST_MATCH};

/// What is shown before kick-off.
enum class REFLECT WRAPPED MatchStartType{None, ConditionsShow, MatchInfo, TeamsInfo};

/// Which settlement is shown after the match.
enum class REFLECT WRAPPED MatchSettleType{QuestConditions = 1, QuestMatchScore, MatchScore};

enum class REFLECT WRAPPED EvaluationType{PERFECT = 1, GOOD, NOT_GOOD, MISS};

// Starts at 0, so a value set to zero means LOD0 and not an unnamed level.
enum class REFLECT WRAPPED Player_LOD{LOD0, LOD1, LOD2};

enum class REFLECT WRAPPED MatchUseShirtType{HOME = 1, AWAY, BACKUP};

// Numbered the other way round from MatchUseShirtType: here 0 is away and 1 is home, there home is
// 1 and away 2. Casting one to the other gives wrong results.
enum class REFLECT WRAPPED Home{AWAY_GROUND, HOME_GROUND, NEUTRALITY};

/// Whether the name is printed above or below the number.
enum class REFLECT WRAPPED NamePositionType{NameTop = 1, NameBottom};

class REFLECT WRAPPED MatchType {
public:
    static constexpr std::string_view QUEST = "quest";
    static constexpr std::string_view LEAGUE = "league";
    static constexpr std::string_view LADDER = "ladder";
    static constexpr std::string_view FRIEND = "friend";
    static constexpr std::string_view ARENA = "arena";
    static constexpr std::string_view SILVER = "silver";
    static constexpr std::string_view GOLD = "gold";
    static constexpr std::string_view BLACK = "black";
    static constexpr std::string_view PLATINUM = "platinum";
    static constexpr std::string_view CRUSADE = "crusade";
    static constexpr std::string_view GUILDCHALLENGE = "guildChallenge";
    static constexpr std::string_view SPECIFIC = "specific";
    // This text can't be worked out from the member's name, so search for both when tracing its
    // uses.
    static constexpr std::string_view GLOBALCHALLENGE = "Tolv";
    static constexpr std::string_view WORLDCUP = "worldCup";
    static constexpr std::string_view GUILDWAR = "guildWar";
};

class REFLECT WRAPPED TeamType {
public:
    static constexpr std::string_view PLAYER = "player";
    static constexpr std::string_view NPC = "npc";
    static constexpr std::string_view ROBOT = "robot";
};

// The text form of a team's side. Unlike Home, it has no value for neutral ground.
class REFLECT WRAPPED TeamLocateType {
public:
    static constexpr std::string_view AWAY_GROUND = "away";
    static constexpr std::string_view HOME_GROUND = "home";
};

/// What the clock shows when the match is over.
class REFLECT WRAPPED MatchEndTime {
public:
    // Don't order these as text: "120:00" sorts before "90:00" because 1 comes before 9.
    static constexpr std::string_view Normal = "90:00";
    static constexpr std::string_view HasOverTimeOrPenalty = "120:00";
};

/// The ranges of the role numbers. Any other number is off the field.
class REFLECT WRAPPED SpecificPosNum {
public:
    // The ranges join without gaps: 5 is a forward, 6 and 20 are midfielders, and 21 is a guard.
    // The goalkeeper's 26 lies just above GUARD_MAX_POS, so range tests up to 25 leave him out.
    static constexpr int MIN_POS = 1;
    static constexpr int FORWARD_MAX_POS = 5;
    static constexpr int MIDDLE_MIN_POS = 6;
    static constexpr int MIDDLE_MAX_POS = 20;
    static constexpr int GUARD_MIN_POS = 21;
    static constexpr int GUARD_MAX_POS = 25;
    static constexpr int MAX_POS_EXCEPT_GOALKEEPER = 25;
    static constexpr int GOALKEEPER_POS = 26;
};

class REFLECT WRAPPED DefaultModelInfo {
public:
    static constexpr std::string_view MODEL_ID = "10001";
    static constexpr std::string_view HEAD_ID = "1002";
    static constexpr std::string_view HAIR_ID = "1002";
    static constexpr std::string_view FACE_ID = "1002";
    static constexpr int HEIGHT = 180;
    static constexpr int COLOR = 1;
};

// Shares its name with qx::Constants. Inside this namespace the plain name means this class, so
// the other one has to be qualified.
class REFLECT WRAPPED Constants {
public:
    static constexpr int ShootProgressTime = 5;
    static constexpr int PlayersNumOnField = 11;
    static constexpr int SubstitutionSum = 3;
    static constexpr float MaxCatchDistance = 25;
    static constexpr float ManualOperateCountDownDuration = 15;
    static constexpr float TrainingCampManualPassOffsetX = 200;
    static constexpr float TrainingCampManualPassOffsetY = 100;
    static constexpr float DistanceForNearbySkillZone = 10;
    static constexpr float SkillZoneCameraMoveDuration = 0.2f;
    // These four texts end in a full-width exclamation mark, so a comparison with an ASCII "!"
    // fails.
    static constexpr std::string_view FirstGoal = "First goal！";
    static constexpr std::string_view SecondGoal = "Second goal！";
    static constexpr std::string_view HatTrick = "Hat-trick！";
    static constexpr std::string_view GodLike = "God like！";
};

}
