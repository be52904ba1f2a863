/*
 * Rates and makes calls to a single method with arguments that come from a script. The constructor
 * records what the later steps need to know of each parameter. CanCall then rates argument types
 * without calling anything, while Call converts the arguments, invokes the method and gathers the
 * results. Both ask TakesArrayAsIs whether an array goes to a variadic parameter whole, so that
 * the rating matches what the call will do.
 */
#include "foundation/logging/log.h"
#include "script/dynamic/callables/clr_callable.h"
#include "script/dynamic/callables/overloads.h"
#include "script/dynamic/model/dynamic_helper.h"

namespace qx {

namespace {

/// A script function also serves for any delegate.
bool CanConvertParam(const Type* from, const Type* to) {
    return DynamicHelper::CanConvertRaw(from, to) ||
           (from && to->IsDelegate() && from->IsSubclassOf(TypeOf<BaseDynamic>()));
}

// The weight of a position. The remainder keeps the shift within 32 bits, so position 33 weighs 2,
// as position 1 does.
uint32_t BitOf(int position) {
    return 1U << position % 32;
}

class UniqueCallableOverloadSelector final : public Selector<UniqueCallableCore> {
public:
    using Selector::Selector;

    // The arguments name types here and are not passed to the method.
    CallResults Call(Arguments args) override {
        return Types::NamedBy(args) == _Core->ParamTypes() ? CallableHelper::Selected(_Core, Target) : std::nullopt;
    }
};

}

UniqueCallableCore::UniqueCallableCore(const Method* method) : method(method) {
    for (const Parameter& parameter : method->Parameters()) {
        // Until Add runs, the count is the position of the parameter at hand, so everything
        // recorded by position must come before it.
        if (parameter.IsByReference())
            _OutParamIndices.push_back(_MethodParamTypes.Count());
        if (parameter.IsVariadic())
            _LastIsParams = _MethodParamTypes.Count();
        const Type* type = parameter.type;
        if (_MethodParamTypes.Count() < 32 && type->IsPrimitive() && type->PrimitiveKind() == ValueKind::Double)
            numberParameters |= 1U << _MethodParamTypes.Count();
        _MethodParamTypes.Add(type);
    }
}

bool UniqueCallableCore::TakesArrayAsIs(int argumentCount, const Type* lastType) const {
    return argumentCount == _MethodParamTypes.Count() && _MethodParamTypes[_LastIsParams]->IsAssignableFrom(lastType);
}

int UniqueCallableCore::CanCall(const Types& types) const {
    const int fixedCount = _LastIsParams < 0 ? _MethodParamTypes.Count() : _LastIsParams;
    uint32_t score = 0;
    for (int i = 0; i < fixedCount; ++i) {
        if (!CanConvertParam(types[i], _MethodParamTypes[i]))
            return unfit;
        // A conversion at position 2 costs 4, more than conversions at positions 0 and 1 together,
        // which cost 3.
        if (!_MethodParamTypes[i]->IsAssignableFrom(types[i]))
            score += BitOf(i);
    }
    // Four arguments for two parameters cost 4 + 8 = 12 even if the first two fit exactly.
    if (_LastIsParams < 0) {
        for (int surplus = fixedCount; surplus < types.Count(); ++surplus)
            score += BitOf(surplus);
    } else if (!TakesArrayAsIs(types.Count(), types[_LastIsParams])) {
        for (int i = fixedCount; i < types.Count(); ++i)
            if (!CanConvertParam(types[i], _MethodParamTypes[_LastIsParams]->GetElementType()))
                return unfit;
        // Packing costs the same for any number of packed arguments, and also for none.
        score += BitOf(_LastIsParams);
    }
    // Without the limit, a score with all 32 bits set would become -1, which means unfit.
    return static_cast<int>(std::min<uint32_t>(score, std::numeric_limits<int>::max()));
}

Value UniqueCallableCore::PackRest(Arguments args) const {
    if (!args.empty() && TakesArrayAsIs(static_cast<int>(args.size()), args.back().GetType()))
        return args.back();
    const Type* arrayType = _MethodParamTypes[_LastIsParams];
    // With the array at position 2, five arguments leave three to pack. A single argument leaves
    // none, and the minimum then keeps the start within the arguments.
    const Arguments rest = args.subspan(std::min<size_t>(_LastIsParams, args.size()));
    const Ref<SequenceBase> array = NewSequence(arrayType, static_cast<int>(rest.size()));
    for (int i = 0; i < std::ssize(rest); ++i)
        array->set_Item(i, DynamicHelper::ConvertTypeRaw(rest[i], arrayType->GetElementType()));
    return array;
}

Value UniqueCallableCore::Converted(const Value& argument, const Type* type) {
    Value converted = DynamicHelper::ConvertTypeRaw(argument, type);
    if (converted.IsNull() && type->IsValueType())
        converted = type->DefaultValue();
    return converted;
}

void UniqueCallableCore::PrepareArguments(Arguments args, ValueList& prepared) const {
    // Going by parameters gives one entry for each, at its own position, which Call needs to find
    // the by-reference values.
    for (int i = 0; i < _MethodParamTypes.Count(); ++i) {
        if (i == _LastIsParams)
            prepared.emplace_back(PackRest(args));
        else
            prepared.emplace_back(Prepared(i < std::ssize(args) ? args[i] : Value(), i));
    }
}

void UniqueCallableCore::LogFailure(const std::exception& error) const {
    Log::Exception("Unable To Call: {}@{} \n{}", method->Name(), method->DeclaringType()->Name(), FullText(error));
}

CallResults UniqueCallableCore::Call(Value& target, Arguments args) {
    // An engaged but empty list, since an empty optional stands for a failed call.
    CallResults results(std::in_place);
    try {
        ValueList prepared;
        PrepareArguments(args, prepared);
        results->emplace_back(method->Invoke(target, prepared));
        // Parameters (a, ref b, ref c) give the return value, b, c.
        for (const int index : _OutParamIndices)
            results->emplace_back(std::move(prepared[index]));
    } catch (const std::exception& error) {
        LogFailure(error);
        results.reset();
    }
    return results;
}

Ref<BaseDynamic> UniqueCallableCore::CreateOverloadSelector(const Value& target) {
    return New<UniqueCallableOverloadSelector>(this, target);
}

}
