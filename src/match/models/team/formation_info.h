#pragma once

#include "match/models/team/athlete.h"

namespace qx::CoreGame::UI::Models {

class REFLECT PATCHED FormationAthleteInfo final : public Object {
public:
    FormationAthleteInfo(const OptionalText& name, int number, int role);

    STORED_PROPERTY(OptionalText, Name);
    STORED_PROPERTY(int, Number);
    STORED_PROPERTY(int, Role);

    Ref<LuaTable> ToLuaTable() const;
};

/// A team's line-up at one moment. Changing it does not change the team.
class REFLECT PATCHED FormationInfo final : public Object {
public:
    FormationInfo();

    STORED_PROPERTY(int, Formation);
    STORED_PROPERTY(int, Captain);
    STORED_PROPERTY(int, CornerKicker);
    STORED_PROPERTY(int, PenaltyKicker);
    STORED_PROPERTY(int, FreeKickShooter);
    STORED_PROPERTY(int, FreeKickPasser);
    STORED_PROPERTY(List<Ref<FormationAthleteInfo>>, FormationAthletes);

    void SetFormationAthletes(const List<Ref<Athlete>>& teamAthletes);
    /// The formation as the simulation takes it.
    Ref<LuaTable> ToLuaTable() const;
};

}
