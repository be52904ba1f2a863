/*
 * Checks that methods consult their patch slots, by filling a slot with a counting patch, invoking
 * the method through reflection and reading the count. The check of a whole class repeats that
 * single call for each method that qualifies.
 */
#include "support/patch_slots.h"

#include "support/testing.h"

namespace qx::Testing {

PatchedCall CallWithCountingPatch(const Method& method, Value self, std::span<Value> args) {
    PatchSlot& slot = *method.Slot();
    const Ref<CountingPatch> patch = New<CountingPatch>();
    slot.Set(patch);
    // The slots are the process's: a patch left behind would answer for the method in every later test.
    struct Emptied {
        // Declared after `patch`, so the slot is emptied before that reference goes, on a return
        // as on a throw.
        PatchSlot& slot;
        ~Emptied() { slot.Set(nullptr); }
    } const emptied{slot};
    PatchedCall call;
    call.result = method.Invoke(self, args);
    call.patchRuns = patch->calls;
    return call;
}

void ExpectEveryMethodHonoursItsPatchSlot(const Type& type, const Value& object, WithoutObject withoutObject) {
    for (const Method* method : type.Members().methods) {
        if (method->Name().starts_with("<>") || method->IsInherited() || method->Name().starts_with("add_") ||
            method->Name().starts_with("remove_"))
            continue;
        ASSERT_TRUE(method->Slot()) << method->Name();
        // Static methods need no object, so they are still checked when `object` is null.
        if (!method->IsStatic() && object.IsNull() && withoutObject == WithoutObject::Skip)
            continue;
        std::vector<Value> args;
        for (const Parameter& parameter : method->Parameters())
            args.push_back(parameter.type->DefaultValue());
        EXPECT_EQ(CallWithCountingPatch(*method, object, args).patchRuns, 1) << method->Name();
    }
}

}
