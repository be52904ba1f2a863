/*
 * Looks up ids and sides in the current hub and match model, fetching them anew at each call so
 * that no reference outlives a match here.
 */
#include "match/scene/commentary/commentary_rules.h"

#include "match/host/hub/game_hub.h"
#include "match/models/match_info_model.h"

namespace qx::CommentaryRules {

using CoreGame::UI::Models::MatchInfoModel;

int AthleteIdOf(int onfieldId) {
    const Ref<GameHub> hub = GameHub::GetInstance();
    return hub ? hub->GetAthleteId(onfieldId) : -1;
}

int OnfieldIdOf(int athleteId) {
    const Ref<GameHub> hub = GameHub::GetInstance();
    return hub ? hub->GetOnfieldId(athleteId) : -1;
}

// False also when there is no model, so false alone does not prove an away athlete.
bool IsHome(int athleteId) {
    const Ref<MatchInfoModel> model = MatchInfoModel::Built();
    return model && model->IsHomeByAthleteId(athleteId);
}

bool IsUsers(int athleteId) {
    const Ref<MatchInfoModel> model = MatchInfoModel::Built();
    return model && model->IsPlayerByAthleteId(athleteId);
}

}
