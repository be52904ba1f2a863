/*
 * Fixes the numeric codes that the simulation's records and the match code share for actions, ball
 * movement, fouls, match events and results. The values are 16 bits wide and, apart from
 * PassType::Invalid, follow from the order of the names. Inserting or moving a name renumbers
 * those after it, so a new one belongs at the end.
 */
#pragma once

#include "platform/runtime/markers.h"

#include <cstdint>

// The enumerations of the simulation's records. A field that was not written reads as 0, and scripts give the values
// by these exact names.
namespace qx::CoreGame::Entity {

enum class REFLECT ActionType : int16_t {
    None,
    Move,
    Dribble,
    Pass,
    Shoot,
    Intercept,
    Steal,
    Save,
    Catch,
    PostShoot,
    ManualOperate,
    ManualDefenseOperate,
    ManualDefenseOperateEnd,
};

enum class REFLECT BallCurveType : int16_t { None, LeftCurve, RightCurve, LeftCurveMild, RightCurveMild };

enum class REFLECT BallFrameType : int16_t {
    None,
    Internal,
    Dribble,
    PassGround,
    PassHigh,
    PassBounceOnce,
    ShootPause,
    Shoot,
    Save,
    Out,
};

enum class REFLECT BallTrackType : int16_t {
    None,
    Rolling,
    ShortRolling,
    ShortPoping,
    Poping,
    CurvedRolling,
    CurvedPopping,
    High,
    LongHigh,
    ShortHigh,
    SBall,
    LiftBall,
    HeadPass,
    HeadShoot,
    HeadShootBounce,
    HighShoot,
    GroundShoot,
    OutsideCurve,
    InsideCurve,
    SpoonBall,
};

// There is no None here, so a field that was not written cannot be told from a NormalDribble.
enum class REFLECT DribbleAnimationType : int16_t {
    NormalDribble,
    Bicyle,
    Marseille,
    CowTail,
    BallProtect,
    TurnAround,
};

enum class REFLECT WRAPPED FoulType : int16_t{Invalid, Offside, Foul, YellowCard, RedCard};

enum class REFLECT ManualDefenseResult : int16_t { None, Success, Failed, Foul, Fallback };

// Runs from Invalid at 0 to PrepareSpecialStart at 19. MatchEventConsumer takes
// PrepareSpecialStart as the last known event, so a name added after it is logged as unknown until
// that bound moves too.
enum class REFLECT MatchEventType : int16_t {
    Invalid,
    PrepareToKickOff,
    NontimedKickOff,
    TimedKickOff,
    NormalPlayOn,
    PenaltyKick,
    CenterDirectFreeKick,
    WingDirectFreeKick,
    IndirectFreeKick,
    Substitution,
    ThrowIn,
    GoalKick,
    CornerKick,
    PenaltyShootOut,
    GameOver,
    PenaltyShootOutKick,
    TrainingCampPenaltyKick,
    TrainingCampNormalPlayOn,
    TrainingCampPrepareToKickOff,
    PrepareSpecialStart,
};

// The codes do not line up with MatchEventType: GameOver is 6 here and 14 there, so one cannot be
// cast to the other.
enum class REFLECT MatchStage : int16_t {
    None,
    FirstHalf,
    SecondHalf,
    FirstOvertime,
    SecondOvertime,
    PenaltyShootout,
    GameOver,
};

/// An unwritten pass is a Ground pass.
enum class REFLECT PassType : int16_t { Invalid = -1, Ground, Bounce, High };

/// Idle is a kick not taken yet.
enum class REFLECT PenaltyShootOutScore : int16_t { Idle, Goal, Miss };

/// The limb that the keeper reaches out with.
enum class REFLECT SaveIKGoal : int16_t { None, LeftFoot, LeftHand, RightFoot, RightHand, BothHands };

// As with dribbles, 0 is a real kind, NormalShoot.
enum class REFLECT ShootAnimationType : int16_t {
    NormalShoot,
    Header,
    VolleyShoot,
    OffTheBallGround,
    Difficult,
    BigStrength,
    Squirt,
    Heel,
    BicycleKick,
    PenaltyShortRun,
    PenaltyLongRun,
};

/// An unwritten result is a Goal.
enum class REFLECT ShootResult : int16_t { Goal, Catched, Bounced, Miss };

enum class REFLECT ThreatLevel : int16_t { Invalid, A, B, C, D };

enum class REFLECT TouchPartType : int16_t { None, LeftFoot, RightFoot, Head };

}
