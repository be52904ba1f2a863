#pragma once

#include "platform/runtime/runtime.h"
#include "script/dynamic/model/inline_list.h"

namespace qx {

class IExpando;

using Arguments = std::span<const Value>;
using ValueList = InlineList<Value, 6>;
/// The results of a call in order; none when the call could not be made.
using CallResults = std::optional<ValueList>;

/// A value as the match world's scripts see it: a bound host value, and what a script can do to it.
/// It belongs to one script state, and is used only on that state's thread.
class REFLECT BaseDynamic : public Object {
public:
    HIDDEN BaseDynamic() = default;

    /// Stands for the absence of a core. It equals null, and all threads share it.
    HIDDEN static const Ref<BaseDynamic>& Empty();
    /// The value's object if that is a dynamic one, else null. Cheaper than a cast.
    HIDDEN static BaseDynamic* Of(const Value& value) {
        return value.AsObject() ? OfObject(*value.AsObject()) : nullptr;
    }

    /// The host value that this stands for: null, some value, or this object itself.
    HIDDEN virtual Value Binding() const;
    HIDDEN virtual void Binding(Value value);
    /// What the constructor or the last write left here, whatever an override of Binding() says.
    HIDDEN bool HasStoredBinding() const { return bindsItself || !_Binding.IsNull(); }

    /// These three raise NotImplementedException unless overridden. A write gives whether the value was taken.
    HIDDEN virtual Value GetFieldImp(const Value& key);
    HIDDEN virtual bool SetFieldImp(const Value& key, const Value& value);
    HIDDEN virtual CallResults Call(Arguments args);

    /// Operators go by their script text. Unary "+" and "==" work on everything; one that is not served gives null.
    HIDDEN virtual Value UnaryOp(std::string_view op);
    HIDDEN virtual Value BinaryOp(std::string_view op, const Value& other);

    /// This object, or else its bound value, as that type; null when neither converts. Any delegate type converts,
    /// to a delegate that calls this object.
    HIDDEN Value Convert(const Type* type);
    HIDDEN virtual Value ConvertBinding(const Type* type);

    /// Tells the object that its holder lets it go.
    HIDDEN virtual void ReturnToPool() {}

    /// A class that implements IExpando overrides this to return itself.
    HIDDEN virtual const IExpando* AsExpando() const { return nullptr; }
    /// What DynamicHelper::UnwrapDynamic gives for this object, unless it is an expando.
    HIDDEN virtual Value Unwrapped() const { return Binding(); }

    /// Compares the unwrapped values.
    HIDDEN bool Equals(const Value& other) const override;
    HIDDEN int GetHashCode() const override;
    HIDDEN std::string ToString() const override;

    /// Whether either equals the other. Both may be null: `EitherEquals(a, nullptr)` asks whether `a` stands for
    /// nothing.
    HIDDEN static bool EitherEquals(const BaseDynamic* a, const BaseDynamic* b);

protected:
    /// The bound value in place, so that a structure can be changed. Null while the object binds itself.
    HIDDEN Value& StoredBinding() { return _Binding; }
    HIDDEN void BindItself() { bindsItself = true; }

private:
    HIDDEN static BaseDynamic* OfObject(Object& object);

    HIDDEN Value _Binding;
    // A flag in place of a reference, which would keep the object alive for ever.
    HIDDEN bool bindsItself = false;
};

/// The base of the values that live in a script state. Unwrapping leaves them as they are.
class ScriptDynamic : public BaseDynamic {
public:
    /// The value's reference in its state. Unless overridden, it is kept as the bound value.
    virtual int Refid() const;
    virtual void Refid(int id);

    Value Unwrapped() const override { return this; }
    bool Equals(const Value& other) const override;
    int GetHashCode() const override { return Refid(); }
    std::string ToString() const override;
};

/// The base of the values that have no host value behind them: callables, selectors and events.
class NoBindingDynamic : public BaseDynamic {
protected:
    NoBindingDynamic() { BindItself(); }
};

/// The results of a call that gives one value.
inline CallResults OneResult(Value value) {
    CallResults results(std::in_place);
    results->emplace_back(std::move(value));
    return results;
}

/// Null when there is no result.
inline Value FirstResult(const CallResults& results) {
    return results && !results->empty() ? (*results)[0] : Value();
}

}
