#pragma once

#include "platform/runtime/runtime.h"

#include <coroutine>

namespace qx::Engine {

/// Work that is spread over frames: the return type of a coroutine whose `co_yield` gives what it waits for (see
/// waits.h). Nothing runs until it is started on a Behaviour, or stepped by hand or by a script with MoveNext.
/// Scripts see it as an IEnumerator. A method of an Object keeps that object alive until the routine has ended.
class Routine : public Ref<IEnumerator> {
public:
    using IsHandle = void;
    class promise_type;

    Routine() = default;
    Routine(std::nullptr_t) {}
    template <class T>
    Routine(const Ref<T>& steps) : Ref<IEnumerator>(steps) {}

    static Routine Unbox(const Value& value) { return value.As<Ref<IEnumerator>>(); }
    static const Type* Describe() { return TypeOf<IEnumerator>(); }
};

class Routine::promise_type {
public:
    promise_type() = default;
    template <class Self, class... Rest>
        requires std::is_base_of_v<Object, Self>
    explicit promise_type(Self& self, Rest&...) : receiver(const_cast<std::remove_const_t<Self>*>(&self)) {}

    Routine get_return_object();
    std::suspend_always initial_suspend() const noexcept { return {}; }
    std::suspend_always final_suspend() const noexcept { return {}; }
    std::suspend_always yield_value(Value wait) {
        yielded = std::move(wait);
        return {};
    }
    void return_void() const {}
    void unhandled_exception() { error = std::current_exception(); }

    Value yielded;
    std::exception_ptr error;

private:
    Ref<Object> receiver;
};

template <class T>
constexpr bool isKeptByRoutine = !std::is_same_v<T, std::string_view>;
template <class T>
constexpr bool isKeptByRoutine<T&> = std::is_base_of_v<Object, T>;

}

template <class... Args>
struct std::coroutine_traits<qx::Engine::Routine, Args...> {
    static_assert((qx::Engine::isKeptByRoutine<Args> && ...) && (std::is_reference_v<Args> + ... + 0) <= 1,
                  "A routine outlives its call: take parameters by value, and write it as a function or as a method "
                  "of an Object, not as a lambda");
    using promise_type = qx::Engine::Routine::promise_type;
};
