#pragma once

#include <atomic>

namespace qx {

class Method;
class PatchSlot;

/// The constructor slot of a patchable class that declares no constructor. No PATCHABLE line stands in a body that
/// the compiler writes, so New() consults these slots itself once the object is whole, the bases' first.
class ImplicitConstructorPatches {
public:
    /// Taken by the registry for every constructor with a slot and no parameters: only such a one can be implicit.
    static void Note(const Method& constructor);

    /// Whether New() has to look: PatchSite::RunWaitingPatches runs these with the constructors' own.
    static bool AnySet() { return setCount.load(std::memory_order_relaxed) > 0; }

private:
    friend class PatchSlot;

    /// The noted slots that are set; kept by PatchSlot under its lock.
    static inline std::atomic<int> setCount = 0;
};

}
