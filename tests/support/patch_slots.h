#pragma once

#include "platform/runtime/runtime.h"
#include "support/counting_patch.h"

#include <span>

namespace qx::Testing {

/// What one call of a method with a counting patch in its slot gave, and how many times the patch ran.
struct PatchedCall {
    Value result;
    int patchRuns = 0;
};

/// Calls the method with a counting patch in its slot, which needs to have one. The slot is empty again afterwards,
/// also when the call throws.
PatchedCall CallWithCountingPatch(const Method& method, Value self, std::span<Value> args);

/// What ExpectEveryMethodHonoursItsPatchSlot does with a method of instances when it is given no object.
enum class WithoutObject {
    /// Calls it on none all the same, which throws: the class should have had an object.
    Call,
    /// Leaves it out, for classes whose objects the test cannot make.
    Skip,
};

/// Calls each method that the class declares itself, with zeros and nones for its parameters and a counting patch in
/// its slot, on `object`, and expects the patch to run once: a slot that its method does not consult would take a
/// script's patch and change nothing. The generated proxies of a base class's methods, the overloads shown from a
/// base, and the accessors of events have no slots and are left out. A method without a slot stops the check of the
/// class with a fatal failure.
void ExpectEveryMethodHonoursItsPatchSlot(const Type& type, const Value& object,
                                          WithoutObject withoutObject = WithoutObject::Call);

}
