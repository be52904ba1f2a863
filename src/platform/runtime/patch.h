#pragma once

#include "platform/runtime/delegate.h"

namespace qx {

/// A patch's result, on its way to becoming the method's return type.
struct PatchResult {
    Value value;

    template <class T>
        requires(!std::is_same_v<T, Value>)
    operator T() && {
        return value.As<T>();
    }
    operator Value() && { return std::move(value); }
    // An optional would otherwise try to construct its content from this.
    operator std::optional<std::string>() && { return value.As<std::optional<std::string>>(); }
    operator std::optional<int>() && { return value.As<std::optional<int>>(); }
    operator std::optional<float>() && { return value.As<std::optional<float>>(); }
};

/// One PATCHABLE line. It finds its method's slot in the registry when it is first reached.
class PatchSite {
public:
    constexpr explicit PatchSite(const char* signature) : signature(signature) {}

    template <class... Args>
    bool IsPatched(const Args&...) {
        if (!slot.load(std::memory_order_acquire)->IsSet()) [[likely]]
            return false;
        return Resolve(std::array<TypeGetter, sizeof...(Args)>{&TypeOf<Args>...});
    }

    /// `receiver` is null for a static method.
    template <class... Args>
    [[gnu::noinline]] PatchResult Run(const Value& receiver, Args&... args) const {
        std::array<Value, sizeof...(Args) + 1> boxed{receiver, Value::From<std::remove_const_t<Args>>(args)...};
        PatchResult result{RunBoxed(boxed)};
        [[maybe_unused]] size_t position = 0;
        (ReadBack(args, boxed, position++), ...);
        return result;
    }

    /// Has New() run the patch once the object is whole.
    void RunAfterConstruction(Object& object, std::vector<Value> args) const;
    static void RunWaitingPatches(Object& object);
    /// Runs the body of a constructor that calls patchable members. Their patches may keep the object, so an error
    /// must not free it: New() raises the error once the object is whole, and runs no constructor patch.
    static void Construct(Object& object, const std::function<void()>& body);

    static constexpr bool ReturnsVoid(std::string_view signature) {
        for (const std::string_view prefix : {"virtual ", "static "})
            if (signature.starts_with(prefix))
                signature.remove_prefix(prefix.size());
        return signature.starts_with("void ");
    }

    template <class... Args>
    static std::vector<Value> BoxAll(const Args&... args) {
        return {Value::From(args)...};
    }

private:
    bool Resolve(std::span<const TypeGetter> parameterTypes);
    Value RunBoxed(std::span<Value> receiverAndArgs) const;

    template <class T>
    void ReadBack(T& argument, std::span<const Value> boxed, size_t position) const {
        if constexpr (!std::is_const_v<T>)
            if (method.load()->Parameters()[position].IsByReference())
                argument = boxed[position + 1].As<T>();
    }

    /// Looks set, so that the first pass takes the slow way.
    static constinit inline PatchSlot unresolved{true};

    const char* signature;
    std::atomic<const PatchSlot*> slot = &unresolved;
    std::atomic<const Method*> method = nullptr;
};

}

#define QX_PATCHABLE(receiver, ...)                                                                                    \
    static constinit ::qx::PatchSite patchSite(__PRETTY_FUNCTION__);                                                   \
    if (patchSite.IsPatched(__VA_ARGS__)) [[unlikely]]                                                                 \
    return static_cast<                                                                                                \
        std::conditional_t<::qx::PatchSite::ReturnsVoid(__PRETTY_FUNCTION__), void, ::qx::PatchResult>>(               \
        patchSite.Run(receiver __VA_OPT__(, ) __VA_ARGS__))

/// The first line of every method and property accessor of a PATCHED class, with all its parameters in order. When a
/// script has filled the method's slot, it returns the script's result. The method must return by value and cannot
/// be a coroutine: one that gives a Routine returns a call of a HIDDEN coroutine after this line.
#define PATCHABLE(...) QX_PATCHABLE(this, __VA_ARGS__)
#define PATCHABLE_STATIC(...) QX_PATCHABLE(nullptr, __VA_ARGS__)

/// The first line of a constructor. The patch runs after the constructor, not in place of it.
#define PATCHABLE_CONSTRUCTOR(...)                                                                                     \
    static constinit ::qx::PatchSite patchSite(__PRETTY_FUNCTION__);                                                   \
    if (patchSite.IsPatched(__VA_ARGS__)) [[unlikely]]                                                                 \
    patchSite.RunAfterConstruction(*this, ::qx::PatchSite::BoxAll(__VA_ARGS__))
