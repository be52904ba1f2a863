#pragma once

#include "platform/runtime/value.h"

namespace qx {

/// The generic definitions of the collections.
enum class CollectionKind { Array, List, Dictionary, Queue };

/// The type of a collection; null when an argument is not reflected.
const Type* CollectionType(CollectionKind kind, const Type* first, const Type* second = nullptr);

/// Tells the registry which C++ class serves a collection type, so that one made by a script can be handed to the
/// host. Types that no C++ code names get a store of Values.
struct CollectionFactory {
    CollectionFactory(TypeGetter type, Ref<Object> (*create)());
    static Ref<Object> Create(const Type* type);

    TypeGetter type;
    Ref<Object> (*create)();
    const CollectionFactory* next;
};

/// The value as an element of that type: null becomes a value type's default, numbers are cast, and any other
/// mismatch raises.
Value AsElement(const Value& value, const Type* elementType);

/// What the handles of shared collections have in common. Copies name the same collection. A handle starts as a new,
/// empty collection; one made from nullptr is none, tests false, and raises when used.
template <class Derived, class Store>
class Handle {
public:
    using IsHandle = void;

    explicit operator bool() const { return store.AsObject(); }
    /// Identity, not content.
    bool operator==(const Handle& other) const { return store == other.store; }
    bool operator==(std::nullptr_t) const { return !store.AsObject(); }
    Object* AsObject() const { return store.AsObject(); }

    static const Type* Describe() {
        static constinit std::atomic<const Type*> known = nullptr;
        static_cast<void>(&factory);
        const Type* type = known.load(std::memory_order_acquire);
        if (!type)
            known.store(type = Derived::MakeType(), std::memory_order_release);
        return type;
    }

    static Derived Unbox(const Value& value) {
        Derived result = nullptr;
        Object* object = ObjectOfType(value, Describe());
        result.store = dynamic_cast<Store*>(object);
        // Two C++ types can share a description, such as text and optional text.
        if (object && !result.store)
            (result = Derived()).store->CopyFrom(*object);
        return result;
    }

protected:
    // Protected rather than private: Sequence stands between a list or an array and its handle.
    Handle() : store(New<Store>(&Describe)) {} // NOLINT(bugprone-crtp-constructor-accessibility)
    Handle(std::nullptr_t) {}                  // NOLINT(bugprone-crtp-constructor-accessibility)

    Ref<Store> store;

private:
    static inline const CollectionFactory factory{&Describe, [] { return Ref<Object>(Derived().AsObject()); }};
};

/// The base of the stores behind the handles.
class CollectionStore : public Object {
protected:
    explicit CollectionStore(TypeGetter describe) : describe(describe) {}
    explicit CollectionStore(const Type* type) : madeType(type) {}

    const Type* FindOwnType() const override;

    /// The value as the collection's type argument of that position, in the form that the store keeps.
    template <class T>
    T Unboxed(const Value& value, size_t argument) const {
        if constexpr (std::is_same_v<T, Value>)
            return madeType ? AsElement(value, ArgumentType(argument)) : value;
        else
            return value.As<T>();
    }

    const Type* ArgumentType(size_t position) const;

private:
    TypeGetter describe = nullptr;
    const Type* madeType = nullptr;
};

}
