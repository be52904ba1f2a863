#pragma once

#include "match/models/script_data.h"

namespace qx::CoreGame::UI::Models {

/// The worker overwrites the values while the main thread reads them. Each is whole, but two may be of different age.
class REFLECT PATCHED AthleteAbilities final : public Object {
public:
    explicit AthleteAbilities(const Ref<LuaTable>& abilitiesTable);

    ATOMIC_PROPERTY(float, Dribble);
    ATOMIC_PROPERTY(float, Steal);
    ATOMIC_PROPERTY(float, Shoot);
    ATOMIC_PROPERTY(float, Intercept);
    ATOMIC_PROPERTY(float, Pass);
    ATOMIC_PROPERTY(float, Goalkeeping);
    ATOMIC_PROPERTY(float, Anticipation);
    ATOMIC_PROPERTY(float, Commanding);
    ATOMIC_PROPERTY(float, Composure);
    ATOMIC_PROPERTY(float, Reaction);
    // Only the simulation gives these three.
    ATOMIC_PROPERTY(float, PassAddAbility);
    ATOMIC_PROPERTY(float, GroundInterceptAddAbility);
    ATOMIC_PROPERTY(float, HighInterceptAddAbility);

    std::string ToString() const override;
};

}
