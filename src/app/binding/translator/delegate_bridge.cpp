/*
 * Lets the host call a script function as if it were a method. A delegate reaches Invoke through
 * its ScriptCallee and a patch slot through RunPatch; Invoke passes the arguments, then reads the
 * result and the by-reference values back. A delegate keeps its bridge alive, while the bridge
 * holds its delegates weakly, so the two form no cycle.
 */
#include "app/binding/translator/delegate_bridge.h"

#include "app/binding/invoke_session.h"

namespace qx::Vesper {

namespace {

class ScriptCallee final : public Callee {
public:
    ScriptCallee(Ref<DelegateBridge> bridge, const Method& signature)
        : bridge(std::move(bridge)), signature(signature) {}

    Value Call(const Type*, std::span<Value> args) override { return bridge->Invoke(signature, args); }
    Value Target() const override { return bridge; }
    bool IsSameAs(const Callee& other) const override {
        const auto* script = dynamic_cast<const ScriptCallee*>(&other);
        // Two callees are the same when they share a bridge; their signatures are not compared.
        return script && script->bridge == bridge;
    }

private:
    Ref<DelegateBridge> bridge;
    // Held by reference, so the method must outlive the callee.
    const Method& signature;
};

}

Value DelegateBridge::GetDelegateByType(const Type* delegateType) {
    auto bound = std::ranges::find(bindTo, delegateType, &decltype(bindTo)::value_type::first);
    if (bound == bindTo.end())
        bound = bindTo.insert(bound, {delegateType, nullptr});
    // An entry outlives its delegate: once the delegate is gone, the lock gives null and the same
    // entry is filled again.
    Ref<DelegateObject> delegate = bound->second.Lock();
    if (!delegate) {
        delegate = New<DelegateObject>(delegateType, New<ScriptCallee>(this, *delegateType->FindMethod("Invoke")));
        bound->second = delegate;
    }
    return delegate;
}

Value DelegateBridge::RunPatch(const Method& method, std::span<Value> args) {
    return Invoke(method, args);
}

Value DelegateBridge::Invoke(const Method& signature, std::span<Value> args) const {
    const std::span<const Parameter> parameters = signature.Parameters();
    // With 3 arguments and 2 parameters, the first argument is a receiver. There must be at least
    // as many arguments as parameters.
    const std::span<Value> own = args.last(parameters.size());
    const Type* returnType = signature.IsConstructor() ? nullptr : signature.ReturnType();

    InvokeSession::Nesting nesting;
    InvokeSession session(*this, args.size(), nesting);
    for (const Value& receiver : args.first(args.size() - own.size()))
        session.InParam(receiver);
    int written = 0;
    for (size_t index = 0; index < own.size(); ++index) {
        if (parameters[index].IsVariadic())
            session.InParams(TryCast<IList>(own[index]));
        else if (!parameters[index].IsOut())
            session.InParam(own[index]);
        // Out parameters count here too: they are not passed, but the script returns their values.
        written += parameters[index].IsByReference();
    }

    // For an int method with (a, ref b, out c), the script gets a and b and is asked for 3
    // results: 0 is the int, 1 goes to b and 2 to c. Without a result, b starts at 0.
    int position = returnType ? 1 : 0;
    session.Invoke(position + written);
    for (size_t index = 0; written != 0 && index < own.size(); ++index)
        if (parameters[index].IsByReference())
            own[index] = session.OutParam(position++, parameters[index].type);
    return returnType ? session.OutParam(0, returnType) : Value();
}

}
