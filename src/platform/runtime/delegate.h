#pragma once

#include "platform/runtime/reflection/members.h"

#include <array>
#include <tuple>

namespace qx {

/// One entry of a delegate: something that can be called with boxed arguments.
class Callee : public Object {
public:
    /// Gets one value for each parameter of the delegate type, and returns a value of its return type.
    virtual Value Call(const Type* delegateType, std::span<Value> args) = 0;
    /// The object that the call goes to, if any.
    virtual Value Target() const { return nullptr; }
    /// Decides which entry a removal takes out.
    virtual bool IsSameAs(const Callee& other) const { return this == &other; }
};

/// The object behind a Delegate: a fixed list of callees, and a delegate type. Combining makes a new one.
class REFLECT NAMED("System.Delegate") DelegateObject final : public Object {
public:
    HIDDEN DelegateObject(const Type* type, Ref<Callee> callee);
    HIDDEN DelegateObject(TypeGetter describe, Ref<Callee> callee);
    HIDDEN DelegateObject(const DelegateObject& model, std::vector<Ref<Callee>> callees);

    /// Either may be empty. Delegates of different types raise.
    static Ref<DelegateObject> Combine(const Ref<DelegateObject>& first, const Ref<DelegateObject>& second);
    /// Takes out the last run of callees that equals `removed`; empty when nothing is left.
    static Ref<DelegateObject> Remove(const Ref<DelegateObject>& source, const Ref<DelegateObject>& removed);

    /// Calls every entry in order and gives the last result. An error skips the remaining entries.
    HIDDEN Value Call(std::span<Value> args) const;
    HIDDEN std::span<const Ref<Callee>> Callees() const { return callees; }
    /// The target of the last entry.
    PROPERTY Value Target() const { return callees.back()->Target(); }
    /// The "Invoke" method of the delegate's type, which gives its signature.
    PROPERTY Ref<qx::Method> Method() const;

    bool Equals(const Value& other) const override;
    int GetHashCode() const override;

private:
    const Type* FindOwnType() const override;

    TypeGetter describe = nullptr;
    const Type* madeType = nullptr;
    std::vector<Ref<Callee>> callees;
};

const Type* DelegateTypeOf(const Type* returnType, std::span<const Parameter> parameters);

template <class T>
constexpr bool isWrittenBack = std::is_lvalue_reference_v<T> && !std::is_const_v<std::remove_reference_t<T>>;

template <class Signature>
class Delegate;

/// A multicast callback that scripts can supply, hold and call. It starts empty, and calling an empty one raises.
/// Its parameter types must be reflected; a callback that stays inside the host is a std::function.
template <class R, class... Args>
class Delegate<R(Args...)> {
public:
    using IsHandle = void;

    Delegate() = default;
    Delegate(std::nullptr_t) {}

    /// A lambda, which equals only the copies of this delegate, or a plain function, which equals itself.
    template <class F>
        requires(!requires { typename F::IsHandle; } && std::is_invocable_r_v<R, F&, Args...>)
    Delegate(F function) : object(Wrap(std::move(function))) {}

    /// A method of an object, which the delegate keeps alive. Equal to any other made from the same two.
    template <class T, class M>
        requires std::is_member_function_pointer_v<M>
    Delegate(T* target, M method) : object(Wrap(Bound<T, M>{target, method})) {}
    template <class T, class M>
        requires std::is_member_function_pointer_v<M>
    Delegate(const Ref<T>& target, M method) : Delegate(&*target, method) {}

    R operator()(Args... args) const {
        std::array<Value, sizeof...(Args)> boxed{Value::From<std::remove_cvref_t<Args>>(args)...};
        // A callee may replace or release this delegate.
        const Ref<DelegateObject> held = object;
        [[maybe_unused]] const Value result = held->Call(boxed);
        [[maybe_unused]] size_t position = 0;
        (ReadBack<Args>(args, boxed[position++]), ...);
        if constexpr (!std::is_void_v<R>)
            return result.As<R>();
    }

    /// Calls the delegate unless it is empty.
    void Raise(Args... args) const {
        if (object)
            (*this)(std::forward<Args>(args)...);
    }

    Delegate& operator+=(const Delegate& other) {
        object = DelegateObject::Combine(object, other.object);
        return *this;
    }
    Delegate& operator-=(const Delegate& other) {
        object = DelegateObject::Remove(object, other.object);
        return *this;
    }

    explicit operator bool() const { return object.AsObject(); }
    bool operator==(const Delegate& other) const { return Value(object) == Value(other.object); }
    Object* AsObject() const { return object.AsObject(); }

    static Delegate Unbox(const Value& value) {
        Delegate result;
        result.object = Ref<DelegateObject>::Unchecked(ObjectOfType(value, Describe()));
        return result;
    }

    static const Type* Describe() {
        static const Type* const type = DelegateTypeOf(
            ReturnType(), std::array<Parameter, sizeof...(Args)>{
                              Parameter{"arg", TypeOf<Args>(), isWrittenBack<Args> ? Parameter::ByReference : 0}...});
        return type;
    }

private:
    template <class T, class M>
    struct Bound {
        Ref<T> target;
        M method;
        // NOLINTNEXTLINE(performance-unnecessary-value-param): the delegate's signature says how arguments pass
        decltype(auto) operator()(Args... args) const { return ((*target).*method)(std::forward<Args>(args)...); }
        bool operator==(const Bound&) const = default;
    };

    template <class F>
    struct Function final : Callee {
        static constexpr bool isBound = requires(F bound) { bound.method; };

        explicit Function(F function) : function(std::move(function)) {}

        Value Call(const Type*, std::span<Value> args) override {
            return CallWith(args, std::index_sequence_for<Args...>());
        }
        Value Target() const override {
            if constexpr (isBound)
                return function.target;
            else
                return nullptr;
        }
        bool IsSameAs(const Callee& other) const override {
            if constexpr (isBound || std::is_pointer_v<F>)
                return typeid(other) == typeid(*this) && static_cast<const Function&>(other).function == function;
            else
                return this == &other;
        }

        template <size_t... I>
        Value CallWith([[maybe_unused]] std::span<Value> args, std::index_sequence<I...>) {
            std::tuple<std::remove_cvref_t<Args>...> unboxed{args[I].template As<std::remove_cvref_t<Args>>()...};
            Value result;
            if constexpr (std::is_void_v<R>)
                function(std::get<I>(unboxed)...);
            else
                result = Value::From<R>(function(std::get<I>(unboxed)...));
            ((isWrittenBack<Args> ? void(args[I] = Value::From(std::get<I>(unboxed))) : void()), ...);
            return result;
        }

        F function;
    };

    template <class F>
    static Ref<DelegateObject> Wrap(F function) {
        return New<DelegateObject>(&Describe, New<Function<F>>(std::move(function)));
    }

    template <class Declared, class T>
    static void ReadBack(T& argument, const Value& boxed) {
        if constexpr (isWrittenBack<Declared>)
            argument = boxed.As<T>();
    }

    static const Type* ReturnType() {
        if constexpr (std::is_void_v<R>)
            return nullptr;
        else
            return TypeOf<R>();
    }

    template <class>
    friend class Event;

    Ref<DelegateObject> object;
};

template <class... Args>
using Action = Delegate<void(Args...)>;

template <class Signature>
class Event;

/// A field that scripts can only add handlers to and remove them from. A pair of methods named "add_X" and
/// "remove_X" makes an event too.
///
/// Any thread may add, remove and raise at once. A change makes the new list of handlers from the one it saw, and
/// puts it in place with a compare-and-exchange that fails, and is made again, when another change came first.
template <class R, class... Args>
class Event<R(Args...)> {
public:
    using IsHandle = void;
    using Handler = Delegate<R(Args...)>;

    Event() = default;
    Event(std::nullptr_t) {}
    Event(const Event& other) { Adopt(other.Handlers()); }
    Event& operator=(const Event& other) {
        if (this != &other)
            Replace(other.Handlers());
        return *this;
    }
    ~Event() {
        if (DelegateObject* held = Held(word.load(std::memory_order_acquire)))
            held->Unretain();
    }

    Event& operator+=(const Handler& handler) {
        Change([&](const Handler& old) { return Of(DelegateObject::Combine(old.object, handler.object)); });
        return *this;
    }
    Event& operator-=(const Handler& handler) {
        Change([&](const Handler& old) { return Of(DelegateObject::Remove(old.object, handler.object)); });
        return *this;
    }

    /// Calls the handlers that were there when the call began; calling an event without any raises.
    R operator()(Args... args) const { return Handlers()(std::forward<Args>(args)...); }
    /// Calls the handlers unless there are none.
    void Raise(Args... args) const { Handlers().Raise(std::forward<Args>(args)...); }

    explicit operator bool() const { return Held(word.load(std::memory_order_acquire)); }

    /// The handlers as they stand, held for the caller.
    Handler Handlers() const {
        // The mark keeps the list from being replaced and released while the caller's count is taken.
        uintptr_t seen = word.load(std::memory_order_relaxed) & ~reading;
        while (!word.compare_exchange_weak(seen, seen | reading, std::memory_order_acquire, std::memory_order_relaxed))
            seen &= ~reading;
        Handler result;
        result.object = Ref<DelegateObject>::Unchecked(Held(seen));
        word.store(seen, std::memory_order_release);
        return result;
    }

private:
    static constexpr uintptr_t reading = 1;

    static Handler Of(Ref<DelegateObject> object) {
        Handler handler;
        handler.object = std::move(object);
        return handler;
    }
    // NOLINTNEXTLINE(performance-no-int-to-ptr): the word is the list's address with the reading mark in its low bit
    static DelegateObject* Held(uintptr_t value) { return reinterpret_cast<DelegateObject*>(value & ~reading); }
    static uintptr_t WordOf(const Handler& handler) {
        return reinterpret_cast<uintptr_t>(static_cast<DelegateObject*>(handler.object.AsObject()));
    }

    void Adopt(const Handler& handler) {
        if (handler.object.AsObject())
            handler.object.AsObject()->Retain();
        word.store(WordOf(handler), std::memory_order_release);
    }

    void Replace(const Handler& handler) {
        Change([&](const Handler&) { return handler; });
    }

    template <class F>
    void Change(const F& make) {
        for (;;) {
            // The old list stays held until the exchange is done, so its address cannot come back as a new list's.
            const Handler old = Handlers();
            const Handler made = make(old);
            // The field's count on the new list is taken before the list is in place: once it is, another change
            // may replace it and drop that count at any moment.
            Object* added = made.object.AsObject();
            if (added)
                added->Retain();
            uintptr_t expected = WordOf(old);
            if (!word.compare_exchange_weak(expected, WordOf(made), std::memory_order_acq_rel,
                                            std::memory_order_relaxed)) {
                if (added)
                    added->Unretain();
                continue;
            }
            // The field's count moves from the old list to the new; the old one goes when `old` does.
            if (Object* dropped = old.object.AsObject())
                dropped->Unretain();
            return;
        }
    }

    /// The list's address with one count held by this field, and the reading mark.
    mutable std::atomic<uintptr_t> word = 0;
};

}
