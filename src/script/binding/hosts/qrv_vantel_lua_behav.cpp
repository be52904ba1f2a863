/*
 * Binds a component to its Lua userdata, calls the script's members when it wakes and ends, and
 * lets scripts reach the members of neighbouring components through it. Binding happens at wake,
 * or earlier when a wrapper is made for the component on the main thread. A component bound early
 * may never wake, so it goes into a registry that CheckDestroyed sweeps for destroyed ones. The
 * engine's call and the sweep both end in OnDestroy, which does its work once. The registry and
 * the bound state belong to the main thread.
 */
#include "script/binding/hosts/qrv_vantel_lua_behav.h"

#include "platform/runtime/console.h"
#include "platform/runtime/threads/threads.h"
#include "script/binding/hosts/vantel_lua.h"
#include "script/binding/state/lua_state_recover.h"
#include "script/binding/values/lua_trans_helper.h"
#include "script/dynamic/model/dynamic_helper.h"
#include "script/dynamic/types/wrappers.h"

#include <map>

namespace qx {
namespace {

struct Registration {
    Ref<QrvVantelLuaBehav> component;
    /// Kept here too, because the engine empties a destroyed component's references after a frame.
    Ref<BaseLua> userdata;
};

std::map<int, Registration> _DestroyReg;

/// The component's own members, and then its neighbours'.
class QrvVantelLuaBehavWrapper final : public ClrObjectWrapper {
public:
    explicit QrvVantelLuaBehavWrapper(const Value& value)
        : ClrObjectWrapper(value), component(TryCast<QrvVantelLuaBehav>(value)) {
        // BindLua insists on the main thread, so a wrapper made on another one leaves the
        // component unbound.
        if (MainThread::IsCurrent())
            component->BindLua();
    }

    Value GetFieldImp(const Value& key) override {
        // Null counts as not found, so an own member that holds null gives way to a neighbour's.
        Value member = ClrObjectWrapper::GetFieldImp(key);
        if (member.IsNull())
            AnyNeighbour([&](BaseDynamic& neighbour) { return !(member = neighbour.GetFieldImp(key)).IsNull(); });
        return member;
    }

    bool SetFieldImp(const Value& key, const Value& value) override {
        return ClrObjectWrapper::SetFieldImp(key, value) ||
               AnyNeighbour([&](BaseDynamic& neighbour) { return neighbour.SetFieldImp(key, value); });
    }

    Value ConvertBinding(const Type* type) override {
        Value converted = ClrObjectWrapper::ConvertBinding(type);
        if (!converted.IsNull() || !type)
            return converted;
        const auto fits = [&](BaseDynamic& neighbour) { return (converted = neighbour.Binding()).IsInstanceOf(type); };
        // Each probe overwrites `converted`. When none fits it holds the last neighbour's value,
        // which must not be returned.
        return AnyNeighbour(fits) ? converted : Value();
    }

private:
    template <class Accepts>
    bool AnyNeighbour(const Accepts& accepts) const {
        if (!MainThread::IsCurrent() || !component)
            return false;
        if (const List<Ref<BaseDynamic>> neighbours = component->RegAllNeighbours())
            for (const Ref<BaseDynamic>& neighbour : neighbours)
                if (accepts(*neighbour))
                    return true;
        return false;
    }

    const Ref<QrvVantelLuaBehav> component;
};

void SetUpClass() {
    DynamicHelper::InsertWrapperFunc({
        .accepts = [](const Value& value) { return value.Is<QrvVantelLuaBehav>(); },
        .wrap = [](const Value& value) -> Ref<BaseDynamic> { return New<QrvVantelLuaBehavWrapper>(value); },
    });
    // The registry keeps components and userdata alive, so it is emptied in this stage and not
    // left to static destruction.
    Shutdown::At(Shutdown::Stage::ReleaseObjects, [] { _DestroyReg.clear(); });
}

}

QrvVantelLuaBehav::QrvVantelLuaBehav() {
    static std::once_flag once;
    std::call_once(once, SetUpClass);
}

void QrvVantelLuaBehav::BindLua() {
    MainThread::Require("QrvVantelLuaBehav.BindLua");
    if (_LuaBinded || _Destroyed || IsDestroyed())
        return;
    // First, because an "onDestroy" of the sweep may hand this component to a script.
    _LuaBinded = true;
    CheckDestroyed();
    _Self = VantelLua::BindBehav(this);
    // Set only after the binding, so neighbours cannot be collected while BindBehav is still
    // running.
    _NeighboursReady = true;

    // An enabled component on an active scene object will be woken by the engine, which then also
    // reports its end, so it needs no registration.
    const bool isAboutToWake = enabled() && sceneObject() && sceneObject()->activeInHierarchy();
    if (!_Awaken && !isAboutToWake) {
        // One more than the greatest key in use, so it cannot clash. Keys start at 1 because 0
        // means not registered.
        _DestroyRegIndex = _DestroyReg.empty() ? 1 : _DestroyReg.rbegin()->first + 1;
        _DestroyReg[_DestroyRegIndex] = {this, _Self};
    }
}

Array<Value> QrvVantelLuaBehav::CallLuaFunc(const std::string& name, const Array<Value>& args) {
    MainThread::Require("QrvVantelLuaBehav.CallLuaFunc");
    // An own reference, because the called function may end the component, and ReleaseUserData
    // then empties _Self.
    const Ref<BaseLua> self = _Self;
    lua_State* l = self ? self->WorkThread() : nullptr;
    if (!l)
        return nullptr;
    const LuaStateRecover recover(l);
    self->PushOnto(l);
    LuaTransHelper::GetField(l, -1, name);
    const Ref<BaseDynamic> member = DynamicHelper::WrapDynamic(LuaTransHelper::GetLua(l, -1));
    if (!member)
        return nullptr;

    // The userdata goes first, as in a Lua method call: the arguments 1 and 2 arrive as self, 1,
    // 2.
    ValueList withSelf{self};
    if (args)
        for (const Value& argument : args)
            withSelf.push_back(argument);
    const CallResults results = member->Call(withSelf);
    return results ? Array<Value>(std::vector<Value>(results->begin(), results->end())) : nullptr;
}

List<Ref<BaseDynamic>> QrvVantelLuaBehav::RegAllNeighbours() {
    MainThread::Require("QrvVantelLuaBehav.RegAllNeighbours");
    if (!_NeighboursReady || _Neighbours || !sceneObject())
        return _Neighbours;
    const List<Ref<BaseDynamic>> neighbours;
    // Stored before the loop, so that a call from within it gets this list and does not start a
    // second collection. Both names mean the same list, which the loop goes on filling. Neighbours
    // that are added to the scene object later are not picked up.
    _Neighbours = neighbours;
    for (const auto& neighbour : GetComponents<IQrvVantelLuaBehavNeighbour>()) {
        neighbours.Add(DynamicHelper::WrapDynamic(neighbour));
        neighbour->Major(this);
    }
    return neighbours;
}

void QrvVantelLuaBehav::CheckDestroyed() {
    MainThread::Require("QrvVantelLuaBehav.CheckDestroyed");
    // Each end sweeps too; one loop that picks them all up keeps a long registry off the call stack.
    static bool isSweeping = false;
    if (std::exchange(isSweeping, true))
        return;
    // A reference tests false once the engine has destroyed its component, but the object behind
    // it can still be used, as the lines below do.
    const auto isGone = [](const auto& entry) { return !entry.second.component; };
    // Searches from the start each time, because the scripts called below may add or remove
    // entries and an iterator kept over that call could be invalid.
    for (auto gone = _DestroyReg.end(); (gone = std::ranges::find_if(_DestroyReg, isGone)) != _DestroyReg.end();) {
        const Registration registration = _DestroyReg.extract(gone).mapped();
        // The entry is already out of the map. With 0 here, OnDestroy looks for a key that is
        // never given out and removes nothing.
        registration.component->_DestroyRegIndex = 0;
        registration.component->_Self = registration.userdata;
        // An exception that got out here would leave isSweeping set, and no later sweep would run.
        Guarded("QrvVantelLuaBehav", [&] { registration.component->QrvVantelLuaBehav::OnDestroy(); });
    }
    isSweeping = false;
}

void QrvVantelLuaBehav::RemoveDestroyRegIndex(int key) {
    MainThread::Require("QrvVantelLuaBehav.RemoveDestroyRegIndex");
    // A key that is not there, 0 among them, gives an empty node, and nothing happens.
    if (const auto removed = _DestroyReg.extract(key))
        removed.mapped().component->_DestroyRegIndex = 0;
}

void QrvVantelLuaBehav::Awake() {
    BindLua();
    _Awaken = true;
    // From here on the engine reports the end itself. This drops an entry from an earlier binding,
    // or one that BindLua has just made.
    RemoveDestroyRegIndex(_DestroyRegIndex);
    CallLuaFunc("awake");
}

void QrvVantelLuaBehav::OnDestroy() {
    if (std::exchange(_Destroyed, true))
        return;
    // Runs while the userdata and the neighbours are still in place, so the script can use them
    // one last time.
    Guarded("QrvVantelLuaBehav", [&] { CallLuaFunc("onDestroy"); });
    _NeighboursReady = false;
    _Neighbours = nullptr;
    ReleaseUserData();
    RemoveDestroyRegIndex(_DestroyRegIndex);
    ClearExVal();
    CheckDestroyed();
}

void QrvVantelLuaBehav::ReleaseUserData() {
    // Moved out first, so that HostingUserData is already empty while the rest is taken down.
    const Ref<BaseLua> self = std::move(_Self);
    lua_State* l = self ? self->WorkThread() : nullptr;
    if (!l)
        return;
    const LuaStateRecover recover(l);
    self->PushOnto(l);
    lua_getfenv(l, -1);
    // Scripts may still hold the userdata. Clearing its environment table lets go of what was
    // stored there all the same.
    LuaTableHelper::ClearTable(l, -1);
    self->Dispose();
}

}
