#pragma once

#include "match/host/manual_operate_types.h"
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
    /// Clears the event hub's in-touch flag and forgets the defender.
    void CleanManualOperate();
};

}
