/*
 * Declares the counter that frame_bench.cpp adds to with and without a patch slot.
 */
#pragma once

#include "platform/runtime/runtime.h"

namespace qx::Fixtures {

class REFLECT PATCHED Tally final : public Object {
public:
    int total = 0;

    void Add(int amount);
    HIDDEN void AddWithoutSlot(int amount);
};

}
