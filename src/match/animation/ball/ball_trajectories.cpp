/*
 * Builds the track a ball follows between two points in a given time. GetBallTrack takes the
 * sidespin from CurlSidespin, finds the type's row in the table, and lets that row choose the
 * gravity, the generator and a last change to the finished track. CorrectShot works on the shot
 * itself, fitting its track type and curl to its points, so it has an effect only when it runs
 * before the track is built.
 */
#include "foundation/logging/log.h"
#include "match/animation/ball/ball_action_executor.h"
#include "match/animation/flight/football_track.h"
#include "match/animation/maths/pitch_plane.h"
#include "platform/engine/scene/transform.h"

#include <cmath>

namespace qx {

using namespace Engine;
using Track = Entity::BallTrackType;
using Curve = Entity::BallCurveType;

namespace {

enum class Generator { Flying, CurvedRolling, Rolling };
enum class Then { Nothing, Sliped, Bounced, LiftBall, SBall };
// The kinds with their own gravity: a fixed one, or LiftBall's, which falls with the end's height.
enum class Gravity { Default, Fixed, ByEndHeight };

struct TrackKind {
    Generator generator;
    Gravity gravityKind;
    // Read only when gravityKind is Fixed; the 0 in other rows has no effect.
    float gravity;
    float verticalSpin;
    Then then;
};

// By track type, 1 to 19. Where a kind takes no sidespin the generator is given none.
constexpr TrackKind trackKinds[] = {
    {Generator::Rolling, Gravity::Default, 0, 0, Then::Nothing},        // Rolling
    {Generator::Rolling, Gravity::Default, 0, 0, Then::Sliped},         // ShortRolling
    {Generator::Rolling, Gravity::Default, 0, 0, Then::Bounced},        // ShortPoping
    {Generator::Rolling, Gravity::Default, 0, -15, Then::Bounced},      // Poping
    {Generator::CurvedRolling, Gravity::Default, 0, -2, Then::Nothing}, // CurvedRolling
    {Generator::CurvedRolling, Gravity::Default, 0, -2, Then::Bounced}, // CurvedPopping
    {Generator::Flying, Gravity::Default, 0, -20, Then::Nothing},       // High
    {Generator::Flying, Gravity::Default, 0, 20, Then::LiftBall},       // LongHigh
    {Generator::Flying, Gravity::Fixed, 11.5f, 15, Then::Nothing},      // ShortHigh
    {Generator::Flying, Gravity::Default, 0, 2, Then::SBall},           // SBall
    {Generator::Flying, Gravity::ByEndHeight, 0, 5, Then::LiftBall},    // LiftBall
    {Generator::Flying, Gravity::Default, 0, -2, Then::Nothing},        // HeadPass
    {Generator::Flying, Gravity::Default, 0, -10, Then::Nothing},       // HeadShoot
    {Generator::Flying, Gravity::Default, 0, -20, Then::Nothing},       // HeadShootBounce: never asked for
    {Generator::Flying, Gravity::Default, 0, -25, Then::Nothing},       // HighShoot
    {Generator::CurvedRolling, Gravity::Default, 0, 20, Then::Bounced}, // GroundShoot
    {Generator::Flying, Gravity::Default, 0, 0, Then::Nothing},         // OutsideCurve
    {Generator::Flying, Gravity::Fixed, 17.5f, -35, Then::Nothing},     // InsideCurve
    {Generator::Flying, Gravity::Fixed, 15.5f, 15, Then::Nothing},      // SpoonBall
};

bool IsCurled(Track type) {
    switch (type) {
    case Track::CurvedRolling:
    case Track::CurvedPopping:
    case Track::High:
    case Track::HighShoot:
    case Track::GroundShoot:
    case Track::OutsideCurve:
    case Track::InsideCurve:
        return true;
    default:
        return false;
    }
}

float AngleSigned(Vector3 from, Vector3 to, Vector3 normal) {
    // Both arguments carry the product of the two lengths, so the vectors need not be unit length;
    // only the normal must be. From (0, 0, 1) to (1, 0, 1) about up gives +45, so a turn towards
    // +x from +z is positive.
    return std::atan2(Vector3::Dot(normal, Vector3::Cross(from, to)), Vector3::Dot(from, to)) * 57.29578f;
}

}

float BallActionExecutor::CurlSidespin(Track ballTrackType, Curve curveType, Vector3 startPos, Vector3 endPos,
                                       float endTime) {
    // The mild curves get no sidespin here, though LeftCurveMild still chooses the side for SBall
    // in GetBallTrack.
    if (!IsCurled(ballTrackType) || (curveType != Curve::LeftCurve && curveType != Curve::RightCurve))
        return 0;
    const FootballTrackInitializer init = FootballTrackInitializer::GetDefault();
    const float d = Vector2::Distance(Ground(startPos), Ground(endPos));
    const float area = init.ballRadius * init.ballRadius * 3.1415927f;
    // The first limit grows with the distance and the second shrinks with it. At d = 0 the second
    // is infinite, so the minimum is 0 and the early return below applies.
    float m = std::min(3 * d, init.footballMass / (d * (init.coeLift * (init.airDen * 0.25f * area))) * 0.2f);
    if (ballTrackType == Track::OutsideCurve)
        m *= 0.7f;
    m *= 0.85f;
    const float s = m / 7;
    const bool left = curveType == Curve::LeftCurve;
    // Ends that meet on the plane leave no room for the variation.
    if (s <= 0)
        return left ? -m : m;
    const float scale = left ? 52.3824f : 32.3824f;
    const float variation = std::fmod(std::floor(endTime * scale), 2 * s);
    // The spin varies by a seventh to either side of m, so its sign is kept. It is drawn from
    // endTime, which makes equal input give equal spin. For a right curve with m = 7, s is 1:
    // endTime 10 gives floor 323, remainder 1 and spin 7; 10.5 gives 340, remainder 0 and spin 6.
    return (left ? -m : m) - s + variation;
}

Ref<FootballTrack> BallActionExecutor::GetBallTrack(const Ref<Transform>& ball, Track ballTrackType, Curve curveType,
                                                    Vector3 startPos, Vector3 endPos, float startTime, float endTime) {
    float sidespin = CurlSidespin(ballTrackType, curveType, startPos, endPos, endTime);
    const int index = static_cast<int>(ballTrackType);
    // Guards the table subscript below. An unusable type still yields a track, flown as High
    // without curl.
    if (index < 1 || index > 19 || ballTrackType == Track::HeadShootBounce) {
        if (GLog::IsLogInfoEnabled())
            GLog::LogError("invalid ball track type");
        ballTrackType = Track::High;
        sidespin = 0;
    }
    // Types count from 1, so the rows must stay in the order of the enum.
    const TrackKind& kind = trackKinds[static_cast<int>(ballTrackType) - 1];
    FootballTrackInitializer init = FootballTrackInitializer::GetDefault();
    // The initializer is a local copy, so a kind's own gravity affects this track alone.
    // LiftBall's is 22.62 for an end height of 0.1 and 19.2 for a height of 2.
    if (kind.gravityKind == Gravity::Fixed)
        init.gravity = kind.gravity;
    else if (kind.gravityKind == Gravity::ByEndHeight)
        init.gravity = 22.8f - 1.8f * endPos.y;
    const float time = endTime - startTime;
    const Quaternion rotation = ball ? ball->rotation() : Quaternion::identity();
    Ref<FootballTrack> track;
    switch (kind.generator) {
    case Generator::Flying:
        track = FootballTrack::GenerateFlyingTrackByTime(init, endPos, time, startPos, rotation, sidespin,
                                                         kind.verticalSpin);
        break;
    case Generator::CurvedRolling:
        track = FootballTrack::GenerateCurvedRollingTrack(init, time, endPos, startPos, rotation, sidespin,
                                                          kind.verticalSpin);
        break;
    case Generator::Rolling:
        track = FootballTrack::GenerateRollingTrackByTargetTimeAndPosition(init, time, endPos, startPos, rotation,
                                                                           kind.verticalSpin);
        break;
    }
    switch (kind.then) {
    case Then::Nothing:
        break;
    case Then::Sliped:
        track->ModifyRollingTrackSliped(time);
        break;
    case Then::Bounced:
        track->ModifyRollingTrackBounced(time);
        break;
    case Then::LiftBall:
        track->ModifyLiftBall(Vector3::Distance(startPos, endPos), time);
        break;
    case Then::SBall:
        // The last argument is true for both left curves; every other curve type counts as not
        // left.
        track->ModifySBall(Ground(startPos), Ground(endPos), time,
                           curveType == Curve::LeftCurve || curveType == Curve::LeftCurveMild);
        break;
    }
    return track;
}

void BallActionExecutor::CorrectShot(BallShoot& shoot) {
    // A ball on the grass has its centre at 0.1, so an end below 0.15 is as good as on the ground
    // and gets the rolling generator in place of the flying one.
    if (shoot.ballTrackType == Track::HighShoot && shoot.endPoint.y < 0.15f)
        shoot.ballTrackType = Track::GroundShoot;
    const Vector3 aim(shoot.endPoint.x - shoot.startPoint.x, 0, shoot.endPoint.z - shoot.startPoint.z);
    const Vector3 control(shoot.projectedControlPoint.x - shoot.startPoint.x, 0,
                          shoot.projectedControlPoint.z - shoot.startPoint.z);
    // Heights are zeroed above, so this is the bend seen from overhead. For a shot along +z, a
    // control point 10 ahead and 1.5 towards +x gives about 8.5 degrees and a right curve. At 0.5
    // it is about 2.9, and the curve type stays as it came.
    const float angle = AngleSigned(aim, control, Vector3::up());
    if (angle > 6)
        shoot.curveType = Curve::RightCurve;
    else if (angle < -6)
        shoot.curveType = Curve::LeftCurve;
}

}
