#include "match/animation/players/player_upper_body_executor.h"

namespace qx {

void PlayerUpperBodyExecutor::Init() {}

void PlayerUpperBodyExecutor::UpdateFunction() {}

void PlayerUpperBodyExecutor::LateUpdateFunction() {}

void PlayerUpperBodyExecutor::OnMatchEvent(const Entity::MatchKeyFrame&, Entity::MatchEventType) {}

void PlayerUpperBodyExecutor::OnAthleteSkill(const Entity::AthleteSkill&) {}

void PlayerUpperBodyExecutor::OnManualOperateStart() {}

void PlayerUpperBodyExecutor::OnManualOperateChoice(ManualOperateType) {}

void PlayerUpperBodyExecutor::OnShootBallEnds(BallShoot) {}

void PlayerUpperBodyExecutor::OnNewActionStart(const Entity::Action&) {}

void PlayerUpperBodyExecutor::OnFirstTouchBall() {}

void PlayerUpperBodyExecutor::OnLastTouchBall() {}

void PlayerUpperBodyExecutor::OnPlaybackStarts() {}

void PlayerUpperBodyExecutor::OnPlaybackEnds() {}

}
