#include "match/host/hub/game_event.h"

namespace qx {

using namespace Engine;

void GameEvent::OnMatchEvent(Entity::MatchKeyFrame, Entity::MatchEventType) {}

void GameEvent::OnPlayerActionStart(int, Entity::Action) {}

void GameEvent::OnBallOwnerUpdate(int) {}

void GameEvent::OnBallActionStart(BallSegment) {}

void GameEvent::CheckBroadcastSpotSwitch(BallSegment) {}

void GameEvent::OnNormalPlayOnStarts(int, Entity::MatchEventType, Entity::MatchKeyFrame) {}

void GameEvent::OnShootActionStart(int, Vector3, Vector3, Entity::Action) {}

void GameEvent::OnSaveOperationActionStart(int, Entity::Action) {}

void GameEvent::OnPostShoot(Entity::PostShootAction) {}

void GameEvent::OnShootBallEnds(BallShoot) {}

void GameEvent::OnShootBallFlyEnd(BallShoot, Entity::PostShootAction, bool) {}

void GameEvent::OnManualShootBallFlyStart(BallShoot) {}

void GameEvent::OnShootBallStart(BallShoot) {}

void GameEvent::OnPassStart(BallAction::BallPass) {}

void GameEvent::OnAthleteSkill(Entity::AthleteSkill) {}

void GameEvent::OnManualOperateActionStart(int, Entity::Action) {}

void GameEvent::OnManualOperateChoice(int, ManualOperateType) {}

void GameEvent::OnTouchManualOperateComplete() {}

void GameEvent::OnTouchManualOperateTimeout() {}

void GameEvent::ClearTouchManual() {}

void GameEvent::OnManualDefenseOperateActionStart(int, Entity::Action) {}

void GameEvent::OnTouchManualDefenseOperateComplete() {}

void GameEvent::ClearTouchManualDefense() {}

void GameEvent::OnTouchShootComplete(ShootPath) {}

void GameEvent::OnTouchShootTimeout(ShootPath) {}

void GameEvent::OnSaveOperationComplete(Vector3, Vector3) {}

void GameEvent::OnSaveOperationTimeOut() {}

void GameEvent::ResumeDataProvider() {}

}
