/*
 * Takes a snapshot of a team's line-up and turns it, with the captain and the set-piece takers,
 * into a Lua table. SetFormationAthletes makes the snapshot and ToLuaTable writes whatever is
 * stored at that moment.
 */
#include "match/models/team/formation_info.h"

namespace qx::CoreGame::UI::Models {

FormationAthleteInfo::FormationAthleteInfo(const OptionalText& name, int number, int role) {
    PATCHABLE_CONSTRUCTOR(name, number, role);
    PatchSite::Construct(*this, [&] {
        Name(name);
        Number(number);
        Role(role);
    });
}

Ref<LuaTable> FormationAthleteInfo::ToLuaTable() const {
    PATCHABLE();
    return NewTable({{"name", Name()}, {"number", Number()}, {"role", Role()}});
}

FormationInfo::FormationInfo() {
    PATCHABLE_CONSTRUCTOR();
}

void FormationInfo::SetFormationAthletes(const List<Ref<Athlete>>& teamAthletes) {
    PATCHABLE(teamAthletes);
    // A fresh list replaces the old one, so a second call does not append. The entries copy name,
    // number and role, so a later Athlete::SetRole shows only after another call.
    const List<Ref<FormationAthleteInfo>> entries;
    for (const Ref<Athlete>& athlete : teamAthletes)
        entries.Add(New<FormationAthleteInfo>(athlete->Name(), athlete->Number(), athlete->Role()));
    FormationAthletes(entries);
}

Ref<LuaTable> FormationInfo::ToLuaTable() const {
    PATCHABLE();
    const Ref<LuaTable> athletes = NewTable();
    // The list is null until it is set; "athletes" is then an empty table, not a missing key.
    if (const List<Ref<FormationAthleteInfo>> entries = FormationAthletes())
        for (int i = 0; i < entries.Count(); ++i)
            athletes->Set(i + 1, Ref(entries[i])->ToLuaTable());
    return NewTable({
        {"formation", Formation()},
        {"captain", Captain()},
        {"cornerKicker", CornerKicker()},
        {"freeKickPasser", FreeKickPasser()},
        {"freeKickShooter", FreeKickShooter()},
        {"penaltyKicker", PenaltyKicker()},
        {"athletes", athletes},
    });
}

}
