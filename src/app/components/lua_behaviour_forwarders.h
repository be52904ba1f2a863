#pragma once

#include "app/components/lua_behaviour.h"

namespace qx {

/// The base of the components that pass one of the engine's calls on to a bound script. Each looks its functions up
/// once; if `luaBehaviour` is not set by then, it never calls anything.
class REFLECT LuaBehaviourBase : public Engine::Behaviour {
public:
    Ref<LuaBehaviour> luaBehaviour;

protected:
    LuaBehaviourBase() = default;

    /// For a call of every frame, whose lookup waits for the instance table.
    void CallEachFrame(LuaBehaviourFunc& handler, std::string_view name);

    bool isInitialized = false;
};

/// Calls "onEnable" and "onDisable". The instance table must exist when it is first enabled.
class REFLECT LuaBehaviourEnable final : public LuaBehaviourBase {
private:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override { luaOnEnable = luaOnDisable = nullptr; }

    LuaBehaviourFunc luaOnEnable;
    LuaBehaviourFunc luaOnDisable;
};

class REFLECT LuaBehaviourUpdate final : public LuaBehaviourBase {
private:
    void Update() override { CallEachFrame(luaUpdate, "update"); }
    void OnDestroy() override { luaUpdate = nullptr; }

    LuaBehaviourFunc luaUpdate;
};

class REFLECT LuaBehaviourLateUpdate final : public LuaBehaviourBase {
private:
    void LateUpdate() override { CallEachFrame(luaLateUpdate, "lateUpdate"); }
    void OnDestroy() override { luaLateUpdate = nullptr; }

    LuaBehaviourFunc luaLateUpdate;
};

}
