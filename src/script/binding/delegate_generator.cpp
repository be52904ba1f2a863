#include "script/binding/delegate_generator.h"

#include "script/dynamic/callables/clr_callable.h"

namespace qx {

namespace {

constexpr size_t maxParameters = 9;

class DynamicCallee final : public Callee {
public:
    DynamicCallee(Ref<BaseDynamic> target, const Type* returnType)
        : target(std::move(target)), returnType(returnType) {}

    Value Call(const Type*, std::span<Value> args) override {
        return CallableHelper::UnwrapReturnValues(target->Call(args), returnType);
    }
    bool IsSameAs(const Callee& other) const override {
        const auto* callee = dynamic_cast<const DynamicCallee*>(&other);
        return callee && callee->target == target;
    }

private:
    Ref<BaseDynamic> target;
    const Type* returnType;
};

}

Ref<DelegateObject> QrvLuaDelegateGenerator::CreateDelegate(const Type* delegateType, const Ref<BaseDynamic>& dyn) {
    const Method* invoke =
        dyn && delegateType && delegateType->IsDelegate() ? delegateType->FindMethod("Invoke") : nullptr;
    if (!invoke || invoke->Parameters().size() > maxParameters)
        return nullptr;
    return New<DelegateObject>(delegateType, New<DynamicCallee>(dyn, invoke->ReturnType()));
}

}
