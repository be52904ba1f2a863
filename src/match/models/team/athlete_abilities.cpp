/*
 * Loads ten ability values from a script table and prints the same ten as text. The three
 * AddAbility values are neither read nor printed here, so a dump does not show them.
 */
#include "match/models/team/athlete_abilities.h"

#include "platform/runtime/strings.h"

namespace qx::CoreGame::UI::Models {

AthleteAbilities::AthleteAbilities(const Ref<LuaTable>& abilitiesTable) {
    PATCHABLE_CONSTRUCTOR(abilitiesTable);
    PatchSite::Construct(*this, [&] {
        // Each name is both getter and setter; the explicit float and the model's type select the
        // setter. Keys are read in order, and the first one missing raises, which ends the
        // construction.
        ReadProperties<float>(*this, abilitiesTable,
                              {
                                  {"dribble", &AthleteAbilities::Dribble},
                                  {"steal", &AthleteAbilities::Steal},
                                  {"shoot", &AthleteAbilities::Shoot},
                                  {"intercept", &AthleteAbilities::Intercept},
                                  {"pass", &AthleteAbilities::Pass},
                                  {"goalkeeping", &AthleteAbilities::Goalkeeping},
                                  {"anticipation", &AthleteAbilities::Anticipation},
                                  {"commanding", &AthleteAbilities::Commanding},
                                  {"composure", &AthleteAbilities::Composure},
                                  {"reaction", &AthleteAbilities::Reaction},
                              });
    });
}

std::string AthleteAbilities::ToString() const {
    PATCHABLE();
    // The placeholders number the values in the list below, so a new ability needs its place in
    // both.
    return Strings::Format("Dribble = {0} Steal = {1} Shoot = {2} Intercept = {3} Pass = {4} Goalkeeping = {5}"
                           " Anticipation = {6} Commanding = {7} Composure = {8} Reaction = {9}",
                           {Dribble(), Steal(), Shoot(), Intercept(), Pass(), Goalkeeping(), Anticipation(),
                            Commanding(), Composure(), Reaction()});
}

}
