/*
 * Holds compile-time numbers and a few texts, with no state and no logic. Positions are measured
 * from the centre of the pitch, so the two ends differ only in sign. Many values depend on one
 * another but are written out as separate literals. Changing one therefore means finding its
 * relatives by hand, such as the several that hold 55 for the goal line. Some distances are stored
 * squared and some factors carry a sign, so the form of a value matters as much as its size.
 */
#pragma once

#include "platform/engine/maths/vector2.h"
#include "platform/engine/maths/vector3.h"

#include <string_view>

namespace qx {

/// The numbers that the match presentation shares, in metres, seconds and degrees. x runs across the pitch and z along
/// it, with the north goal at +z.
class REFLECT Constants {
public:
    // An absolute margin. Floats of 16 and above lie further apart than this, so for positions
    // that far out a comparison within it comes down to equality.
    static constexpr float TOLERANCE = 1e-6f;
    static constexpr Engine::Vector3 NorthGate{0, 0, 55};
    static constexpr Engine::Vector3 SouthGate{0, 0, -55};
    // Both signs turn for the south, so the two corners mirror each other through the centre of
    // the pitch.
    static constexpr Engine::Vector2 NorthCelebrateCorner{30, 45};
    static constexpr Engine::Vector2 SouthCelebrateCorner{-30, -45};
    // 3 m beyond the half width of 37, so it lies off the pitch.
    static constexpr Engine::Vector3 ExitCorner{-40, 0, 0};
    // 11 m in front of the goal line: 55 - 11 = 44. PenaltySpotZ repeats the number and has to
    // move with it.
    static constexpr Engine::Vector3 NorthPenaltySpot{0, 0, 44};
    static constexpr Engine::Vector3 SouthPenaltySpot{0, 0, -44};
    // The sine of 45 degrees as well. A dot product of two unit vectors above it means that they
    // are less than 45 degrees apart.
    static constexpr float Cos45 = 0.70710677f;
    /// Where hidden characters are parked.
    static constexpr Engine::Vector3 OutOfSightPosition{0, -100, 0};

    static constexpr float FPS = 30;
    // Two teams of TeamAthleteCount. The athletes' identifiers run from 0 to one below this count.
    static constexpr int MatchAthleteCount = 22;
    static constexpr int TeamAthleteCount = 11;
    // Three more than the athletes, which matches the three officials with the identifiers 22 to
    // 24.
    static constexpr int DeadBallTimeCharacterCount = 25;
    static constexpr float DefaultPlaybackBufferLength = 5;
    static constexpr std::string_view DuplicateStateSuffix = "_d";
    static constexpr std::string_view ACDuplicateParameter = "duplicate";

    // Pitch and goal. GoalWidth and the two after it are measured from the middle of the goal.
    static constexpr float BallRadius = 0.1f;
    static constexpr float GoalHeight = 2.44f;
    // Half of a goal mouth that is 7.32 m wide. Together with GoalHeight it bounds the opening, so
    // a point is tested with the absolute value of its x.
    static constexpr float GoalWidth = 3.66f;
    static constexpr float GoalPostHalfDistance = 3.8f;
    static constexpr float GoalOutsideWidth = 3.95f;
    static constexpr float GoalPositionZ = 55;
    static constexpr float GoalLinePositionZ = 55;
    // The half width of the area: 16.5 m out from the goal mouth's edge, 3.66 + 16.5 = 20.16.
    // PenaltyAreaZ is the same 16.5 m in from the goal line, 55 - 16.5 = 38.5.
    static constexpr float PenaltyAreaX = 20.16f;
    static constexpr float PenaltyAreaZ = 38.5f;
    static constexpr float GoalAreaX = 9.08f;
    static constexpr float GoalAreaZ = 49.5f;
    // The full lengths and their halves are separate literals: 74 goes with 37 and 110 with 55.
    // Positions are compared with the halves, as the origin is in the middle.
    static constexpr float PitchXLength = 74;
    static constexpr float PitchZLength = 110;
    static constexpr float PitchXHalfLength = 37;
    static constexpr float PitchZHalfLength = 55;
    // 0.3 m outside the half width of 37, while ThrowInResetPosX is 0.3 m inside it. A ball put
    // back for a throw-in therefore starts 0.6 m short of this line.
    static constexpr float SideLinePosX = 37.3f;
    // With the z below, a spot 0.8 m in from the side and 0.5 m in from the goal line. These are
    // the sizes for one corner; the signs choose among the four.
    static constexpr float CornerKickBallPosX = 36.2f;
    static constexpr float CornerKickBallPosZ = 54.5f;
    static constexpr float ThrowInResetPosX = 36.7f;
    static constexpr float TwentyTwoYardLine = 38.5f;
    static constexpr float PenaltySpotZ = 44;

    // The frame of the goal, for the ball against posts, bar and net.
    static constexpr float GoalGateInsidePositionX = 3.65f;
    static constexpr float GoalGateOutsidePositionX = 3.75f;
    static constexpr float GoalGateInsidePositionY = 2.27f;
    static constexpr float GoalGateOutsidePositionY = 2.47f;
    // 2.3 m behind the goal line at 55, so this is a depth inside the goal and not the line that
    // decides a goal.
    static constexpr float GoalGatePositionZ = 57.3f;

    // The boards behind the goal lines.
    static constexpr float AdBoardFrontPositionZ = 60;
    static constexpr float AdBoardFrontPositionY = 1.2f;
    static constexpr float AdBoardBackPositionZ = 65;
    static constexpr float AdBoardBackPositionY = 2.8f;
    static constexpr float CheckAdBoardDuration = 1;
    static constexpr float AdBoardHorizontalSpeedAttenuation = 0.5f;
    static constexpr float AdBoardMaxVerticalSpeed = 3;
    static constexpr float AdBoardMinVerticalSpeed = 1;

    // Identifiers beyond the athletes' 0 to 21.
    static constexpr int RefereeId = 22;
    static constexpr int AssistantRefereeId = 23;
    static constexpr int FourthOfficialId = 24;
    // This number lies within the athletes' 0 to 21, so a test for identifiers of 22 and above
    // doesn't pick it out.
    static constexpr int SubstitutionDownPlayerId = 10;
    // Below all the other identifiers here. Test for it before using an identifier as an index.
    static constexpr int InvalidId = -1;
    static constexpr int LeftShoulderId = 100;
    static constexpr int RightShoulderId = 101;
    static constexpr int GateId = 200;
    static constexpr int BallId = 8000;

    // Flight, roll and bounce on the ground.
    static constexpr float Gravity = 9.8f;
    static constexpr float ShootGravity = 9.8f;
    // Gravity with its direction, for a y axis that points up. The three gravity values are
    // independent literals, so a change to one leaves the others as they were.
    static constexpr float SignedGravity = -9.8f;
    // The drags carry their minus sign, unlike Gravity. Subtracting one as if it were a size would
    // speed the ball up.
    static constexpr float GrassDrag = -4;
    static constexpr float AirGrag = -0.5f;
    static constexpr float BallDeltaYAboveHead = 0.2f;
    static constexpr float BallDeltaYBelowHead = 0.4f;
    static constexpr float WindDragCoefficient = -0.65f;
    static constexpr float WindDragCoefficientPassLine = -0.8f;
    static constexpr float PassBounceWindDragCoefficient = -0.65f;
    static constexpr float PassBounceVerticalSpeedAttenuationRate = 0.8f;
    static constexpr float RollToIdleSpeedThreshold = 0.4f;
    static constexpr float DropToRollSpeedThreshold = 0.98f;
    static constexpr float HorizontalMinSpeedDrop = 0.5f;
    static constexpr float GroundBounceHorizontalSpeedAttenuation = 0.6f;
    // The minus sign also turns the ball round: a fall of -5 m/s becomes a rise of 3 m/s.
    // PassBounceVerticalSpeedAttenuationRate is positive, so a product with it keeps the
    // direction.
    static constexpr float GroundBounceVeritcalSpeedAttenuation = -0.6f;
    static constexpr float ProjectileRetardFactor = 2;
    // A squared distance: 0.04 stands for an offset of 0.2 m.
    static constexpr float ShootStraightMaxOffsetSqrDistance = 0.04f;
    static constexpr float BezierCurveMidFactor = 0.6f;
    static constexpr float BezierCurveOffsetScaleFactor = 0.004f;
    static constexpr float BezierCurveOffsetMaxScale = 4;
    // A factor of 1 leaves the speed as it is.
    static constexpr float PassBounceHorizontalSpeedAttenuationRate = 1;

    // Factors on the speed of a ball that hits the net: X across, Y up, Z along.
    static constexpr float GoalBackBounceSpeedAttenuationX = 0.4f;
    // The smallest factor of the back net's three plain axes: of 20 m/s along the pitch, 4 remain.
    static constexpr float GoalBackBounceSpeedAttenuationZ = 0.2f;
    static constexpr float GoalBackBounceSpeedAttenuationY = 0.4f;
    static constexpr float GoalBackBounceSpeedAttenuationYUp = 0.8f;
    static constexpr float GoalBackBounceHorizontalVerticalConverter = 0.2f;
    static constexpr float GoalBackBounceHorizontalVerticalConverterUp = 0.6f;
    static constexpr float GoalBackBounceHorizontalStopDistance = 0.1f;
    static constexpr float GoalSideBounceSpeedAttenuationX = 0.2f;
    static constexpr float GoalSideBounceSpeedAttenuationZ = 0.3f;
    static constexpr float GoalSideBounceSpeedAttenuationY = 0.4f;
    static constexpr float GoalSideBounceSpeedAttenuationYUp = 0.6f;
    static constexpr float GoalSideBounceHorizontalVerticalConverter = 0.3f;
    static constexpr float GoalUpBounceSpeedAttenuationX = 0.5f;
    static constexpr float GoalUpBounceSpeedAttenuationZ = 0.5f;
    static constexpr float GoalUpBounceSpeedAttenuationY = 0.4f;
    static constexpr float GoalUpBounceHorizontalVerticalConverter = 0.2f;

    // Saves.
    static constexpr float SaveBounceTargetX = 6.5f;
    static constexpr float SaveBounceSpeedMag = 25;
    static constexpr float SaveBounceSpeedMegPlayer = 10;
    static constexpr float SaveBounceYSpeedPlayer = 10;

    // Between two touches of a dribble.
    static constexpr float InterDribbleRotateAngleMaxAngle = 25;
    static constexpr float InterDribbleRotateAngleMinAngle = 12;
    static constexpr float InterDribbleRotateAngleMaxDistance = 5;
    static constexpr float InterDribbleRotateAngleMinDistance = 1;
    static constexpr float InterDribbleAccelerationMaxAcc = 0.45f;
    static constexpr float InterDribbleAccelerationMinAcc = 0.1f;
    static constexpr float InterDribbleAccelerationMaxDistance = 6;
    static constexpr float InterDribbleAccelerationMinDistance = 1;

    // The spin of shots and passes.
    static constexpr float ShootDefaultRotateAngle = 32;
    // Fast is one and a half times the default of 32 and slow is half of it. Neither follows when
    // the default changes.
    static constexpr float ShootFastRotateAngle = 48;
    static constexpr float ShootSlowRotateAngle = 16;
    static constexpr float PassDefaultRotateAngle = 53;
    // The negative factors reverse the spin relative to PassDefaultRotateAngle. Applied to 53,
    // -0.6 gives -31.8, and the -1 below gives the full angle backwards.
    static constexpr float PassRotateAngleFactorLob = -0.6f;
    static constexpr float PassRotateAngleFactorUnloadBall = -0.4f;
    static constexpr float PassRotateAngleFactorAirStraight = -0.6f;
    static constexpr float PassRotateAngleFactorRainbow = -1;
    static constexpr float PassRotateAngleFactorBounceOnce = -0.8f;
    static constexpr float PassRotateAngleFactorDoubleHandsThrow = -0.2f;
    static constexpr float PassRotateAngleFactorHeader = -0.8f;

    // Defence.
    static constexpr float InvokeDefenseTriggerRange = 2;
    static constexpr float ChaseDefenseTriggerRange = 4;
    static constexpr float MarkDefenseTriggerRange = 2;

    // Where athletes look, and for how long.
    static constexpr float StareCatcherTimeBeforePass = 0.8f;
    static constexpr float PeekBallTimeBeforePass = 0.3f;
    static constexpr float PeekBallTimeBeforeNPOPass = 0.5f;
    static constexpr float PeekGateTimeBeforeShoot = 0.5f;
    static constexpr float PeekBallTimeBeforeShoot = 0.2f;
    static constexpr float PeekBallTimeBeforeNPOShoot = 0.7f;
    static constexpr float PeekGateOrPlayerTimeBeforeCatch = 0.8f;
    static constexpr float PeekBallTimeBeforeCatch = 0.4f;
    static constexpr float PeekGateDefaultDuration = 0.3f;
    static constexpr float PeekBallDefaultDuration = 0.3f;
    static constexpr float PeekPlayerDefaultDuration = 0.4f;
    static constexpr float PeekPlayerManualOperateDuration = 0.5f;
    static constexpr float PeekPlayerCoolDownDuration = 1;
    static constexpr float PeekGateCoolDownDuration = 1;
    static constexpr float DisableIKDurationBeforeShoot = 0.2f;

    // The blend tree of the animator's base layer.
    static constexpr float BaseLayerBlendTreeIncreaseSmoother = 10;
    static constexpr float BaseLayerBlendTreeDecreaseSmoother = 20;
    // These share numbers with the identifiers above, as 101 is also RightShoulderId. The two sets
    // must not be mixed in one variable.
    static constexpr int BaseLayerBlendTreeFocusBall = 101;
    static constexpr int BaseLayerBlendTreeFocusPlayerGate = 102;
    static constexpr int BaseLayerBlendTreeFocusOpponentGate = 103;

    // Supporting team-mates, as squared distances.
    static constexpr float MinSupportRoleSqrDistance = 100;
    static constexpr float SupportRoleLimitSqrDistanceNear = 25;
    static constexpr float SupportRoleLimitSqrDistanceFar = 900;
};

}
