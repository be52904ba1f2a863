/*
 * Answers geometric questions about the players for the commentary's rules. Match-wide ids are
 * first turned into on-field slots, and slots into points on the pitch. Where the direction of
 * play matters, coordinates are multiplied by the sign from `GetPlayerFieldSign`, after which
 * positive y is the way the athlete attacks. Positions are read from the hub at the moment of the
 * call, so answers hold only for that moment.
 */
#include "match/scene/commentary/commentary_utils.h"

#include "match/host/hub/game_hub.h"
#include "match/models/match_info_model.h"

#include <cmath>
#include <limits>

namespace qx {

using namespace Engine;
using CoreGame::UI::Models::MatchInfoModel;

namespace {

Ref<GameHub> Hub() {
    return GameHub::GetInstance();
}

int SlotOf(int athleteId) {
    const Ref<GameHub> hub = Hub();
    return hub ? hub->GetOnfieldId(athleteId) : -1;
}

// Slots 0 to 10 are the user's side and 11 to 21 the opponent's. -1 is not a user's slot and so
// counts with the opponents.
bool IsUsersSlot(int slot) {
    return slot >= 0 && slot < 11;
}

/// The other team's slots without its keeper.
std::vector<int> OpponentSlots(int slot) {
    std::vector<int> slots;
    const int first = IsUsersSlot(slot) ? 11 : 0;
    const int keeper = GameHub::GetOpponentGoalKeeper(slot);
    for (int other = first; other < first + 11; ++other)
        if (other != keeper)
            slots.push_back(other);
    return slots;
}

float NearestDistance(Vector2 point, int slot) {
    float nearest = std::numeric_limits<float>::infinity();
    for (const int other : OpponentSlots(slot))
        nearest = std::min(nearest, Vector2::Distance(point, CommentaryUtils::SlotPoint(other)));
    return nearest;
}

// The goal is chosen by the point alone, not by the team that defends it.
Vector2 GoalPoint(Vector2 point) {
    const Ref<GameHub> hub = Hub();
    const Ref<Transform> goal = hub ? hub->GetGoalNear(point) : nullptr;
    return goal ? PlayerPosition::Vector3toVector2(goal->position()) : Vector2();
}

// Expects degrees from 0 to 360, in quarters centred on 0, 90, 180 and 270. The exact borders 45,
// 135, 225 and 315 belong to no quarter and give `Default`.
PlayerRotation RotationOf(float h) {
    if (h > 135 && h < 225)
        return PlayerRotation::Retreat;
    if (h > 225 && h < 315)
        return PlayerRotation::AttackLeft;
    if (h > 45 && h < 135)
        return PlayerRotation::AttackRight;
    if (h > 315 || h < 45)
        return PlayerRotation::Attack;
    return PlayerRotation::Default;
}

}

PlayerPosition::PlayerPosition(qx::PlayerXPosition XPosition, qx::PlayerYPosition YPosition, bool IsOppHalf,
                               bool IsOppPenalty, bool IsSide, qx::PlayerRotation PlayerRotation)
    : XPosition(XPosition), YPosition(YPosition), IsOppHalf(IsOppHalf), IsOppPenalty(IsOppPenalty), IsSide(IsSide),
      PlayerRotation(PlayerRotation) {}

Ref<PlayerPosition> PlayerPosition::GetPlayerPosition(int athleteId, Vector2 position, Vector3 rotation) {
    // Flipping both axes turns the pitch by half a turn, so left and right stay the athlete's own.
    // With a sign of -1 the point (-25, -40) becomes (25, 40): right, forward and in the
    // opponent's half, but outside the box, as 25 is over 20.16.
    const float s = static_cast<float>(CommentaryUtils::GetPlayerFieldSign(athleteId));
    const float x = position.x * s;
    const float y = position.y * s;
    const auto across = x > 18.5f    ? PlayerXPosition::Right
                        : x < -18.5f ? PlayerXPosition::Left
                                     : PlayerXPosition::Middle;
    const auto along = y > 27.5f    ? PlayerYPosition::Forward
                       : y < -27.5f ? PlayerYPosition::Back
                                    : PlayerYPosition::Middle;
    const bool inBox = y > 38.5f && y < 110 && x > -20.16f && x < 20.16f;
    return New<PlayerPosition>(across, along, y > 1, inBox, x > 29.6f || x < -29.6f, RotationOf(rotation.y));
}

Ref<PlayerPosition> PlayerPosition::GetPlayerPosition(int athleteId, Vector3 position, Vector3 rotation) {
    return GetPlayerPosition(athleteId, Vector3toVector2(position), rotation);
}

// Without a rotation the heading is 0, which `RotationOf` reads as `Attack`.
Ref<PlayerPosition> PlayerPosition::GetPlayerPosition(int athleteId, Vector3 position) {
    return GetPlayerPosition(athleteId, Vector3toVector2(position), Vector3());
}

Ref<PlayerPosition> PlayerPosition::GetPlayerPosition(int athleteId, Vector2 position) {
    return GetPlayerPosition(athleteId, position, Vector3());
}

// The user's side attacks towards negative y when it is on the north, and the other side then
// towards positive y.
int CommentaryUtils::GetPlayerFieldSign(int athleteId) {
    const Ref<GameHub> hub = Hub();
    const Ref<MatchInfoModel> model = MatchInfoModel::Built();
    const bool isPlayersSide = model && model->IsPlayerByAthleteId(athleteId);
    const bool isPlayerOnNorth = hub && hub->matchInfo.IsPlayerOnNorth();
    return isPlayerOnNorth == isPlayersSide ? -1 : 1;
}

float CommentaryUtils::GetNearestOpponentDist(int athleteId) {
    const int slot = SlotOf(athleteId);
    return NearestDistance(SlotPoint(slot), slot);
}

bool CommentaryUtils::IsDribbleBack(int athleteId, Vector2 rotation) {
    const Vector2 at = SlotPoint(SlotOf(athleteId));
    return Angle(rotation, GoalPoint(at) - at) < 30;
}

// True when an opponent is within 1.5 of the athlete and more than 120 degrees off his direction,
// that is, close behind him.
bool CommentaryUtils::IsCutPosition(int athleteId, Vector2 rotation) {
    const int slot = SlotOf(athleteId);
    const Vector2 at = SlotPoint(slot);
    for (const int other : OpponentSlots(slot)) {
        const Vector2 opponent = SlotPoint(other);
        if (Angle(opponent - at, rotation) > 120 && Vector2::Distance(opponent, at) < 1.5f)
            return true;
    }
    return false;
}

// Possible only from the athlete's own half or the halfway line. Of the players counted ahead of
// him, his mates must be at least as many as the opponents but fewer than six: 3 against 3 passes,
// 3 against 4 and 6 against 2 do not.
bool CommentaryUtils::IsCounterAttack(int athleteId) {
    const float s = static_cast<float>(GetPlayerFieldSign(athleteId));
    const int slot = SlotOf(athleteId);
    const float z = SlotPoint(slot).y;
    if (s * z > 0)
        return false;
    int mates = 0;
    int opponents = 0;
    const auto count = [&](int other) {
        if (s * (SlotPoint(other).y - z) > 0)
            ++(IsUsersSlot(other) == IsUsersSlot(slot) ? mates : opponents);
    };
    for (int other = 0; other < 11; ++other)
        if (other != slot)
            count(other);
    for (int other = 11; other < 22; ++other)
        if (other != slot + 11)
            count(other);
    return mates >= opponents && mates < 6;
}

// The shooter needs no outfield opponent within 1.5 and the keeper no farther than 15 away. Then
// one post is enough: it must be over 20 degrees away from the keeper as the shooter sees them,
// with no outfield opponent in the triangle between the three.
bool CommentaryUtils::IsOpenShooter(int shooterOnfieldId) {
    const Vector2 shooter = SlotPoint(shooterOnfieldId);
    if (NearestDistance(shooter, shooterOnfieldId) < 1.5f)
        return false;
    const Vector2 keeper = SlotPoint(GameHub::GetOpponentGoalKeeper(shooterOnfieldId));
    if (Vector2::Distance(keeper, shooter) > 15)
        return false;
    const float goalY = GoalPoint(shooter).y;
    const std::vector<int> opponents = OpponentSlots(shooterOnfieldId);
    for (const Vector2 post : {Vector2(3.8f, goalY), Vector2(-3.8f, goalY)}) {
        const bool isFree = std::ranges::none_of(
            opponents, [&](int other) { return PointinTriangle(shooter, post, keeper, SlotPoint(other)); });
        if (Angle(post - shooter, keeper - shooter) > 20 && isFree)
            return true;
    }
    return false;
}

// Writes P as A + u(C - A) + w(B - A); it is inside when neither share is negative and their sum
// is at most 1, so the edges count. For A (0, 0), B (4, 0), C (0, 4) and P (1, 1) both shares are
// 0.25 and the sum 0.5, inside.
bool CommentaryUtils::PointinTriangle(Vector2 A, Vector2 B, Vector2 C, Vector2 P) {
    const Vector2 c = C - A;
    const Vector2 b = B - A;
    const Vector2 p = P - A;
    const float cc = Vector2::Dot(c, c);
    const float cb = Vector2::Dot(c, b);
    const float cp = Vector2::Dot(c, p);
    const float bb = Vector2::Dot(b, b);
    const float bp = Vector2::Dot(b, p);
    const float denominator = cc * bb - cb * cb;
    // A flat triangle would divide by zero.
    if (denominator == 0)
        return false;
    const float k = 1 / denominator;
    const float u = k * (bb * cp - cb * bp);
    if (u < 0 || u > 1)
        return false;
    const float w = k * (cc * bp - cb * cp);
    if (w < 0 || w > 1)
        return false;
    return u + w <= 1;
}

// The first match wins, and the order matters because the areas overlap. With both signs 1, the
// point (2, 44) is 2 from the middle spot and 1.66 from the near one, yet gives `PKPoint`. The
// boxes come after the spots, the small one before the large one that contains it.
CornerKickTargetPosition CommentaryUtils::GetCornerKickTarget(Vector2 pos, float xSign, int athleteId) {
    const float s = static_cast<float>(GetPlayerFieldSign(athleteId));
    const float a = 44 * s;
    if (Vector2::Distance(Vector2(0, a), pos) < 3)
        return CornerKickTargetPosition::PKPoint;
    if (Vector2::Distance(Vector2(3.66f * xSign, a), pos) < 3)
        return CornerKickTargetPosition::NearPost;
    if (Vector2::Distance(Vector2(-3.66f * xSign, a), pos) < 3)
        return CornerKickTargetPosition::FarPost;
    if (std::abs(pos.x) < 9.08f && pos.y * s > 49.5f)
        return CornerKickTargetPosition::SmallBox;
    if (std::abs(pos.x) < 20.16f && pos.y * s > 38.5f)
        return CornerKickTargetPosition::OutBox;
    return CornerKickTargetPosition::None;
}

float CommentaryUtils::Angle(Vector2 a, Vector2 b) {
    const float dot = Vector2::Dot(a.normalized(), b.normalized());
    // Rounding can push the dot product of two unit vectors just past 1, where `acos` gives NaN;
    // hence the clamp. The factor turns radians into degrees.
    return std::acos(std::clamp(dot, -1.0f, 1.0f)) * 57.29578f;
}

// A slot of -1 or a missing hub yields the point of a zero vector, so callers can pass on a failed
// lookup without a check of their own.
Vector2 CommentaryUtils::SlotPoint(int onfieldId) {
    const Ref<GameHub> hub = Hub();
    return PlayerPosition::Vector3toVector2(hub && GameHub::IsValidId(onfieldId) ? hub->GetPlayerPosition(onfieldId)
                                                                                 : Vector3());
}

// The arguments of `atan2` are swapped so that 0 points along positive y and 90 along positive x.
// Facing (-1, 0) gives -90, returned as 270, in the range that `RotationOf` expects.
float CommentaryUtils::Heading(Vector2 facing) {
    if (facing.x == 0 && facing.y == 0)
        return 0;
    const float degrees = std::atan2(facing.x, facing.y) * 57.29578f;
    return degrees < 0 ? degrees + 360 : degrees;
}

}
