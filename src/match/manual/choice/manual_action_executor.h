#pragma once

#include "match/host/behavior_scheduler.h"
#include "match_records.h"
#include "platform/engine/scene/transform.h"

namespace qx {

namespace Entity = CoreGame::Entity;

class ActionBuffer;
class PlayerActionExecutor;

/// Opens one athlete's key-moment choices: it takes the manual-operation records out of the athlete's buffer when
/// they are due, 0.1 s before the current action's last touch, which the athlete's animation never plays. Main
/// thread only.
class REFLECT ManualActionExecutor final : public Object, public IBehaviorScheduler {
public:
    ManualActionExecutor(int id, Ref<Engine::Transform> transform, const Ref<PlayerActionExecutor>& actionExecutor,
                         Ref<ActionBuffer> actionBuffer);

    /// Runs first in the athlete's frame step.
    void UpdateFunction() override;
    void LateUpdateFunction() override {}
    /// Opens the attack choice of the record.
    void TriggerManualOperateEvent(const Entity::Action& currentAction);
    /// Opens the defence choice that the record carries in the attacker's stream.
    void TriggerManualDefenseOperateEvent(const Entity::Action& currentAction);

    /// A choice of this athlete is open.
    bool inManualOperating = false;

private:
    /// A catch that leads into a choice slows the pass that this athlete catches.
    void MarkCatchLeadingToChoice(const Entity::Action& current);
    void ShowDefenseResult(const Entity::Action& examined);

    int id;
    Ref<Engine::Transform> transform;
    Weak<PlayerActionExecutor> actionExecutor;
    Ref<ActionBuffer> actionBuffer;
};

}
