/*
 * Advances two kinds of effect frame by frame: one adds up scaled time until its hidden child is
 * due, the other steps a particle system by clock time.
 */
#include "match/scene/effects/effect_timing.h"

#include "foundation/helpers/scene_helpers.h"
#include "platform/engine/frame/clock.h"
#include "platform/engine/frame/time.h"

namespace qx {

using namespace Engine;

void EffectDelay::ClearData() {
    mBeginTimer = false;
    mAccTimer = 0;
    VantelGameObjectExtension::FastSetActive(delayChild, false);
}

void EffectDelay::Awake() {
    VantelGameObjectExtension::FastSetActive(delayChild, false);
}

void EffectDelay::Update() {
    if (!mBeginTimer)
        return;
    mAccTimer += Time::deltaTime();
    if (mAccTimer >= delayTime) {
        mBeginTimer = false;
        VantelGameObjectExtension::FastSetActive(delayChild, true);
    }
}

void UnscaledTimeParticle::OnEnable() {
    lastTime = Clock::Now();
}

void UnscaledTimeParticle::Update() {
    const double now = Clock::Now();
    // The exchange stores the new reading and yields the old one, so each step covers the time
    // since the last. OnEnable renews the reading, which keeps time spent disabled out of the
    // simulation.
    particle->Simulate(static_cast<float>(now - std::exchange(lastTime, now)), true, false);
}

}
