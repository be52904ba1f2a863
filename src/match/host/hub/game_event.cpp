#include "match/host/hub/game_event.h"

namespace qx {

using namespace Engine;

void GameEvent::OnMatchEvent(const Entity::MatchKeyFrame&, Entity::MatchEventType) {}

void GameEvent::OnPlayerActionStart(int, const Entity::Action&) {}

void GameEvent::OnBallOwnerUpdate(int) {}

void GameEvent::OnBallActionStart(BallSegment) {}

void GameEvent::CheckBroadcastSpotSwitch(BallSegment) {}

void GameEvent::OnNormalPlayOnStarts(int, Entity::MatchEventType, const Entity::MatchKeyFrame&) {}

void GameEvent::OnShootActionStart(int, Vector3, Vector3, const Entity::Action&) {}

void GameEvent::OnSaveOperationActionStart(int, const Entity::Action&) {}

void GameEvent::OnPostShoot(const Entity::PostShootAction&) {}

void GameEvent::OnShootBallEnds(BallShoot) {}

void GameEvent::OnShootBallFlyEnd(BallShoot, const Entity::PostShootAction&, bool) {}

void GameEvent::OnManualShootBallFlyStart(BallShoot) {}

void GameEvent::OnShootBallStart(BallShoot) {}

void GameEvent::OnPassStart(BallAction::BallPass) {}

void GameEvent::OnAthleteSkill(const Entity::AthleteSkill&) {}

void GameEvent::OnManualOperateActionStart(int, const Entity::Action&) {}

void GameEvent::OnManualOperateChoice(int, ManualOperateType) {}

void GameEvent::OnTouchManualOperateComplete() {}

void GameEvent::OnTouchManualOperateTimeout() {}

void GameEvent::ClearTouchManual() {}

void GameEvent::OnManualDefenseOperateActionStart(int, const Entity::Action&) {}

void GameEvent::OnTouchManualDefenseOperateComplete() {}

void GameEvent::ClearTouchManualDefense() {}

void GameEvent::OnTouchShootComplete(ShootPath) {}

void GameEvent::OnTouchShootTimeout(ShootPath) {}

void GameEvent::OnSaveOperationComplete(Vector3, Vector3) {}

void GameEvent::OnSaveOperationTimeOut() {}

void GameEvent::ResumeDataProvider() {}

}
