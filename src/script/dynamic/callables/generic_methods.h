#pragma once

#include "script/dynamic/callables/overloads.h"

namespace qx {

/// One open generic method. Only the instantiations in the registry bind.
class GenericCallableCore : public UniqueCallableCore, public IGenericCore {
public:
    explicit GenericCallableCore(const Method* method)
        : GenericCallableCore(method, Types(method->GenericArguments())) {}

    int GenericParamCount() const { return _GenericParams.Count(); }

    Ref<ICallableCore> BindTypes(const Types& genericTypes) override;
    Ref<ICallableCore> DetermineTypes(const Types& types) final;
    CallResults Call(Value& target, Arguments args) override;
    Ref<BaseDynamic> CreateOverloadSelector(const Value& target) override;

protected:
    GenericCallableCore(const Method* method, Types genericParams);

private:
    const Type* DeclaredTypeAt(int position, const Types& types) const;

    const Types _GenericParams;
    SharedCache<Types, Ref<ICallableCore>> _BindedGenericCache;
};

/// Several open generic methods of one name.
class GroupGenericCore final : public ICallableCore, public IGenericCore {
public:
    explicit GroupGenericCore(std::span<const Method* const> methods);

    /// Every method with that many type parameters that binds; a call chooses among them.
    Ref<ICallableCore> BindTypes(const Types& genericTypes) override;
    Ref<ICallableCore> DetermineTypes(const Types& types) override;
    CallResults Call(Value& target, Arguments args) override;
    Ref<BaseDynamic> CreateOverloadSelector(const Value& target) override;

private:
    std::vector<Ref<GenericCallableCore>> _SeqCache;
};

/// A name that has both plain overloads and open generic ones.
class CallableCoreWithGeneric final : public ICallableCore {
public:
    CallableCoreWithGeneric(Ref<ICallableCore> normalCore, Ref<IGenericCore> genericCore);

    CallResults Call(Value& target, Arguments args) override;
    Ref<BaseDynamic> CreateOverloadSelector(const Value& target) override;

private:
    const Ref<ICallableCore> _NormalCore;
    const Ref<IGenericCore> _GenericCore;
};

/// The closed form of the first core whose type arguments can be inferred; empty when there is none.
template <class Cores>
Ref<ICallableCore> FirstDetermined(const Cores& cores, const Types& types) {
    for (const auto& core : cores)
        if (Ref<ICallableCore> closed = core->DetermineTypes(types))
            return closed;
    return nullptr;
}

}
