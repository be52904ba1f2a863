#include "script/dynamic/callables/generic_helper.h"

#include "foundation/logging/log.h"
#include "script/dynamic/model/dynamic_helper.h"

namespace qx::GenericHelper {

namespace {

bool MergeDeterminedType(const Type*& known, const Type* found) {
    if (!known || found->IsAssignableFrom(known))
        known = found;
    return known->IsAssignableFrom(found);
}

int CompareParameter(const Type* x, const Type* y) {
    const bool isOpen = x->ContainsGenericParameters();
    if (isOpen != y->ContainsGenericParameters())
        return isOpen ? 1 : -1;
    const bool xConverts = !isOpen && DynamicHelper::CanConvertRaw(x, y);
    const bool yConverts = !isOpen && DynamicHelper::CanConvertRaw(y, x);
    if (xConverts != yConverts)
        return xConverts ? -1 : 1;
    if (!xConverts)
        return x->GetHashCode() - y->GetHashCode();
    return DynamicHelper::GetPrimitiveTypeWeight(y) - DynamicHelper::GetPrimitiveTypeWeight(x);
}

/// None unless all arguments are types, and these bind.
CallResults Select(const Subject& subject, IGenericCore& open, const Value& target, Arguments args) {
    const Types types = Types::NamedBy(args);
    const Ref<ICallableCore> closed = types.Contains(nullptr) ? nullptr : open.BindTypes(types);
    return closed ? OneResult(subject.present(closed, target)) : std::nullopt;
}

CallResults InferAndCall(const Subject& subject, IGenericCore& open, Value& target, Arguments args) {
    if (!args.empty())
        if (const Ref<ICallableCore> closed = open.DetermineTypes(Types::OfValues(args)))
            return closed->Call(target, args);
    Log::Info("{}", args.empty() ? subject.withoutArguments : subject.undetermined);
    return std::nullopt;
}

class GenericSelector final : public Selector<IGenericCore> {
public:
    GenericSelector(const Subject& subject, Ref<IGenericCore> open, Value target, Ref<ICallableCore> plain)
        : Selector(std::move(open), std::move(target)), subject(subject), plain(std::move(plain)) {}

    CallResults Call(Arguments args) override {
        if (CallResults selected = Select(subject, *_Core, Target, args))
            return selected;
        const Ref<BaseDynamic> plainSelector = plain ? plain->CreateOverloadSelector(Target) : nullptr;
        return plainSelector ? plainSelector->Call(args) : std::nullopt;
    }

private:
    const Subject subject;
    const Ref<ICallableCore> plain;
};

}

bool DetermineGenericTypeArg(const Type* declared, const Type* actual, Determined& determined) {
    if (declared->IsGenericParameter())
        return MergeDeterminedType(determined[declared], actual);
    if (declared->IsArray())
        return actual->IsArray() &&
               DetermineGenericTypeArg(declared->GetElementType(), actual->GetElementType(), determined);
    if (!declared->ContainsGenericParameters())
        return true;
    return std::ranges::equal(declared->GenericArguments(), actual->GenericArguments(),
                              [&](const Type* a, const Type* b) { return DetermineGenericTypeArg(a, b, determined); });
}

int CompareGenericParamTypes(const Types& a, const Types& b) {
    return Types::CompareBy(a, b, CompareParameter);
}

CallResults CallOpen(const Subject& subject, IGenericCore& open, Value& target, Arguments args) {
    if (CallResults selected = Select(subject, open, target, args))
        return selected;
    return InferAndCall(subject, open, target, args);
}

CallResults CallPlainOrOpen(const Subject& subject, ICallableCore& plain, IGenericCore& open, Value& target,
                            Arguments args) {
    if (CallResults selected = Select(subject, open, target, args))
        return selected;
    if (CallResults results = plain.Call(target, args))
        return results;
    return InferAndCall(subject, open, target, args);
}

Ref<BaseDynamic> CreateSelector(const Subject& subject, Ref<IGenericCore> open, const Value& target,
                                Ref<ICallableCore> plain) {
    return New<GenericSelector>(subject, std::move(open), target, std::move(plain));
}

}
