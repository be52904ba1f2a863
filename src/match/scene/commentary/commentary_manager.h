#pragma once

#include "match/animation/ball/ball_action.h"
#include "platform/engine/maths/vector2.h"
#include "platform/engine/scene/behaviour.h"

namespace qx {

/// The spoken commentary of the match scene: scenes chosen by rules and spoken one sentence at a time. Its component
/// registers itself when it wakes. Main thread only.
class REFLECT CommentaryManager final : public Engine::Behaviour {
public:
    /// The component, or none.
    static Ref<CommentaryManager> GetInstance();

    /// The opening lines of the match.
    void OnOpening();
    /// Commentary and crowd reaction for a key frame, after the dead-ball director has had it.
    void OnMatchEvent(const Entity::MatchKeyFrame& frame);
    /// Commentary for an athlete's action; `athleteId` is match-wide.
    void OnPlayerEvent(int athleteId, const Entity::Action& action);
    /// Notes that a pass left the foot.
    void OnBallPassed(BallAction::BallPass pass);
    /// The line at the moment of a shot, by the shooter's on-field id; none in replays.
    void OnShootMoment(int shooterOnfieldId);
    /// Commentary for the end of a shot; the ids are match-wide, the save position a pitch point.
    void OnBallShootResult(Entity::ShootResult shootResult, float goalProbablity, int athleteId, int shootAthleteId,
                           Engine::Vector3 shootEndPos, Engine::Vector2 savePos);
    /// Forgets the last events, stage and sentence, and stops speaking.
    void ResetOnGameRetry();

private:
    void Awake() override;
    void OnDestroy() override;
};

}
