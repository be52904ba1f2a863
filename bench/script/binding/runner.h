/*
 * Gives the call benchmarks one method and one field to reach.
 */
#pragma once

#include "platform/runtime/runtime.h"

namespace qx::Bench {

class REFLECT Runner final : public Object {
public:
    double Advance(double metres) { return distance += metres; }

    double distance = 0;
};

}
