#pragma once

#include "platform/runtime/object.h"

#include <random>

namespace qx::System {

/// A pseudo-random generator of its own: the same seed gives the same draws. One thread at a time.
class REFLECT Random final : public Object {
public:
    /// Seeded from the clock.
    Random();
    explicit Random(int seed);

    /// From 0 up to but not including the largest int.
    int Next();
    /// From 0 up to but not including `maxValue`; 0 when that is 0. A negative bound raises.
    int Next(int maxValue);
    /// From `minValue` up to but not including `maxValue`; `minValue` when they are equal. A lower bound above the
    /// upper raises.
    int Next(int minValue, int maxValue);
    /// From 0 up to but not including 1.
    double NextDouble();

private:
    std::mt19937 engine;
};

}
