#pragma once

#include "match/animation/ball/ball_action.h"

#include <array>
#include <vector>

namespace qx {

/// How the replayed goal came about; the replay cameras choose by it.
enum class REFLECT PlaybackClipType : int32_t {
    Goal_Ordinary,
    Goal_CenterDirectFreeKick,
    Goal_WingDirectFreeKick,
    Goal_IndierecFreeKick,
    Goal_Penalty,
    Goal_PenaltyShootOut,
    Goal_CornerKick,
    Goal_GoalKick
};

/// One goal's replay: what every athlete and the ball did from the start of the clip on. The records are handles
/// that share their bytes, so a clip is cheap to copy and never changes once built; the highlights keep it after
/// the match has moved on.
struct REFLECT PlaybackClip {
    static constexpr int AthleteCount = 22;

    /// Each athlete's action in progress at the clip's start, and how far into its clip it is then, as a fraction
    /// of the clip's length.
    std::array<Entity::Action, AthleteCount> startActions;
    std::array<float, AthleteCount> startNormalizedTime{};
    /// Each athlete's later actions and movement frames, oldest first.
    std::array<std::vector<Entity::Action>, AthleteCount> actions;
    std::array<std::vector<Entity::Frame>, AthleteCount> frames;
    std::vector<BallAction> ballActions;
    /// Index in ballActions of the last shot, and of the last actual pass; -1 for none.
    int shootIdx = -1;
    int lastPassIdx = -1;
    PlaybackClipType ClipType = PlaybackClipType::Goal_Ordinary;
    /// Clock seconds.
    float StartTime = 0;
    Entity::MatchEventType StartEvent = Entity::MatchEventType::Invalid;
    /// The match-wide athlete id of each on-field slot when the recording started.
    std::vector<int> toAthleteIdArray;

    /// The shooter's on-field id; -1 without a shot.
    PROPERTY int Shooter() const;
    PROPERTY float ShootStartTime() const;
    PROPERTY float ShootEndTime() const;
    PROPERTY Engine::Vector3 ShootStartPosition() const;
    PROPERTY Engine::Vector3 ShootEndPosition() const;
    /// The penalty spot of the half where the shot starts.
    PROPERTY Engine::Vector3 PenaltyKickPosition() const;
    /// The goal of the half where the shot ends.
    PROPERTY Engine::Vector3 TargetGate() const;
    /// Where the first ball action starts, and who has the ball then (-1 for none).
    PROPERTY Engine::Vector3 BallResetPosition() const;
    PROPERTY int BallResetHandler() const;
    /// From the clip's start to the end of its last ball action.
    PROPERTY float ClipLength() const;
    /// The shot directly follows the clip's last actual pass.
    bool IsNonstopShoot() const;
    /// At least one ball action, and a shot among them.
    bool IsValidClip() const;

    /// Ball actions are indexed anew: the last shot and the last actual pass, and the type that follows from them
    /// when the clip did not start at a set piece.
    void IndexBallActions();
    /// Open play that the goalkeeper's throw leads straight into a goal counts as an indirect free kick.
    void DecideClipType();

    /// For an ordinary goal whose shot is not the first ball action, the start of the ball action before the shot.
    bool AllowPlaybackShortVersion(OUT float& newStartTime) const;
    /// The same replay from the first ball action that starts at `startTime` on; every athlete resumes the action
    /// it is in then.
    PlaybackClip CloneClipAfterTime(float startTime) const;

    /// How far into its base-layer clip the action is `time` seconds after it started; 0 for the default action and
    /// for a state that the clip table lacks or gives no length.
    static float NormalizedTimeAt(const Entity::Action& action, float time);

private:
    const BallShoot* Shot() const;
};

}
