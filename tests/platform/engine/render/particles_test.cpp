/*
 * Runs particle systems without drawing them and checks their counts, clocks and places. Time
 * passes either through frames, which follow the time scale, or through Simulate, which moves a
 * system on by itself and takes it out of the frames' hands. Emit adds particles at once, without
 * waiting for the rate.
 */
#include "platform/engine/frame/time.h"
#include "platform/engine/render/particle_system.h"
#include "support/frames.h"

namespace qx::Engine {
namespace {

using namespace Testing;

Ref<ParticleSystem> AddSystem() {
    return New<SceneObject>("Effect")->AddComponent<ParticleSystem>();
}

TEST(Particles, OneRoundEmitsAtItsRateAndThenDiesOut) {
    const Ref<ParticleSystem> system = AddSystem();
    system->loop = false;
    system->duration = 1;
    system->startLifetime = 2;
    RunSeconds(1.5);
    // Emission ended after one second, and the first particles live until the second, so the whole
    // round is still there.
    EXPECT_NEAR(system->particleCount(), 10, 1);
    // Three seconds of frames at a scale of 0 must not age anything. The last particles die at 3
    // seconds of scaled time, and the two seconds run afterwards reach 3.5.
    Time::timeScale(0);
    RunSeconds(3);
    EXPECT_TRUE(system->isPlaying());
    Time::timeScale(1);
    RunSeconds(2);
    EXPECT_EQ(system->particleCount(), 0);
    EXPECT_TRUE(system->isStopped());
}

TEST(Particles, ABoxSpreadsWhereTheyStartAndTheConeStillAimsThem) {
    const Ref<ParticleSystem> system = AddSystem();
    system->spreadAngle = 0;
    // Without speed they stay where they were born, so their places show the box alone.
    system->startSpeed = 0;
    system->boxSize = {20, 4, 0};
    system->Emit(400);
    Vector3 least = Vector3::one() * Mathf::Infinity;
    Vector3 greatest = -least;
    for (const ParticleSystem::Particle& particle : system->Particles()) {
        const Vector3 p = particle.position;
        least = {std::min(least.x, p.x), std::min(least.y, p.y), std::min(least.z, p.z)};
        greatest = {std::max(greatest.x, p.x), std::max(greatest.y, p.y), std::max(greatest.z, p.z)};
    }
    EXPECT_GT(least.x, -10.001f);
    EXPECT_LT(greatest.x, 10.001f);
    // If they are spread evenly, each has one chance in twenty of lying beyond -9, so 400 of them
    // all missing it is next to impossible.
    EXPECT_LT(least.x, -9) << "the whole width is used";
    EXPECT_GT(greatest.x, 9);
    EXPECT_LT(least.y, -1.8f);
    EXPECT_GT(greatest.y, 1.8f);
    EXPECT_EQ(least.z, 0);
    EXPECT_EQ(greatest.z, 0);
}

TEST(Particles, SimulatingTakesOverFromTheFrames) {
    const Ref<ParticleSystem> parent = AddSystem();
    const Ref<ParticleSystem> child = AddSystem();
    child->transform()->SetParent(parent->transform());
    parent->Simulate(1, false, false);
    // The second argument says whether children go along, the third whether to start again from
    // zero.
    EXPECT_EQ(child->time(), 0);
    parent->Simulate(1, true, false);
    RunSeconds(1);
    EXPECT_NEAR(parent->time(), 2, 1e-3);
    EXPECT_NEAR(child->time(), 1, 1e-3);
    // Left to its defaults it starts over, and half a second at about ten a second gives 5.
    parent->Simulate(0.5f);
    EXPECT_NEAR(parent->particleCount(), 5, 1);
}

TEST(Particles, AbsurdNumbersStayBounded) {
    const Ref<ParticleSystem> system = AddSystem();
    system->maxParticles = INT_MAX;
    system->emissionRate = Mathf::Infinity;
    system->duration = 0;
    // Nothing restarts in between, so each step goes on from whatever the one before it left, and
    // the ordinary 0.1 comes last.
    for (const float seconds : {std::nanf(""), Mathf::Infinity, -1.0f, 1e30f, 0.1f})
        system->Simulate(seconds, true, false);
    system->Emit(INT_MAX);
    // The ceiling of 10000 holds even though maxParticles asks for far more.
    EXPECT_EQ(system->particleCount(), 10000);
}

}
}
