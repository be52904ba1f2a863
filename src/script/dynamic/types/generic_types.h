#pragma once

#include "script/dynamic/callables/generic_methods.h"
#include "script/dynamic/types/wrappers.h"

namespace qx {

/// A core of open generic types, which has no members. Called with types it gives the wrapper of the closed type;
/// called with other values it infers the closed type from a constructor, and constructs.
class OpenTypeCore : public IClrTypeCore, public IGenericCore {
public:
    Value GetFieldFor(Value&, const Value&) override { return nullptr; }
    bool SetFieldFor(Value&, const Value&, const Value&) override { return false; }
    CallResults Call(Value& target, Arguments args) override;
    Ref<BaseDynamic> CreateOverloadSelector(const Value& target) override;
};

/// One generic definition. Get it from ClrTypeCore::GetTypeCore.
class ClrGenericTypeCore final : public OpenTypeCore {
public:
    explicit ClrGenericTypeCore(const Type* definition);

    const Type* BindingType() const override { return definition; }
    Ref<ICallableCore> BindTypes(const Types& genericTypes) override;
    Ref<ICallableCore> DetermineTypes(const Types& types) override { return FirstDetermined(_Constructors, types); }

private:
    const Type* const definition;
    std::vector<Ref<GenericCallableCore>> _Constructors;
    SharedCache<Types, Ref<ICallableCore>> _BindedGenericCache;
};

/// The definitions of one name with different numbers of type parameters.
class GroupGenericTypeCore final : public OpenTypeCore {
public:
    /// Takes at least one definition, those with fewer type parameters first.
    explicit GroupGenericTypeCore(std::span<const Type* const> definitions);

    const Type* BindingType() const override { return nullptr; }
    const Type* MajorType() const override { return _GenericTypeCores.front()->BindingType(); }
    Ref<ICallableCore> BindTypes(const Types& genericTypes) override;
    Ref<ICallableCore> DetermineTypes(const Types& types) override { return FirstDetermined(_GenericTypeCores, types); }

private:
    std::vector<Ref<OpenTypeCore>> _GenericTypeCores;
};

/// A plain type and generic definitions of one name. The members are the plain type's.
class ClrTypeCoreWithGeneric final : public IClrTypeCore {
public:
    ClrTypeCoreWithGeneric(Ref<IClrTypeCore> normalCore, Ref<OpenTypeCore> genericCore);

    const Type* BindingType() const override { return nullptr; }
    const Type* MajorType() const override { return _NormalCore->BindingType(); }
    Value GetFieldFor(Value& target, const Value& key) override { return _NormalCore->GetFieldFor(target, key); }
    bool SetFieldFor(Value& target, const Value& key, const Value& value) override {
        return _NormalCore->SetFieldFor(target, key, value);
    }
    CallResults Call(Value& target, Arguments args) override;
    Ref<BaseDynamic> CreateOverloadSelector(const Value& target) override;

private:
    const Ref<IClrTypeCore> _NormalCore;
    const Ref<OpenTypeCore> _GenericCore;
};

namespace GenericHelper {

/// The wrapper for a name that stands for this plain type, if any, and these definitions; empty when for neither.
Ref<ClrTypeWrapper> GetTypeWrapper(const Type* plainType, std::span<const Type* const> definitions);

}

}
