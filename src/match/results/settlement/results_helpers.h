/*
 * Null-tolerant lookups that lead from the match model to its base info and on to the stage's
 * conditions. Each call walks the chain afresh and keeps nothing, so a caller sees the current
 * match, and a missing link comes back as null or false.
 */
#pragma once

#include "foundation/logging/log.h"
#include "match/hud/hud_view_helpers.h"
#include "match/models/constants/match_constants.h"
#include "match/models/match_base_info.h"
#include "match/models/match_info_model.h"
#include "platform/engine/canvas/text/text.h"

// Small steps that the settlement, quest and training views share.
namespace qx::CoreGame::UI::Views::Results {

using HudView::SetText;
using HudView::Show;

inline Ref<Models::MatchInfoModel> Model() {
    return Models::MatchInfoModel::Built();
}

inline Ref<Models::MatchBaseInfo> BaseInfo() {
    const Ref<Models::MatchInfoModel> model = Model();
    return model ? model->MatchBaseInfo() : nullptr;
}

/// The perfect-condition challenge.
inline bool IsTolvMatch() {
    // Without a model or base info the answer is false, so callers take the path of an ordinary
    // match.
    const Ref<Models::MatchBaseInfo> info = BaseInfo();
    return info && info->MatchType() == MatchConstants::MatchType::GLOBALCHALLENGE;
}

/// The stage's conditions, or none.
inline Ref<Models::QuestConditions> StageConditions() {
    const Ref<Models::MatchBaseInfo> info = BaseInfo();
    return info ? info->QuestConditions() : nullptr;
}

}
