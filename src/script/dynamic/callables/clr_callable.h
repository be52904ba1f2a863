#pragma once

#include "script/dynamic/callables/callable_core.h"

namespace qx {

class ClrObjectWrapper;
class UniqueCallableCore;

/// What a script calls: a core, bound to the target that its methods run on.
class ClrCallable final : public NoBindingDynamic {
public:
    explicit ClrCallable(Ref<ICallableCore> core, Value target = nullptr);

    /// Runs on the wrapper's own structure from now on, and not on a copy of it.
    void ShareTargetWith(Ref<ClrObjectWrapper> wrapper);

    CallResults Call(Arguments args) override;
    /// The core when it is one method and nothing more, which a caller may call itself through CallPlain.
    const UniqueCallableCore* SingleMethod() const { return singleMethod; }
    /// What the methods run on.
    Value& Target();
    /// "___ol" is the overload selector, and "___bind" gives the same callable on another target. The callable of a
    /// delegate also has the delegate's members.
    Value GetFieldImp(const Value& key) override;

private:
    Ref<ICallableCore> _Core;
    const UniqueCallableCore* singleMethod;
    Value _Target;
    Ref<ClrObjectWrapper> targetOwner;
};

namespace CallableHelper {

/// The core for these overloads, open generic ones included; empty when there are none.
Ref<ICallableCore> CreateCallableCore(std::span<const Method* const> methods);

/// A callable whose bound value is the delegate. Of a combined delegate it calls only the last entry.
Ref<ClrCallable> WrapDelegate(const Ref<DelegateObject>& delegate);

/// Calls the core with the arguments unwrapped.
CallResults CallUnwrapped(ICallableCore& core, Value& target, Arguments args);

/// One result, a callable of the core on that target; none without a core.
CallResults Selected(const Ref<ICallableCore>& core, const Value& target);

/// The first result, unwrapped; null when there is none.
Value UnwrapReturnValues(const CallResults& results);
/// The same, converted to that type; null when it does not convert.
Value UnwrapReturnValues(const CallResults& results, const Type* type);
template <class T>
T UnwrapReturnValues(const CallResults& results) {
    return UnwrapReturnValues(results, TypeOf<T>()).template As<T>();
}

}

}
