#pragma once

#include "platform/engine/scene/behaviour.h"

namespace qx::Engine {

/// At `time` seconds into a clip, calls the method of that name on the components beside the animator.
struct REFLECT WRAPPED AnimationEvent {
    float time = 0;
    std::string functionName;
    std::string stringParameter;
};

class REFLECT WRAPPED AnimationClip final : public EngineObject {
public:
    /// What an animator knows the clip by.
    PROPERTY SERIALIZED std::string name() const override { return EngineObject::name(); }
    void name(std::string value) override { EngineObject::name(std::move(value)); }

    float length = 1;
    bool isLooping = false;
    List<AnimationEvent> events;
};

/// Plays one clip at a time, on scaled time, and sends its events. The first clip plays unless another is asked for.
/// Disabling the animator pauses it; hiding its scene object takes it back to the start.
class REFLECT WRAPPED Animator final : public Behaviour {
public:
    List<Ref<AnimationClip>> clips;
    /// Not below 0.
    float speed = 1;

    /// An unknown name logs a warning and changes nothing. There is one layer.
    void Play(std::string_view clipName, int layer = -1, float normalizedTime = 0);
    PROPERTY Ref<AnimationClip> currentClip() const { return playing; }
    /// Rounds of the clip played so far.
    PROPERTY float normalizedTime() const;

private:
    void OnEnable() override;
    void OnDisable() override;
    static void AdvanceAll();
    void Advance(float seconds);
    void Begin(const Ref<AnimationClip>& clip, double startTime);

    Ref<AnimationClip> playing;
    double elapsed = 0;
    /// Counts starts, so that an event which starts a clip ends the old one's events.
    int startCount = 0;
};

}
