#pragma once

#include "platform/runtime/threads/kept.h"

namespace qx {

/// The one component of a kind that a scene registers while it lives: set when it wakes, cleared when it is
/// destroyed. Main thread only.
template <class T>
class SceneRegistration {
public:
    static Ref<T> Get() { return Slot().Lock(); }
    static void Set(T* component) { Slot() = Weak<T>(component); }
    /// Only the registered component clears the registration, so that a second one destroyed later leaves it.
    static void Clear(T* component) {
        if (Slot().Lock().AsObject() == component)
            Slot() = nullptr;
    }

private:
    static Weak<T>& Slot() { return Kept<Weak<T>>(); }
};

/// The one object of a kind for the whole process, made on first use and dropped on request. Main thread only.
template <class T>
class ProcessSingleton {
public:
    static Ref<T> Get() {
        Ref<T>& instance = Slot();
        if (!instance)
            instance = New<T>();
        return instance;
    }
    static bool Exists() { return static_cast<bool>(Slot()); }
    static void Drop() { Slot() = nullptr; }

private:
    static Ref<T>& Slot() { return Kept<Ref<T>>(); }
};

}
