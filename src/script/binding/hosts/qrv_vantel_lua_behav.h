#pragma once

#include "script/binding/hosts/script_bound_behaviour.h"
#include "script/binding/values/base_lua.h"

namespace qx {

class QrvVantelLuaBehav;

/// A component whose members scripts also see on the QrvVantelLuaBehav of its scene object.
class REFLECT IQrvVantelLuaBehavNeighbour {
public:
    virtual ~IQrvVantelLuaBehavNeighbour() = default;
    PROPERTY virtual Ref<QrvVantelLuaBehav> Major() const = 0;
    virtual void Major(const Ref<QrvVantelLuaBehav>& major) = 0;
};

/// Ties a scene object to a module of the main thread's framework state. The module's `attach` gets the component's
/// userdata, whose members "awake" and "onDestroy" are then called at those moments.
class REFLECT QrvVantelLuaBehav : public ScriptBoundBehaviour {
public:
    QrvVantelLuaBehav();

    /// Binds once: at wake, or before that when the component is first handed to a script.
    void BindLua();
    /// Empty until bound, and again once destroyed.
    PROPERTY Ref<BaseLua> HostingUserData() const { return _Self; }
    /// Calls the userdata's member with the userdata and the arguments. None when there is no such member, or it fails.
    Array<Value> CallLuaFunc(const std::string& name, VARIADIC const Array<Value>& args = nullptr);
    /// The neighbours' wrappers, collected once; none while the component is not bound.
    List<Ref<BaseDynamic>> RegAllNeighbours();

    /// Declared again, because scripts of this world do not see the static members that a class inherits.
    static Value ParseExVal(const Value& val, OUT int& type) { return ScriptBoundBehaviour::ParseExVal(val, type); }
    Value ParseExVal(int index) const { return ScriptBoundBehaviour::ParseExVal(index); }

    /// The engine tells a component that never woke nothing of its end. So those that are bound before waking are
    /// registered, and this, which every binding and every end runs, finishes the ones that have been destroyed.
    static void CheckDestroyed();
    static void RemoveDestroyRegIndex(int key);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void ReleaseUserData();

    Ref<BaseLua> _Self;
    List<Ref<BaseDynamic>> _Neighbours = nullptr;
    bool _NeighboursReady = false;
    bool _LuaBinded = false;
    bool _Destroyed = false;
    bool _Awaken = false;
    /// 0 when not registered.
    int _DestroyRegIndex = 0;
};

}
