/*
 * Casts a dead ball scene: it turns the roles that a SceneConfig asks for into slot ids, seen from
 * the hero's side. GetCharacterIdsByConfig first resolves and marks the roles with one definite
 * figure, then has FindCharacters fill the roles drawn from a range, by chance or by distance, and
 * deals the results out in the order of the actions. The pickers share one occupied array and
 * write to it through its const reference, so a slot taken for one role is skipped for the next.
 * Interactions also weigh playerHeights, which must be filled beforehand.
 */
#include "match/animation/maths/random.h"
#include "match/animation/team/team_state_manager.h"
#include "match/cutscenes/director/dead_ball_time_manager.h"
#include "match/host/hub/game_hub.h"
#include "match/models/constants/constants.h"
#include "match/models/match_info_model.h"

#include <algorithm>
#include <cmath>

namespace qx {

using CoreGame::UI::Models::MatchInfoModel;
using Engine::Vector3;
using Role = DeadBallTimeCharacterType;

namespace {

constexpr int NoId = -1;

bool IsSlot(int id) {
    return GameHub::IsValidId(id);
}

void Mark(const Array<bool>& occupied, int id) {
    if (IsSlot(id))
        occupied[id] = true;
}

bool IsOpponentSlot(int id) {
    return GameHub::IsOpponent(id);
}

/// s + ((heroId − s + 1) mod (e − s + 1)), with the remainder in 0 to e − s.
int NextInRange(int heroId, int start, int end) {
    const int width = end - start + 1;
    // Adding the width keeps the remainder from going negative. Hero 10 in 1 to 10 gives 0 and
    // wraps to 1; hero 5 in 12 to 21 gives -6, then 4, hence 16.
    const int remainder = ((heroId - start + 1) % width + width) % width;
    return start + remainder;
}

}

void DeadBallTimeManager::GetCharacterIdRange(int heroId, DeadBallTimeCharacterType characterType, int& startIdx,
                                              int& endIdx) {
    // Slots 0 to 10 form one side, 11 to 21 the other, with goalkeepers at 0 and 11. Roles are
    // relative: a hero in slot 15 has teammates 11 to 21 and outfield rivals 1 to 10.
    const bool rival = IsOpponentSlot(heroId);
    switch (characterType) {
    case Role::NonGkTeammate:
        startIdx = rival ? 12 : 1, endIdx = rival ? 21 : 10;
        return;
    case Role::Teammate:
        startIdx = rival ? 11 : 0, endIdx = rival ? 21 : 10;
        return;
    case Role::NonGkRival:
        startIdx = rival ? 1 : 12, endIdx = rival ? 10 : 21;
        return;
    case Role::Rival:
        startIdx = rival ? 0 : 11, endIdx = rival ? 10 : 21;
        return;
    default:
        startIdx = endIdx = NoId;
    }
}

// Falls back on the next outfield teammate, wrapping round, when the hub or model is absent, the
// captain has no valid slot or the hero is the captain himself. A hero in slot 10 who is captain
// yields slot 1, so the result differs from the hero.
int DeadBallTimeManager::GetCaptain(int heroId) {
    const Ref<GameHub> hub = GameHub::GetInstance();
    const Ref<MatchInfoModel> model = matchInfoModel;
    if (hub && model) {
        const int captain =
            hub->GetOnfieldId(IsOpponentSlot(heroId) ? model->GetOpponentCaptainId() : model->GetPlayerCaptainId());
        if (IsSlot(captain) && captain != heroId)
            return captain;
    }
    int start = 0, end = 0;
    GetCharacterIdRange(heroId, Role::NonGkTeammate, start, end);
    return NextInRange(heroId, start, end);
}

int DeadBallTimeManager::GetRivalCaptain(int heroId) {
    const Ref<GameHub> hub = GameHub::GetInstance();
    const Ref<MatchInfoModel> model = matchInfoModel;
    if (hub && model) {
        const int captain =
            hub->GetOnfieldId(IsOpponentSlot(heroId) ? model->GetPlayerCaptainId() : model->GetOpponentCaptainId());
        if (IsSlot(captain))
            return captain;
    }
    int start = 0, end = 0;
    GetCharacterIdRange(heroId, Role::NonGkRival, start, end);
    return NextInRange(heroId, start, end);
}

// Returns one id per action in the same order, or a null array when the hero has no valid slot. A
// range role that runs out of figures yields -1, so indexes still match the actions.
Array<int> DeadBallTimeManager::GetCharacterIdsByConfig(const SceneConfig& sc, int heroId, FindCharacterParam param) {
    const Array<bool> occupied(Constants::MatchAthleteCount);
    if (!IsSlot(heroId))
        return nullptr;
    occupied[heroId] = true;
    const int count = sc.characterActions ? sc.characterActions.Length() : 0;
    const int foulee = TeamStateManager::GetInstance()->Foulee();
    std::map<Role, int> listCounts;
    std::map<Role, int> fixed;
    for (int i = 0; i < count; ++i) {
        const Role role = sc.characterActions[i].characterType;
        switch (role) {
        case Role::NonGkTeammate:
        case Role::Teammate:
        case Role::NonGkRival:
        case Role::Rival:
            ++listCounts[role];
            break;
        case Role::Goalkeeper:
            fixed[role] = IsOpponentSlot(heroId) ? 11 : 0;
            break;
        case Role::Captain:
            fixed[role] = GetCaptain(heroId);
            break;
        case Role::RivalGoalkeeper:
            fixed[role] = IsOpponentSlot(heroId) ? 0 : 11;
            break;
        case Role::RivalCaptain:
            fixed[role] = GetRivalCaptain(heroId);
            break;
        case Role::Downer:
            // After a goalkeeper change there is no departing figure: -1, which only the queue refuses.
            fixed[role] = downOnfieldId;
            break;
        case Role::Foulee:
            fixed[role] = foulee;
            break;
        default:
            break;
        }
    }
    // Fixed slots are marked before any draw: otherwise a captain in slot 4 could also be picked
    // as a Teammate and appear twice. Mark skips invalid ids such as -1.
    for (const auto& [role, id] : fixed)
        Mark(occupied, id);
    std::map<Role, List<int>> picked;
    // The narrower range goes first, so that Teammate, which may take the goalkeeper too, does not
    // use up outfield slots that NonGkTeammate needs. A role absent from the scene gets a count of
    // 0.
    for (const Role role : {Role::NonGkTeammate, Role::Teammate, Role::NonGkRival, Role::Rival})
        picked[role] = FindCharacters(param, heroId, role, listCounts[role], occupied, sc);
    std::map<Role, int> used;
    const Array<int> ids(count);
    for (int i = 0; i < count; ++i) {
        const Role role = sc.characterActions[i].characterType;
        switch (role) {
        case Role::Hero:
            ids[i] = heroId;
            break;
        case Role::NonGkTeammate:
        case Role::Teammate:
        case Role::NonGkRival:
        case Role::Rival: {
            const List<int>& list = picked[role];
            // The n-th action of a role takes the n-th id picked for it: with picks 7 and 9, a
            // third Teammate gets -1.
            const int next = used[role]++;
            ids[i] = next < list.Count() ? list[next] : NoId;
            break;
        }
        case Role::Goalkeeper:
        case Role::Captain:
        case Role::RivalGoalkeeper:
        case Role::RivalCaptain:
        case Role::Downer:
        case Role::Foulee:
            ids[i] = fixed[role];
            break;
        case Role::Referee:
            ids[i] = Constants::RefereeId;
            break;
        case Role::AssistantReferee:
            ids[i] = Constants::AssistantRefereeId;
            break;
        case Role::FourthOfficial:
            ids[i] = Constants::FourthOfficialId;
            break;
        default:
            ids[i] = 0;
        }
    }
    return ids;
}

List<int> DeadBallTimeManager::FindCharacters(FindCharacterParam param, int heroId,
                                              DeadBallTimeCharacterType characterType, int count,
                                              const Array<bool>& occupied, const SceneConfig& sc) {
    if (count <= 0)
        return List<int>();
    int start = 0, end = 0;
    GetCharacterIdRange(heroId, characterType, start, end);
    const int interactCount = sc.GetInteractCharacterCount(characterType);
    switch (param.type) {
    case FindCharacterType::Random:
        return FindRandom(count, start, end, occupied, heroId, interactCount);
    case FindCharacterType::CloseToHero:
        return FindCloseToHero(count, start, end, occupied, heroId, interactCount);
    default:
        return FindCloseToPosition(param.position, count, start, end, occupied, heroId, interactCount);
    }
}

namespace {

/// The free ids of the range, in increasing order.
List<int> Candidates(int startIdx, int endIdx, const Array<bool>& occupied, int heroId) {
    List<int> candidates;
    // A range of -1 to -1 yields nothing, and a heroId of -1 excludes nobody.
    for (int id = std::max(startIdx, 0); id <= endIdx && id < occupied.Length(); ++id)
        if (id != heroId && !occupied[id])
            candidates.Add(id);
    return candidates;
}

// An unknown height counts as 0: beside a hero of 180 it is 180 off, so it sorts late and fails
// both height checks.
float HeightOf(const Array<float>& heights, int id) {
    return heights && id >= 0 && id < heights.Length() ? heights[id] : 0.0f;
}

}

List<int> DeadBallTimeManager::FindRandom(int count, int startIdx, int endIdx, const Array<bool>& occupied, int heroId,
                                          int interactCharacterCount) {
    const List<int> candidates = Candidates(startIdx, endIdx, occupied, heroId);
    List<int> found;
    // Without a free candidate nothing is drawn: the missing ids are -1 and the scene is refused.
    if (candidates.IsEmpty())
        return found;
    if (interactCharacterCount < 1) {
        // The draw leaves out the last of several candidates as the start.
        int index = MathUtils::Random::RandomInt(candidates.Count() - 1);
        // The walk wraps round and returns count ids even from fewer candidates, repeating some:
        // slots 4 and 7 with three wanted and a start at 0 give 4, 7, 4.
        for (int taken = 0; taken < count; ++taken) {
            const int id = candidates[index];
            found.Add(id);
            occupied[id] = true;
            index = (index + 1) % candidates.Count();
        }
        return found;
    }
    const float hero = HeightOf(playerHeights, heroId);
    // With an interaction, chance plays no part: figures closest to the hero's height come first,
    // ties stay in id order, and the result is shorter than count if candidates run out.
    std::stable_sort(candidates.Items().begin(), candidates.Items().end(), [&](int a, int b) {
        return std::abs(HeightOf(playerHeights, a) - hero) < std::abs(HeightOf(playerHeights, b) - hero);
    });
    for (int i = 0; i < count && i < candidates.Count(); ++i) {
        found.Add(candidates[i]);
        occupied[candidates[i]] = true;
    }
    return found;
}

List<int> DeadBallTimeManager::FindCloseToHero(int count, int startIdx, int endIdx, const Array<bool>& occupied,
                                               int heroId, int interactCharacterCount) {
    return FindCloseToPosition(PositionOf(heroId), count, startIdx, endIdx, occupied, heroId, interactCharacterCount);
}

List<int> DeadBallTimeManager::FindCloseToPosition(Vector3 position, int count, int startIdx, int endIdx,
                                                   const Array<bool>& occupied, int heroId,
                                                   int interactCharacterCount) {
    const List<int> candidates = Candidates(startIdx, endIdx, occupied, heroId);
    // Squared distances give the same order as real ones, and ties stay in id order.
    std::stable_sort(candidates.Items().begin(), candidates.Items().end(), [&](int a, int b) {
        return (PositionOf(a) - position).sqrMagnitude() < (PositionOf(b) - position).sqrMagnitude();
    });
    List<int> found;
    if (interactCharacterCount < 1) {
        for (int i = 0; i < count && i < candidates.Count(); ++i) {
            found.Add(candidates[i]);
            occupied[candidates[i]] = true;
        }
        return found;
    }
    // Height matches lead the result, so the role's earliest actions get them. With a hero of 180,
    // one interaction, three wanted and heights 170, 184 and 178 in order of distance, the pass
    // for 5 takes 184 and the loop below adds 170 and 178.
    if (!FindCharacterWithHeightCheck(found, candidates, occupied, interactCharacterCount, heroId, 5))
        FindCharacterWithHeightCheck(found, candidates, occupied, interactCharacterCount, heroId, 10);
    for (int i = 0; found.Count() < count && i < candidates.Count(); ++i)
        if (!occupied[candidates[i]]) {
            found.Add(candidates[i]);
            occupied[candidates[i]] = true;
        }
    return found;
}

// Appends to playerList despite its const reference and counts what is already there, so a second
// call with a wider heightDiff tops up the first. Slots taken earlier are marked occupied and not
// added twice.
bool DeadBallTimeManager::FindCharacterWithHeightCheck(const List<int>& playerList, const List<int>& candidateIds,
                                                       const Array<bool>& occupied, int interactCharacterCount,
                                                       int heroId, float heightDiff) {
    const float hero = HeightOf(playerHeights, heroId);
    for (int i = 0; playerList.Count() < interactCharacterCount && i < candidateIds.Count(); ++i) {
        const int id = candidateIds[i];
        if (occupied[id])
            continue;
        if (std::abs(HeightOf(playerHeights, id) - hero) <= heightDiff) {
            playerList.Add(id);
            occupied[id] = true;
        }
    }
    return playerList.Count() >= interactCharacterCount;
}

}
