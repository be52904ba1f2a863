#include "platform/runtime/random.h"

#include "platform/runtime/errors.h"

#include <chrono>
#include <limits>

namespace qx::System {

Random::Random() : engine(static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count())) {}

Random::Random(int seed) : engine(static_cast<unsigned>(seed)) {}

int Random::Next() {
    return Next(0, std::numeric_limits<int>::max());
}

int Random::Next(int maxValue) {
    if (maxValue < 0)
        throw ArgumentOutOfRangeException("'maxValue' must be greater than or equal to zero.");
    return Next(0, maxValue);
}

int Random::Next(int minValue, int maxValue) {
    if (minValue > maxValue)
        throw ArgumentOutOfRangeException("'minValue' cannot be greater than maxValue.");
    if (minValue == maxValue)
        return minValue;
    // The upper bound is excluded; the span is taken in 64 bits, as it may not fit an int.
    std::uniform_int_distribution<int64_t> draw(minValue, int64_t{maxValue} - 1);
    return static_cast<int>(draw(engine));
}

double Random::NextDouble() {
    // The standard distribution may round up to its upper bound.
    std::uniform_real_distribution<double> draw(0, 1);
    double value = draw(engine);
    while (value >= 1)
        value = draw(engine);
    return value;
}

}
