#pragma once

#include "script/dynamic/callables/callable_core.h"
#include "script/dynamic/model/shared_cache.h"

namespace qx {

/// One method or constructor. It takes any arguments: missing ones and those that do not convert become null or
/// zero, and surplus ones are ignored.
class UniqueCallableCore : public ICallableCore {
public:
    static constexpr int unfit = -1;

    explicit UniqueCallableCore(const Method* method);

    /// A parameter passed by reference counts as the type referred to.
    const Types& ParamTypes() const { return _MethodParamTypes; }
    /// How badly arguments of these types fit: 0 when none needs converting, and later positions weigh more.
    int CanCall(const Types& types) const;

    CallResults Call(Value& target, Arguments args) override;
    /// It selects only by the exact parameter types.
    Ref<BaseDynamic> CreateOverloadSelector(const Value& target) override;

    /// Whether a call's one result is the return value, and each argument goes to a parameter of its own.
    bool HasPlainParameters() const { return _OutParamIndices.empty() && _LastIsParams < 0; }
    /// What Call gives as its one result, for `count` arguments that `argument(position)` gives, none of them
    /// wrapped: a caller that has its arguments elsewhere need not gather them first. None where the call failed, which
    /// is logged as Call logs it. Only for plain parameters.
    template <class Source>
    std::optional<Value> CallPlain(Value& target, int count, const Source& argument) const {
        try {
            ValueList prepared;
            for (int i = 0; i < _MethodParamTypes.Count(); ++i)
                prepared.emplace_back(Prepared(i < count ? argument(i) : Value(), i));
            return method->Invoke(target, prepared);
        } catch (const std::exception& error) {
            LogFailure(error);
            return std::nullopt;
        }
    }

    /// Whether the parameter at that position, from 0, is of the floating kind `Double`, whose value a number already
    /// is.
    bool TakesNumberAsIs(int position) const { return position < 32 && (numberParameters >> position & 1U); }
    /// CallPlain for `count` arguments that are all numbers, which `number(position)` gives. A number for a parameter
    /// that takes it as it is becomes its value in its place, with no value made for it first; any other goes through
    /// the conversion, and a missing one takes the default, as there.
    template <class Number>
    std::optional<Value> CallWithNumbers(Value& target, int count, const Number& number) const {
        try {
            ValueList prepared;
            for (int i = 0; i < _MethodParamTypes.Count(); ++i) {
                if (i < count && TakesNumberAsIs(i))
                    prepared.emplace_back(number(i));
                else
                    prepared.emplace_back(Converted(i < count ? Value(number(i)) : Value(), _MethodParamTypes[i]));
            }
            return method->Invoke(target, prepared);
        } catch (const std::exception& error) {
            LogFailure(error);
            return std::nullopt;
        }
    }

protected:
    const Method* const method;
    Types _MethodParamTypes;
    /// The position of the parameter that takes all remaining arguments, or -1.
    int _LastIsParams = -1;

private:
    bool TakesArrayAsIs(int argumentCount, const Type* lastType) const;
    /// The argument converted for the parameter at that position, or the default of a value type.
    Value Prepared(const Value& argument, int position) const {
        const Type* type = _MethodParamTypes[position];
        // Nearly every argument of a script is a number for a parameter of that very kind, which is already what the
        // conversion would give.
        if (argument.Kind() == ValueKind::Double && type->IsPrimitive() && type->PrimitiveKind() == ValueKind::Double)
            return argument.AsNumber();
        return Converted(argument, type);
    }
    /// The same for any other argument or type.
    static Value Converted(const Value& argument, const Type* type);
    void LogFailure(const std::exception& error) const;
    void PrepareArguments(Arguments args, ValueList& prepared) const;
    Value PackRest(Arguments args) const;

    std::vector<int> _OutParamIndices;
    /// A bit for each of the first 32 parameters that TakesNumberAsIs.
    uint32_t numberParameters = 0;
};

/// Several overloads, of which a call takes the one with the best score.
class GroupCallableCore final : public ICallableCore {
public:
    /// The first perfect fit in this order wins; among other equal scores, the last.
    explicit GroupCallableCore(std::vector<Ref<UniqueCallableCore>> overloads) : _SeqCache(std::move(overloads)) {}

    /// Null when none fits. The choice is remembered.
    UniqueCallableCore* FindAppropriate(const Types& types);

    CallResults Call(Value& target, Arguments args) override;
    Ref<BaseDynamic> CreateOverloadSelector(const Value& target) override;

private:
    UniqueCallableCore* Choose(const Types& types) const;

    const std::vector<Ref<UniqueCallableCore>> _SeqCache;
    SharedCache<Types, UniqueCallableCore*> _TypedCache;
};

/// Overloads that differ in which positions hold value types. A call sees only those with its own pattern.
class PackedCallableCore final : public ICallableCore {
public:
    using Groups = std::vector<std::pair<uint32_t, Ref<ICallableCore>>>;

    /// The simplest core that serves these methods, none of them open; empty when there are none.
    static Ref<ICallableCore> Create(std::span<const Method* const> methods);
    /// One bit for each position that holds a value type.
    static uint32_t GetParamsCode(const Types& types);

    explicit PackedCallableCore(Groups groups) : _CallableGroups(std::move(groups)) {}

    /// The overloads with the pattern of these types, or null.
    ICallableCore* GroupFor(const Types& types) const;

    CallResults Call(Value& target, Arguments args) override;
    Ref<BaseDynamic> CreateOverloadSelector(const Value& target) override;

private:
    const Groups _CallableGroups;
};

}
