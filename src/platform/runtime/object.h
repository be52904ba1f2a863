#pragma once

#include "platform/runtime/errors.h"
#include "platform/runtime/markers.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>

namespace qx {

class Type;
class Value;
class WeakLink;

template <class T>
class Ref;

/// The base of everything that scripts can hold. Objects are made by New<T>() and live while a Ref names them.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    /// A class that is not reflected is described by its name, its bases and its interfaces alone.
    const Type* GetType() const {
        const Type* known = knownType.load(std::memory_order_acquire);
        return known ? known : LookUpType();
    }

    virtual std::string ToString() const;
    virtual bool Equals(const Value& other) const;
    virtual int GetHashCode() const;

    /// True once the engine has destroyed this scene object, component or asset.
    bool IsDestroyed() const { return destroyedFlag.load(std::memory_order_relaxed); }

    /// How many objects exist, types and methods aside.
    static int64_t LiveCount();

    // For Ref, Weak and Value, and for the sweep of unused assets.
    void Retain() const { referenceCount.fetch_add(1, std::memory_order_relaxed); }
    void Unretain() const {
        if (referenceCount.fetch_sub(1, std::memory_order_acq_rel) == 1)
            DeleteUnreferenced();
    }
    int ReferenceCount() const { return referenceCount.load(std::memory_order_relaxed); }
    /// True once the object's constructors have all run and New() has it whole; another thread that finds it through a
    /// list that the object joined in a base's constructor sees its members only then.
    bool IsConstructed() const { return isConstructed.load(std::memory_order_acquire); }
    /// Retains the object unless its last reference has already gone, for a list that names objects without holding
    /// them. The list's lock must keep the destructor from taking the object out meanwhile.
    bool TryRetain() const {
        int count = referenceCount.load(std::memory_order_relaxed);
        while (count > 0 && !referenceCount.compare_exchange_weak(count, count + 1, std::memory_order_relaxed)) {
        }
        return count > 0;
    }

protected:
    /// For descriptions of types and methods, which last as long as the process.
    struct Permanent {};
    explicit Object(Permanent);

    void MarkDestroyed() { destroyedFlag.store(true, std::memory_order_relaxed); }
    /// Overridden by the classes whose type is made at run time.
    virtual const Type* FindOwnType() const;

private:
    friend class WeakLink;
    friend class PatchSite;
    template <class T, class... Args>
    friend Ref<T> New(Args&&...);

    const Type* LookUpType() const;
    void DeleteUnreferenced() const;
    void FinishConstruction();

    // Starts at one, so that a constructor may hand out a reference to its object.
    mutable std::atomic<int> referenceCount = 1;
    std::atomic<bool> destroyedFlag = false;
    std::atomic<bool> isConstructed = false;
    bool awaitsConstructorPatch = false;
    mutable std::atomic<const Type*> knownType = nullptr;
    mutable std::atomic<WeakLink*> weakLink = nullptr;
};

/// A counted reference to an object of class or interface T, which may be only forward-declared.
/// Following an empty reference raises. A reference to a destroyed object tests false and equals nullptr, but can
/// still be followed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* pointer) : object(ObjectOf(pointer)) { Hold(); }
    Ref(const Ref& other) : object(other.object) { Hold(); }
    Ref(Ref&& other) noexcept : object(std::exchange(other.object, nullptr)) {}

    template <class U>
        requires(std::is_same_v<T, Object> || std::is_convertible_v<U*, T*>)
    Ref(const Ref<U>& other) : object(other.AsObject()) {
        Hold();
    }

    ~Ref() {
        if (object)
            object->Unretain();
    }

    Ref& operator=(Ref other) noexcept {
        std::swap(object, other.object);
        return *this;
    }

    /// For code that has checked the object's type by other means.
    static Ref Unchecked(Object* object) {
        Ref result;
        result.object = object;
        result.Hold();
        return result;
    }

    T* Get() const {
        if constexpr (std::is_base_of_v<Object, T>)
            return static_cast<T*>(object);
        else
            return dynamic_cast<T*>(object);
    }
    T* operator->() const {
        if (!object) [[unlikely]]
            ThrowNullReference();
        return Get();
    }
    T& operator*() const { return *operator->(); }

    /// The object, destroyed or not.
    Object* AsObject() const { return object; }

    explicit operator bool() const { return object && !object->IsDestroyed(); }
    bool operator==(std::nullptr_t) const { return !*this; }
    template <class U>
    bool operator==(const Ref<U>& other) const {
        return object == other.AsObject();
    }
    template <class U>
    bool operator==(const U* other) const {
        return object == ObjectOf(const_cast<U*>(other));
    }

private:
    template <class U, class... Args>
    friend Ref<U> New(Args&&...);

    template <class U>
    static Object* ObjectOf(U* pointer) {
        if constexpr (std::is_base_of_v<Object, U>)
            return pointer;
        else
            return dynamic_cast<Object*>(pointer);
    }

    void Hold() const {
        if (object)
            object->Retain();
    }

    Object* object = nullptr;
};

template <class T, class... Args>
Ref<T> New(Args&&... args) {
    Ref<T> result;
    result.object = new T(std::forward<Args>(args)...);
    result.object->FinishConstruction();
    return result;
}

/// The object as a T, or an empty reference when it is none.
template <class T, class U>
Ref<T> TryCast(const Ref<U>& reference) {
    return Ref<T>::Unchecked(dynamic_cast<T*>(reference.AsObject()) ? reference.AsObject() : nullptr);
}

[[noreturn]] void ThrowBadCast(const Object& object, const std::type_info& wanted);

/// The object as a T; raises when it is of another class. An empty reference stays empty.
template <class T, class U>
Ref<T> Cast(const Ref<U>& reference) {
    if (reference.AsObject() && !dynamic_cast<T*>(reference.AsObject()))
        ThrowBadCast(*reference.AsObject(), typeid(T));
    return Ref<T>::Unchecked(reference.AsObject());
}

/// What the weak references to one object share.
class WeakLink final : public Object {
public:
    static Ref<WeakLink> Of(const Object* target);
    Ref<Object> Lock() const;

private:
    friend class Object;

    mutable std::atomic_flag busy;
    Object* target = nullptr;
};

/// Names an object without keeping it alive. Any thread may lock it.
template <class T>
class Weak {
public:
    Weak() = default;
    Weak(std::nullptr_t) {}
    Weak(T* pointer) : Weak(Ref<T>(pointer)) {}
    template <class U>
        requires(std::is_same_v<T, U> || std::is_same_v<T, Object> || std::is_convertible_v<U*, T*>)
    Weak(const Ref<U>& reference) : link(WeakLink::Of(reference.AsObject())) {}

    /// The object, or an empty reference once it is gone.
    Ref<T> Lock() const { return link ? Ref<T>::Unchecked(link->Lock().AsObject()) : nullptr; }

private:
    Ref<WeakLink> link;
};

}

template <class T>
struct std::hash<qx::Ref<T>> {
    size_t operator()(const qx::Ref<T>& reference) const { return std::hash<void*>{}(reference.AsObject()); }
};
