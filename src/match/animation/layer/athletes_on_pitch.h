#pragma once

#include "platform/engine/maths/vector3.h"

#include <array>
#include <optional>

namespace qx {

/// Where the 22 athletes stand and face, and the queries of the action layer over them. Slots 0 to 10 are the
/// user's team, 11 to 21 the opponent. Distances are flat; a later athlete must be strictly nearer to win a tie.
struct AthletesOnPitch {
    static constexpr int TeamSize = 11;

    std::array<Engine::Vector3, 2 * TeamSize> positions{};
    std::array<Engine::Vector3, 2 * TeamSize> forwards{};

    /// The hub's athletes as they stand now; none without a hub.
    static std::optional<AthletesOnPitch> Now();
    /// 0 to 21.
    static bool IsAthlete(int id) { return id >= 0 && id < 2 * TeamSize; }
    /// The first slot of the athlete's side, and of the other side.
    static int FirstOfOwnSide(int id) { return id < TeamSize ? 0 : TeamSize; }
    static int FirstOfOtherSide(int id) { return id < TeamSize ? TeamSize : 0; }
    /// Two athletes of different sides.
    static bool AreRivals(int a, int b) { return IsAthlete(a) && IsAthlete(b) && (a < TeamSize) != (b < TeamSize); }

    /// The other side's athlete nearest to `id` (the other side's first slot when none is nearer than
    /// sqrt(r^2 + 1)), and whether it lies within `minDistance`.
    bool IsAroundRivals(int id, float minDistance, int& targetId) const;
    /// The nearest team-mates ahead on the right and on the left within sqrt(1000), the nearer first.
    std::array<int, 2> ClosestTeammatesAhead(int id) const;
    /// The nearest team-mate ahead whose offset along the pitch has the sign of `attackedGoalZ`.
    int ClosestTeammateAhead(int id, float attackedGoalZ) const;
    int ClosestRivalBehind(int id) const;

private:
    Engine::Vector3 FlatOffset(int id, int other) const;
    template <class Accept>
    int Closest(int id, int firstSlot, float limit, Accept accept) const;
};

}
