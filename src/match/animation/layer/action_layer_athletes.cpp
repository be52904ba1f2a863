/*
 * Answers questions about athletes near a given one and compares two line-ups. The searches first
 * check that the id is an athlete's and take the current AthletesOnPitch, then leave the work to
 * it; when either is lacking they return -1 or false.
 */
#include "match/animation/layer/action_layer_utils.h"
#include "match/animation/layer/athletes_on_pitch.h"
#include "match/animation/team/team_state_manager.h"

#include <algorithm>

namespace qx {

using Engine::Vector3;

bool ActionLayerUtils::IsAroundRivals(int id, float minDistance, int& targetId) {
    // Set before the check, so the caller gets this id even when the answer is false.
    targetId = AthletesOnPitch::FirstOfOtherSide(id);
    const auto athletes = AthletesOnPitch::IsAthlete(id) ? AthletesOnPitch::Now() : std::nullopt;
    return athletes && athletes->IsAroundRivals(id, minDistance, targetId);
}

Array<int> ActionLayerUtils::FindClosestTeammatesAhead(int id) {
    const auto athletes = AthletesOnPitch::IsAthlete(id) ? AthletesOnPitch::Now() : std::nullopt;
    if (!athletes)
        return {-1, -1};
    const auto [first, second] = athletes->ClosestTeammatesAhead(id);
    return {first, second};
}

int ActionLayerUtils::FindClosestTeammateAhead(int id) {
    const auto athletes = AthletesOnPitch::IsAthlete(id) ? AthletesOnPitch::Now() : std::nullopt;
    return athletes ? athletes->ClosestTeammateAhead(id, TeamStateManager::GetInstance()->GetOppositeGoalGate(id).z)
                    : -1;
}

int ActionLayerUtils::FindClosestRivalBehind(int id) {
    const auto athletes = AthletesOnPitch::IsAthlete(id) ? AthletesOnPitch::Now() : std::nullopt;
    return athletes ? athletes->ClosestRivalBehind(id) : -1;
}

bool ActionLayerUtils::IsBallComingFromBehind(Vector3 catcherForward, Vector3 passDirection) {
    // A pass at exactly a right angle to the catcher's forward direction counts as coming from
    // behind.
    return Vector3::Dot(catcherForward, passDirection) >= 0;
}

bool ActionLayerUtils::CheckSubsitutionList(const Array<int>& current, const Array<int>& previous,
                                            Array<List<int>>& result) {
    // Reset before the null check, so result holds four lists even on failure: athletes on,
    // athletes off, the slots of those on and the slots of those off.
    result = Array<List<int>>{List<int>(), List<int>(), List<int>(), List<int>()};
    struct Change {
        int on, off, slot;
    };
    std::vector<Change> changes;
    if (!previous || !current)
        return false;
    // Slots beyond the shorter array are ignored.
    for (int i = 0; i < previous.Length() && i < current.Length(); ++i)
        if (previous[i] != current[i])
            changes.push_back({current[i], previous[i], i});
    if (changes.empty())
        return false;
    // An athlete who goes off in one slot and comes on in another has only moved.
    const auto movedFrom = [&](int athlete, const Change& self, int Change::* field) {
        return std::ranges::any_of(changes, [&](const Change& c) { return &c != &self && c.*field == athlete; });
    };
    // With previous {1, 2, 3} and current {2, 1, 9}, all three slots changed, but 1 and 2 only
    // swapped; the lists hold 9 on and 3 off, both with slot 2.
    for (const Change& change : changes) {
        if (!movedFrom(change.on, change, &Change::off)) {
            result[0].Add(change.on);
            result[2].Add(change.slot);
        }
        if (!movedFrom(change.off, change, &Change::on)) {
            result[1].Add(change.off);
            result[3].Add(change.slot);
        }
    }
    // Pure position swaps give false, and so does a change in which athletes only go off, though
    // the lists for those off are then filled.
    return result[0].Count() > 0;
}

}
