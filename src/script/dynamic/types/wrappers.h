#pragma once

#include "script/dynamic/types/type_core.h"

namespace qx {

/// A host object or value, with the members of its type.
class ClrObjectWrapper : public BaseDynamic {
public:
    /// With a type, the members are that type's, and an object that is no instance of it is dropped.
    explicit ClrObjectWrapper(const Value& object, const Type* type = nullptr);

    /// The type whose members answer; null when the wrapper holds nothing.
    const Type* BindingType() const { return _BindingCore ? _BindingCore->BindingType() : nullptr; }
    /// The core when it stands for one plain type, whose members a caller may look up and read itself.
    ClrTypeCore* PlainCore() const { return plainCore; }
    /// The object whose members answer; the methods of a structure change it in place.
    Value& Target() { return StoredBinding(); }

    Value GetFieldImp(const Value& key) override;
    bool SetFieldImp(const Value& key, const Value& value) override;
    Value UnaryOp(std::string_view op) override;
    /// Serves "+", "-", "*" and "/". With the suffix "1" this is the left operand, and with "2" the right one.
    /// Without a suffix it is the left one, and a "+" or "*" that gives nothing is tried the other way round.
    Value BinaryOp(std::string_view op, const Value& other) override;

private:
    friend class ClrCallable;

    Ref<BaseDynamic> FindOperator(const char* name);

    IClrTypeCore* _BindingCore;
    ClrTypeCore* plainCore;
};

/// A host type: its static members and nested types, then the members of the type object. Calling it constructs.
class ClrTypeWrapper final : public BaseDynamic {
public:
    explicit ClrTypeWrapper(const Type* type) : ClrTypeWrapper(Ref<IClrTypeCore>(ClrTypeCore::GetTypeCore(type))) {}
    /// Binds itself when the core stands for several types.
    explicit ClrTypeWrapper(Ref<IClrTypeCore> typeCore);

    const Type* BindingType() const { return _BindingCore->MajorType(); }

    /// "___ol" is the selector of constructors or type arguments, and "___ctor" a callable that constructs.
    Value GetFieldImp(const Value& key) override;
    bool SetFieldImp(const Value& key, const Value& value) override;
    CallResults Call(Arguments args) override;
    std::string ToString() const override { return BindingType()->FullName(); }

private:
    Ref<IClrTypeCore> _BindingCore;
    Ref<ClrObjectWrapper> TypeObjectWrapper;
};

}
