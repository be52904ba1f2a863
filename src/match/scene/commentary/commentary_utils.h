#pragma once

#include "platform/engine/maths/vector3.h"
#include "platform/runtime/object.h"

namespace qx {

enum class REFLECT PlayerXPosition { Left, Right, Middle };
enum class REFLECT PlayerYPosition { Back, Middle, Forward };
enum class REFLECT PlayerRotation { Default, Attack, AttackRight, AttackLeft, Retreat };
enum class REFLECT CornerKickTargetPosition { None, PKPoint, NearPost, FarPost, SmallBox, OutBox };

/// Where an athlete stands and faces, seen from the end his team attacks: bands across the pitch, thirds along it,
/// and the opponent's half and box. Pitch points are (x, y) in metres, y along the pitch.
class REFLECT PlayerPosition final : public Object {
public:
    PlayerPosition(qx::PlayerXPosition XPosition, qx::PlayerYPosition YPosition, bool IsOppHalf, bool IsOppPenalty,
                   bool IsSide, qx::PlayerRotation PlayerRotation);

    qx::PlayerXPosition XPosition;
    qx::PlayerYPosition YPosition;
    bool IsOppHalf;
    bool IsOppPenalty;
    bool IsSide;
    qx::PlayerRotation PlayerRotation;

    /// `rotation` is in Euler degrees; only its heading, the second, counts, and it is not turned with the side.
    static Ref<PlayerPosition> GetPlayerPosition(int athleteId, Engine::Vector2 position, Engine::Vector3 rotation);
    /// Of the world position's pitch point (x, z).
    static Ref<PlayerPosition> GetPlayerPosition(int athleteId, Engine::Vector3 position, Engine::Vector3 rotation);
    static Ref<PlayerPosition> GetPlayerPosition(int athleteId, Engine::Vector3 position);
    static Ref<PlayerPosition> GetPlayerPosition(int athleteId, Engine::Vector2 position);
    static Engine::Vector2 Vector3toVector2(Engine::Vector3 position) { return {position.x, position.z}; }
};

/// The commentary's tests of play, on the athletes' models as the hub has them; athletes are match-wide ids unless
/// a name says otherwise. Main thread only.
class REFLECT CommentaryUtils {
public:
    /// -1 when the athlete's side defends the north goal by the last match information, so that a point times the
    /// sign has his team attacking towards +y.
    static int GetPlayerFieldSign(int athleteId);
    /// To the nearest opponent other than the keeper; infinite when there is none.
    static float GetNearestOpponentDist(int athleteId);
    static bool IsOpenCatcher(int athleteId) { return GetNearestOpponentDist(athleteId) > 4; }
    static bool IsWithHighPressure(int athleteId) { return GetNearestOpponentDist(athleteId) < 2; }
    /// Facing within 30 degrees of the goal on his own side of the halfway line.
    static bool IsDribbleBack(int athleteId, Engine::Vector2 rotation);
    /// An opponent close behind the way he faces.
    static bool IsCutPosition(int athleteId, Engine::Vector2 rotation);
    /// From his own half, with at least as many mates ahead as opponents, and fewer than six.
    static bool IsCounterAttack(int athleteId);
    /// By on-field slot: nobody close, the keeper near, and a free sight of one post past him.
    static bool IsOpenShooter(int shooterOnfieldId);
    /// Edges count as inside; a flat triangle holds nothing.
    static bool PointinTriangle(Engine::Vector2 A, Engine::Vector2 B, Engine::Vector2 C, Engine::Vector2 P);
    /// Where a corner from the side of `xSign` is aimed, for the receiver `athleteId`.
    static CornerKickTargetPosition GetCornerKickTarget(Engine::Vector2 pos, float xSign, int athleteId);

    /// Unsigned degrees; 90 against a zero vector.
    HIDDEN static float Angle(Engine::Vector2 a, Engine::Vector2 b);
    /// The slot's pitch point.
    HIDDEN static Engine::Vector2 SlotPoint(int onfieldId);
    /// The heading of a facing on the pitch, degrees from +y towards +x, 0 to 360.
    HIDDEN static float Heading(Engine::Vector2 facing);
};

}
