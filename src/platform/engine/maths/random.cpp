/*
 * All draws share one Mersenne Twister, and each method holds the mutex because drawing and
 * seeding both change its state.
 */
#include "platform/engine/maths/random.h"

#include <mutex>
#include <random>

namespace qx::Engine {

namespace {

std::mutex mutex;
std::mt19937 generator{std::random_device()()};

}

float Random::value() {
    const std::lock_guard lock(mutex);
    return std::uniform_real_distribution<float>()(generator);
}

int Random::Range(int min, int max) {
    const std::lock_guard lock(mutex);
    // The distribution includes its upper bound, hence max - 1: Range(0, 3) gives 0, 1 or 2.
    return max > min ? std::uniform_int_distribution(min, max - 1)(generator) : min;
}

void Random::InitState(int seed) {
    const std::lock_guard lock(mutex);
    generator.seed(seed);
}

}
