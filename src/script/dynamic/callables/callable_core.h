#pragma once

#include "script/dynamic/model/types.h"

namespace qx {

/// Knows the methods of one name, or the constructors of a type, and chooses among them. All threads share it.
class ICallableCore : public Object {
public:
    /// The arguments are unwrapped already, and a structure in `target` is changed in place. The results are the
    /// return value (null when there is none), then the values of the parameters passed by reference. A failure is
    /// logged, and gives none.
    virtual CallResults Call(Value& target, Arguments args) = 0;
    /// Empty when there is nothing to select from.
    virtual Ref<BaseDynamic> CreateOverloadSelector(const Value& target) = 0;
};

/// A core whose type parameters are still open. Both operations give the closed core, or an empty reference.
class IGenericCore {
public:
    virtual ~IGenericCore() = default;
    virtual Ref<ICallableCore> BindTypes(const Types& genericTypes) = 0;
    /// Infers the type arguments from the types of a call's arguments.
    virtual Ref<ICallableCore> DetermineTypes(const Types& types) = 0;
};

/// A dynamic value whose only operation is its call.
class FunctionDynamic final : public NoBindingDynamic {
public:
    explicit FunctionDynamic(std::function<CallResults(Arguments)> body) : body(std::move(body)) {}
    CallResults Call(Arguments args) override { return body(args); }

private:
    std::function<CallResults(Arguments)> body;
};

/// What scripts get as "___ol". Its call takes types, and gives what they select from the core, bound to the target.
template <class Core>
class Selector : public NoBindingDynamic {
public:
    Selector(Ref<Core> core, Value target) : _Core(std::move(core)), Target(std::move(target)) {}

protected:
    const Ref<Core> _Core;
    const Value Target;
};

}
