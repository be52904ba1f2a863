#pragma once

#include "platform/runtime/runtime.h"

// Small helpers that the commentary's rules share.
namespace qx::CommentaryRules {

/// The first three characters of a skill id; empty for none or a shorter id, which matches no prefix.
inline std::string Prefix(const std::optional<std::string>& skillId) {
    return skillId && skillId->size() >= 3 ? skillId->substr(0, 3) : std::string();
}

/// Match-wide athlete id of an on-field slot; -1 without a hub.
int AthleteIdOf(int onfieldId);
int OnfieldIdOf(int athleteId);
bool IsHome(int athleteId);
bool IsUsers(int athleteId);

}
