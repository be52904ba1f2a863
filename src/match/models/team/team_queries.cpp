/*
 * Answers questions about a team by walking its list of athletes, in list order unless a method
 * sorts. Whether somebody is playing is mostly judged by the on-field id, which follows
 * substitutions, while GetInitAthletesData asks the athlete through IsOnFieldAthlete. Apart from
 * the logo, which is loaded on demand, the queries leave the team unchanged.
 */
#include "match/models/team/team.h"

#include "match/models/dressing/asset_finder.h"
#include "match/models/team/roles.h"
#include "platform/runtime/strings.h"

#include <map>

namespace qx::CoreGame::UI::Models {

using MatchConstants::SpecificRole;

Ref<Athlete> Team::GetAthleteById(int id) const {
    PATCHABLE(id);
    // Ids follow the list without gaps: with a StartId of 100, id 103 is at index 3.
    const int index = id - StartId();
    return Athletes()[index];
}

List<Ref<Athlete>> Team::GetAthletesByRole(SpecificRole role) const {
    PATCHABLE(role);
    List<Ref<Athlete>> group;
    for (const Ref<Athlete>& athlete : Athletes())
        if (athlete->OnfieldId() != onBench && IsInGroup(athlete->Role(), role))
            group.Add(athlete);
    return group;
}

AthleteNumName Team::GetAthleteNameAndNumByRole(SpecificRole role) const {
    PATCHABLE(role);
    constexpr int longestName = 10;
    // The length is in UTF-16 units: a name of ten still fits, one of eleven is passed over for
    // the next athlete.
    for (const Ref<Athlete>& athlete : GetAthletesByRole(role))
        if (const OptionalText name = athlete->KitName(); name && Strings::Utf16Length(*name) <= longestName)
            return {*name, athlete->Number()};
    return {"", role == SpecificRole::FORWARD ? 5 : 16};
}

Ref<Athlete> Team::GetTopPowerAthlete() const {
    PATCHABLE();
    Ref<Athlete> best = Athletes()[0];
    float bestPower = 0;
    for (const Ref<Athlete>& athlete : Athletes()) {
        // The comparison is strict, so of two equally strong athletes the earlier one wins.
        if (athlete->OnfieldId() != onBench && athlete->Power() > bestPower) {
            best = athlete;
            bestPower = athlete->Power();
        }
    }
    return best;
}

Ref<Athlete> Team::GetCaptain() const {
    PATCHABLE();
    for (const Ref<Athlete>& athlete : Athletes())
        if (athlete->Role() == Captain() && athlete->OnfieldId() != onBench)
            return athlete;
    return nullptr;
}

int Team::GetCaptainId() const {
    PATCHABLE();
    for (const Ref<Athlete>& athlete : Athletes())
        if (athlete->Role() == Captain())
            return athlete->Id();
    return -1;
}

List<Ref<Athlete>> Team::GetInitAthletesData() const {
    PATCHABLE();
    // A multimap, so that athletes who share a role are all kept, in list order among themselves.
    std::multimap<int, Ref<Athlete>> byRole;
    for (const Ref<Athlete>& athlete : Athletes())
        if (athlete->IsOnFieldAthlete())
            byRole.emplace(athlete->Role(), athlete);
    List<Ref<Athlete>> starters;
    for (const auto& [role, athlete] : byRole)
        starters.Add(athlete);
    return starters;
}

Ref<FormationInfo> Team::GetFormationInfo() const {
    PATCHABLE();
    Ref<FormationInfo> info = New<FormationInfo>();
    info->Formation(Formation());
    info->Captain(Captain());
    info->CornerKicker(CornerKicker());
    info->PenaltyKicker(PenaltyKicker());
    info->FreeKickShooter(FreeKickShooter());
    info->FreeKickPasser(FreeKickPasser());
    info->SetFormationAthletes(Athletes());
    return info;
}

Ref<Engine::Sprite> Team::GetTeamLogo() {
    PATCHABLE();
    // The sprite is kept after the first successful load, so Logo has to be settled before this is
    // called.
    if (!logo)
        logo = AssetFinderCs::GetTeamIcon(Logo().value_or(""), false);
    return logo;
}

}
