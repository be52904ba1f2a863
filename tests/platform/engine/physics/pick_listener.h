#pragma once

#include "platform/engine/physics/physics.h"

namespace qx::Fixtures {

/// Notes the name of each collider that it is told was picked, as a scene binds it to a touch camera.
class REFLECT PickListener final : public Engine::Behaviour {
public:
    HIDDEN std::vector<std::string> picked;

    void OnPickItem(const Engine::RaycastHit& hit) { picked.push_back(hit.collider ? hit.collider->name() : "none"); }
};

}
