#pragma once

#include "platform/engine/render/renderer.h"

#include <random>

namespace qx::Engine {

/// Sends particles out in a cone about its transform's z, from its origin or from a box about it. They live in the
/// transform's space, on scaled time.
class REFLECT WRAPPED ParticleSystem : public Behaviour {
public:
    struct Particle {
        Vector3 position;
        Vector3 velocity;
        float age = 0;
        float lifetime = 0;
    };

    /// Seconds of emission in one round.
    float duration = 5;
    bool loop = true;
    bool playOnAwake = true;
    float playbackSpeed = 1;
    /// Particles for each second, and at the start of each round.
    float emissionRate = 10;
    int burstCount = 0;
    /// Never more than 10000.
    int maxParticles = 1000;
    /// Degrees between the cone's axis and its side; 180 is every direction.
    float spreadAngle = 25;
    /// Particles start at even chance anywhere in a box of this size about the transform, in its space: a sheet of
    /// rain or snow. Zero starts them all at its origin.
    Vector3 boxSize;
    float startLifetime = 5;
    float startSpeed = 5;
    float startSize = 1;
    Color startColor = Color::white();
    /// What size and colour have been multiplied by at the end of a particle's life.
    float endSizeFactor = 1;
    Color endTint = Color::white();
    float gravityModifier = 0;

    PROPERTY bool isPlaying() const { return state == State::Playing; }
    PROPERTY bool isPaused() const { return state == State::Paused; }
    PROPERTY bool isStopped() const { return state == State::Stopped; }
    /// Seconds into the round.
    PROPERTY float time() const { return roundTime; }
    PROPERTY int particleCount() const { return static_cast<int>(particles.size()); }

    /// Goes on after a pause; otherwise starts a round, unless one is running.
    void Play(bool withChildren = true);
    void Pause(bool withChildren = true);
    /// Ends the emission; the particles live out their time.
    void Stop(bool withChildren = true);
    void Clear(bool withChildren = true);
    void Emit(int count);
    /// Advances by that many seconds and leaves the system paused, so that frames do not advance it as well.
    void Simulate(float seconds, bool withChildren = true, bool restart = true);

    HIDDEN const std::vector<Particle>& Particles() const { return particles; }

private:
    enum class State { Stopped, Playing, Paused };

    void OnAttached() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    std::vector<Ref<ParticleSystem>> Family(bool withChildren);
    void StartEmitting();
    void Advance(float seconds);
    void MoveParticles(float seconds);
    void EmitFor(float seconds);

    std::vector<Particle> particles;
    std::minstd_rand random{static_cast<unsigned>(GetInstanceID())};
    State state = State::Stopped;
    bool isEmitting = false;
    bool isBurstDue = false;
    int simulatedFrame = -2;
    float roundTime = 0;
    /// The fraction of a particle that is still to be emitted.
    float owed = 0;
};

/// The particle component of older effects, which is switched by one flag.
class REFLECT WRAPPED ParticleEmitter final : public ParticleSystem {
public:
    PROPERTY bool emit() const { return !isStopped(); }
    void emit(bool value) { value ? Play(false) : Stop(false); }
};

/// Draws the particles of the system beside it as squares that face the camera.
class REFLECT WRAPPED ParticleSystemRenderer final : public Renderer {
public:
    ParticleSystemRenderer() : Renderer(BuiltInShaders::Particles) {}

private:
    void Draw(const DrawPass& pass) override;

    std::vector<DrawVertex> vertices;
    std::vector<uint32_t> indices;
};

}
