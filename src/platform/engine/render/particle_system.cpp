/*
 * Emits particles, moves them in the system's own space and draws each as a quad that faces the
 * camera. Update or Simulate calls Advance, which cuts the time into steps; each step first emits
 * and then moves. The state says whether time runs, while isEmitting says whether new particles
 * come, so a system can go on playing until its last particle dies. The renderer reads the
 * particles and does not change them.
 */
#include "platform/engine/render/particle_system.h"

#include "platform/engine/frame/time.h"
#include "platform/engine/render/camera.h"
#include "platform/engine/render/quad.h"

namespace qx::Engine {

namespace {

constexpr int ParticleLimit = 10000;
constexpr float Gravity = 9.81f;
constexpr float UsualStep = 1.0f / 30;
/// A long advance takes longer steps, not more of them.
constexpr int MaxSteps = 300;

}

void ParticleSystem::Play(bool withChildren) {
    for (const Ref<ParticleSystem>& system : Family(withChildren)) {
        // A paused system goes on where it stood, and one that still emits keeps its round.
        // Otherwise a new round begins with its burst.
        if (!system->isEmitting && !system->isPaused())
            system->StartEmitting();
        system->state = State::Playing;
    }
}

void ParticleSystem::Pause(bool withChildren) {
    for (const Ref<ParticleSystem>& system : Family(withChildren))
        if (system->isPlaying())
            system->state = State::Paused;
}

void ParticleSystem::Stop(bool withChildren) {
    for (const Ref<ParticleSystem>& system : Family(withChildren)) {
        // Particles already in the air are kept; Clear removes them.
        system->isEmitting = false;
        system->state = State::Stopped;
    }
}

void ParticleSystem::Clear(bool withChildren) {
    for (const Ref<ParticleSystem>& system : Family(withChildren))
        system->particles.clear();
}

void ParticleSystem::Emit(int count) {
    // Negative when maxParticles was lowered below the present count; the loop then adds nothing.
    const int room = std::clamp(maxParticles, 0, ParticleLimit) - particleCount();
    std::uniform_real_distribution<float> share;
    for (int i = 0; i < std::min(count, room); ++i) {
        // Even in the cosine is even over the cap of the sphere.
        const float along = Mathf::Lerp(1, std::cos(spreadAngle * Mathf::Deg2Rad), share(random));
        // Rounding could push the difference just below zero, and its root would be NaN.
        const float aside = std::sqrt(std::max(0.0f, 1 - along * along));
        const float turn = 2 * Mathf::PI * share(random);
        const Vector3 direction(aside * std::cos(turn), aside * std::sin(turn), along);
        // Spreads evenly around the centre: a side of 2 gives places from -1 to 1.
        const auto across = [&](float side) { return side == 0 ? 0 : (share(random) - 0.5f) * side; };
        const Vector3 start(across(boxSize.x), across(boxSize.y), across(boxSize.z));
        particles.push_back({.position = start, .velocity = direction * startSpeed, .lifetime = startLifetime});
    }
}

void ParticleSystem::Simulate(float seconds, bool withChildren, bool restart) {
    for (const Ref<ParticleSystem>& system : Family(withChildren)) {
        if (restart) {
            system->particles.clear();
            system->StartEmitting();
        }
        // Pausing keeps Update from adding frame time on top. A stopped system that is not
        // restarted stays stopped.
        if (restart || system->isPlaying())
            system->state = State::Paused;
        // Lets Update see that somebody else drives a stopped system: after a call in frame 10 it
        // holds back in frames 10 and 11 and moves the particles again from frame 12.
        system->simulatedFrame = Time::frameCount();
        system->Advance(seconds);
    }
}

void ParticleSystem::OnAttached() {
    sceneObject()->EnsureComponent<ParticleSystemRenderer>();
}

void ParticleSystem::OnEnable() {
    if (playOnAwake)
        Play(false);
}

void ParticleSystem::OnDisable() {
    isEmitting = false;
    state = State::Stopped;
    particles.clear();
}

void ParticleSystem::Update() {
    // A stopped system's last particles are left to whoever simulates it.
    if (isPlaying() || (isStopped() && Time::frameCount() > simulatedFrame + 1))
        Advance(Time::deltaTime());
}

std::vector<Ref<ParticleSystem>> ParticleSystem::Family(bool withChildren) {
    if (!withChildren)
        return {this};
    return GetComponentsInChildren<ParticleSystem>();
}

void ParticleSystem::StartEmitting() {
    isEmitting = true;
    isBurstDue = true;
    roundTime = 0;
    owed = 0;
}

void ParticleSystem::Advance(float seconds) {
    seconds *= playbackSpeed;
    // Zero, negative, NaN and infinite times change nothing, so playback does not run backwards.
    if (!(seconds > 0) || std::isinf(seconds))
        return;
    // 0.1 seconds make 3 steps and 0.01 still makes one. 20 seconds would make 600, so they become
    // 300 steps twice as long.
    const int steps = std::clamp(RoundToEven(seconds / UsualStep), 1, MaxSteps);
    for (int step = 0; step < steps; ++step) {
        if (isEmitting)
            EmitFor(seconds / steps);
        MoveParticles(seconds / steps);
    }
    // Playing ends here by itself, once nothing is emitted and the last particle is gone.
    if (!isEmitting && particles.empty())
        state = State::Stopped;
}

void ParticleSystem::MoveParticles(float seconds) {
    // Positions are local, so the world's down is turned into the system's space; a tilted system
    // still drops its particles towards the ground.
    const Vector3 pull = transform()->InverseTransformDirection(Vector3::down()) * (Gravity * gravityModifier);
    for (Particle& particle : particles) {
        particle.velocity += pull * seconds;
        particle.position += particle.velocity * seconds;
        particle.age += seconds;
    }
    // The negated test also removes a particle whose lifetime is NaN.
    std::erase_if(particles, [](const Particle& particle) { return !(particle.age < particle.lifetime); });
}

void ParticleSystem::EmitFor(float seconds) {
    if (std::exchange(isBurstDue, false))
        Emit(burstCount);
    // Without a loop, only the time left in the round counts. The limits keep the sum within what
    // Truncate can turn into a count, even for an infinite or NaN rate.
    owed += std::min<float>(ParticleLimit,
                            std::max(0.0f, emissionRate * (loop ? seconds : std::min(seconds, duration - roundTime))));
    // Whole particles go out and the fraction waits: at a rate of 6 and steps of 0.25 seconds, 1.5
    // are owed, 1 is emitted and 0.5 carries over, so the next step emits 2. What finds no room is
    // lost, not owed.
    Emit(Truncate(owed));
    owed -= std::floor(owed);
    roundTime += seconds;
    if (roundTime >= duration) {
        // A loop carries the excess over: 5.25 in a round of 5 becomes 0.25. The test for a
        // duration above 0 avoids fmod by zero, which gives NaN.
        roundTime = loop && duration > 0 ? std::fmod(roundTime, duration) : duration;
        // A loop has its next burst in the following step; otherwise emission ends here.
        isEmitting = isBurstDue = loop;
    }
}

void ParticleSystemRenderer::Draw(const DrawPass& pass) {
    const Ref<ParticleSystem> system = GetComponent<ParticleSystem>();
    if (!system)
        return;
    const Matrix4x4& toWorld = transform()->localToWorldMatrix();
    const Vector3 scale = transform()->lossyScale() * system->startSize;
    // The camera's own axes turn the quads towards it, whatever way the system is turned.
    const Vector3 right = pass.camera->transform()->right() * scale.x;
    const Vector3 up = pass.camera->transform()->up() * scale.y;
    vertices.clear();
    indices.clear();
    for (const ParticleSystem::Particle& particle : system->Particles()) {
        const float life = particle.age / particle.lifetime;
        const float size = Mathf::Lerp(1, system->endSizeFactor, life);
        const Color color = system->startColor * Color::Lerp(Color::white(), system->endTint, life);
        // Must run before the quad's vertices are added, since their present count is the number
        // of its first corner.
        for (const uint32_t index : QuadIndices)
            indices.push_back(static_cast<uint32_t>(vertices.size()) + index);
        // Steps back half a width and half a height, so the quad is centred on the particle. The
        // corners are already in world space.
        const Vector3 corner = toWorld.MultiplyPoint3x4(particle.position) - (right + up) * (size / 2);
        std::ranges::copy(MakeQuad(corner, right * size, up * size, color), std::back_inserter(vertices));
    }
    DrawWithMaterials(pass, {vertices, indices});
}

}
