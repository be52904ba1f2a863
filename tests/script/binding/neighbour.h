#pragma once

#include "script/binding/hosts/qrv_vantel_lua_behav.h"

namespace qx::Bridge {

class REFLECT Neighbour final : public Engine::Behaviour, public IQrvVantelLuaBehavNeighbour {
public:
    HIDDEN Ref<QrvVantelLuaBehav> Major() const override { return major; }
    HIDDEN void Major(const Ref<QrvVantelLuaBehav>& value) override { major = value; }

    int stamina = 80;

private:
    Ref<QrvVantelLuaBehav> major;
};

}
