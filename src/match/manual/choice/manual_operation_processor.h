#pragma once

#include "match/host/manual_operate_types.h"
#include "match_records.h"
#include "platform/engine/maths/vector3.h"
#include "platform/runtime/runtime.h"

namespace qx {

/// Hands the user's attack choice to the simulation, for the whole process. Main thread only.
class REFLECT ManualOperationProcessor final : public Object {
public:
    /// The on-field id of the athlete whose choice is open; -1 for none.
    int ManualOperateAthleteId = -1;
    /// The athlete's world position when the choice opened.
    Engine::Vector3 ManualOperateAthletePosition;
    /// The last choice the user handed off.
    ManualOperateType LastManualOperateType = ManualOperateType::Invalid;

    /// Made on first use, and kept.
    static Ref<ManualOperationProcessor> GetInstance();
    /// Writes the choice into the mailbox, its details before its type, and releases the simulation. `id` is the
    /// pass target, and (x, z) the pass target point or the dribble direction on the pitch.
    void OnManualOperateFingerUp(ManualOperateType manualOperateType, int id, float manualDirectionOrTargetPositionX,
                                 float manualDirectionOrTargetPositionZ, CoreGame::Entity::PassType passType);
    /// The countdown ran out: the simulation chooses.
    void AutoManualOperate();
    /// Clears the event hub's in-touch flag and forgets the athlete.
    void CleanManualOperate();
};

/// The same for the defence choice.
class REFLECT ManualDefenseOperationProcessor final : public Object {
public:
    /// The attacker whose action stream carried the open choice; -1 for none.
    int ManualOperateAthleteOnfieldId = -1;

    /// Made on first use, and kept.
    static Ref<ManualDefenseOperationProcessor> GetInstance();
    /// Writes the defence choice into the mailbox and releases the simulation.
    void OnManualDefenseOperateEnd(ManualDefenseOperateType manualDefenseOperateType);
    /// Clears the event hub's in-touch flag and forgets the attacker.
    void CleanManualOperate();
};

}
