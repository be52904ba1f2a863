#pragma once

#include "platform/runtime/markers.h"

namespace qx::MathUtils {

/// The presentation's one random generator, seeded from the clock unless it is given a seed.
class REFLECT Random {
public:
    /// The upper bound is excluded, unless it equals the lower. One below the lower raises.
    static int RandomInt(int max) { return RandomInt(0, max); }
    static int RandomInt(int min, int max);
    /// From 0 up to but not including 1.
    static double RandomDouble();
    static double RandomDouble(double min, double max) { return (max - min) * RandomDouble() + min; }
    static bool RandomBool() { return RandomInt(2) == 0; }
    /// True with that probability, in percent.
    static bool TossCoin(int probability) { return RandomInt(100) < probability; }

    static void RandomSeed(int seed);
    /// The next draw seeds from the clock again.
    static void RandomSeed();
};

}
