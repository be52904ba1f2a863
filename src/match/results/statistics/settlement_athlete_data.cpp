/*
 * Copies the card's values into the object, then offers them to the patch slot once the fields are
 * set.
 */
#include "match/results/statistics/settlement_athlete_data.h"

#include "platform/engine/render/sprite.h"
#include "platform/runtime/patch.h"

namespace qx::CoreGame::UI::Views {

SettlementAthleteData::SettlementAthleteData(int athleteNumber, std::string athleteName,
                                             const Ref<Engine::Sprite>& teamIcon, int stealCount, int interceptCount,
                                             int assistCount, float score)
    : athleteNumber(athleteNumber), athleteName(std::move(athleteName)), teamIcon(teamIcon), stealCount(stealCount),
      interceptCount(interceptCount), assistCount(assistCount), score(score) {
    // The name is read from the field because the parameter of that name has already been moved
    // from.
    PATCHABLE_CONSTRUCTOR(athleteNumber, this->athleteName, teamIcon, stealCount, interceptCount, assistCount, score);
}

}
