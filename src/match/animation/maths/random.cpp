/*
 * Random numbers come through Draw, which holds the mutex while it creates a missing generator and
 * takes the number, so reseeding cannot interleave with a draw.
 */
#include "match/animation/maths/random.h"

#include "platform/runtime/host_types.h"

#include <mutex>
#include <random>

namespace qx::MathUtils {

namespace {

// The simulation's scripts can reach the generator from their own thread.
std::mutex mutex;
std::optional<std::mt19937> _ran;

template <class Distribution>
auto Draw(Distribution distribution) {
    const std::lock_guard lock(mutex);
    if (!_ran)
        _ran.emplace(static_cast<uint32_t>(DateTime::Now().Ticks));
    return distribution(*_ran);
}

}

int Random::RandomInt(int min, int max) {
    if (min > max)
        throw ArgumentOutOfRangeException("The upper bound is below the lower.");
    // Equal bounds return without a draw, so the sequence does not advance. The distribution
    // includes its upper bound, hence max - 1.
    return min == max ? min : Draw(std::uniform_int_distribution(min, max - 1));
}

double Random::RandomDouble() {
    return Draw(std::uniform_real_distribution());
}

void Random::RandomSeed(int seed) {
    const std::lock_guard lock(mutex);
    _ran.emplace(static_cast<uint32_t>(seed));
}

void Random::RandomSeed() {
    const std::lock_guard lock(mutex);
    _ran.reset();
}

}
