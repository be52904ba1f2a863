/*
 * Reads the clock once a frame and derives the scaled and unscaled times that the getters return
 * until the next BeginFrame. Each value is atomic by itself, but they are not updated as a unit,
 * so another thread may see a mix of two frames.
 */
#include "platform/engine/frame/time.h"

#include "platform/engine/frame/clock.h"
#include "platform/runtime/console.h"

namespace qx::Engine {

namespace {

constexpr double longestFrame = 1.0 / 3;
constexpr float highestScale = 100;

std::atomic<double> scaledNow = 0;
std::atomic<double> unscaledNow = 0;
std::atomic<float> scaledStep = 0;
std::atomic<float> unscaledStep = 0;
std::atomic<float> scale = 1;
std::atomic<int> frames = 0;

}

float Time::time() {
    return static_cast<float>(scaledNow);
}

float Time::deltaTime() {
    return scaledStep;
}

float Time::unscaledTime() {
    return static_cast<float>(unscaledNow);
}

float Time::unscaledDeltaTime() {
    return unscaledStep;
}

float Time::realtimeSinceStartup() {
    return static_cast<float>(Clock::Now());
}

int Time::frameCount() {
    return frames;
}

float Time::timeScale() {
    return scale;
}

void Time::timeScale(float value) {
    // NaN fails this comparison too and so reaches the error branch.
    if (value >= 0)
        scale = std::min(value, highestScale);
    else
        Console::Error("The time scale must be a number that is not negative.");
}

double Time::ExactTime() {
    return scaledNow;
}

void Time::BeginFrame() {
    const double now = Clock::Now();
    const double elapsed = now - unscaledNow.exchange(now);
    // The cap comes before the scale: a frame of 0.5 s at scale 2 adds 0.667 s of scaled time,
    // while the unscaled step stays 0.5.
    const double scaled = std::min(elapsed, longestFrame) * scale;
    unscaledStep = static_cast<float>(elapsed);
    scaledStep = static_cast<float>(scaled);
    scaledNow += scaled;
    ++frames;
}

}
