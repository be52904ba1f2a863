#pragma once

#include "app/components/lua_behaviour.h"
#include "platform/engine/physics/physics.h"

namespace qx {

/// Takes the script's table and the name of the tapped object's collider.
using PickObjectFunc REFLECT = Delegate<void(Ref<Vesper::LuaTable>, std::string)>;

/// Tells a script which object a finger tapped: bound in the scene to the touch camera's picked event, it calls
/// "OnPickObject" of the bound component with the collider's name. Multi-touch is on while it lives. Main thread
/// only.
class REFLECT PickController final : public Engine::Behaviour {
public:
    Ref<LuaBehaviour> luaBehaviour;
    /// The script function last looked up.
    PickObjectFunc luaHandler;

    void OnPickItem(const Engine::RaycastHit& hit);

private:
    void Start() override;
    void OnDestroy() override;
};

}
