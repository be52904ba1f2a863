/*
 * Copies the athletes' positions and facings from the hub once, then answers nearest-athlete
 * queries from that copy. Most queries pass a side's first slot, a squared distance limit and a
 * direction test to Closest. Later movement does not reach an existing copy, so call Now again for
 * fresh answers.
 */
#include "match/animation/layer/athletes_on_pitch.h"

#include "match/host/hub/game_hub.h"

namespace qx {

using Engine::Vector3;

std::optional<AthletesOnPitch> AthletesOnPitch::Now() {
    const Ref<GameHub> hub = GameHub::GetInstance();
    if (!hub)
        return std::nullopt;
    AthletesOnPitch athletes;
    for (int slot = 0; slot < 2 * TeamSize; ++slot) {
        athletes.positions[slot] = hub->GetPlayerPosition(slot);
        athletes.forwards[slot] = hub->GetPlayerForward(slot);
    }
    return athletes;
}

// Points from id to other. The checked at() throws std::out_of_range for an id outside 0 to 21.
Vector3 AthletesOnPitch::FlatOffset(int id, int other) const {
    const Vector3 d = positions.at(other) - positions.at(id);
    return {d.x, 0, d.z};
}

// The limit is a squared distance and shrinks to that of each accepted athlete, so later ones must
// be strictly nearer. Returns -1 when nobody passes.
template <class Accept>
int AthletesOnPitch::Closest(int id, int firstSlot, float limit, Accept accept) const {
    int best = -1;
    for (int slot = firstSlot; slot < firstSlot + TeamSize; ++slot) {
        // The athlete's own offset is zero and would pass the tests for ahead and behind.
        if (slot == id)
            continue;
        const Vector3 d = FlatOffset(id, slot);
        if (d.sqrMagnitude() < limit && accept(d)) {
            limit = d.sqrMagnitude();
            best = slot;
        }
    }
    return best;
}

bool AthletesOnPitch::IsAroundRivals(int id, float minDistance, int& targetId) const {
    const int first = FirstOfOtherSide(id);
    targetId = first;
    const float within = minDistance * minDistance;
    // The extra 1 lets an athlete exactly at minDistance be found. With a minDistance of 2 the
    // search starts at 5: a squared distance of 4 gives true, while 4.5 sets targetId but gives
    // false.
    float best = within + 1;
    for (int slot = first; slot < first + TeamSize; ++slot)
        if (const float distance = FlatOffset(id, slot).sqrMagnitude(); distance < best) {
            targetId = slot;
            best = distance;
        }
    return within >= best;
}

std::array<int, 2> AthletesOnPitch::ClosestTeammatesAhead(int id) const {
    const Vector3 forward = forwards.at(id);
    const auto ahead = [&](Vector3 d) { return Vector3::Dot(forward, d) >= 0; };
    // An athlete straight ahead has a cross product of 0 and so counts as on the left.
    const auto onRight = [&](Vector3 d) { return Vector3::Cross(forward, d).y > 0; };
    const int right = Closest(id, FirstOfOwnSide(id), 1000, [&](Vector3 d) { return ahead(d) && onRight(d); });
    const int left = Closest(id, FirstOfOwnSide(id), 1000, [&](Vector3 d) { return ahead(d) && !onRight(d); });
    const auto distance = [&](int slot) { return FlatOffset(id, slot).sqrMagnitude(); };
    // The checks for -1 must come first, since distance would index with it. Equal distances put
    // the left one first, and two missing sides give -1 twice.
    if (right >= 0 && (left < 0 || distance(right) < distance(left)))
        return {right, left};
    return {left, right};
}

int AthletesOnPitch::ClosestTeammateAhead(int id, float attackedGoalZ) const {
    const Vector3 forward = forwards.at(id);
    // A team-mate exactly level along the pitch is left out, and an attackedGoalZ of 0 matches
    // nobody.
    return Closest(id, FirstOfOwnSide(id), 1000,
                   [&](Vector3 d) { return Vector3::Dot(forward, d) >= 0 && attackedGoalZ * d.z > 0; });
}

int AthletesOnPitch::ClosestRivalBehind(int id) const {
    const Vector3 forward = forwards.at(id);
    // The limit is about 316 m, longer than the pitch's diagonal of about 133 m, so it excludes
    // nobody on the pitch. A rival exactly to the side counts as behind.
    return Closest(id, FirstOfOtherSide(id), 100000, [&](Vector3 d) { return Vector3::Dot(forward, d) <= 0; });
}

}
