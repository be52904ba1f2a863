#pragma once

#include "match/models/constants/match_constants.h"

namespace qx::CoreGame::UI::Models {

/// The on-field identifier of an athlete who is not playing.
constexpr int onBench = -1;

constexpr bool IsKeeperRole(int role) {
    return role == MatchConstants::SpecificPosNum::GOALKEEPER_POS;
}

constexpr bool IsOnFieldRole(int role) {
    return role >= MatchConstants::SpecificPosNum::MIN_POS && role <= MatchConstants::SpecificPosNum::GOALKEEPER_POS;
}

/// NORMAL takes any role; the keeper belongs to no other group.
constexpr bool IsInGroup(int role, MatchConstants::SpecificRole group) {
    using Roles = MatchConstants::SpecificPosNum;
    switch (group) {
    case MatchConstants::SpecificRole::FORWARD:
        return role >= Roles::MIN_POS && role <= Roles::FORWARD_MAX_POS;
    case MatchConstants::SpecificRole::MIDDLE:
        return role >= Roles::MIDDLE_MIN_POS && role <= Roles::MIDDLE_MAX_POS;
    case MatchConstants::SpecificRole::GUARD:
        return role >= Roles::GUARD_MIN_POS && role <= Roles::GUARD_MAX_POS;
    case MatchConstants::SpecificRole::NORMAL:
        return true;
    }
    return false;
}

}
