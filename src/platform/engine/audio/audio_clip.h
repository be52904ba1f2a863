#pragma once

#include "platform/engine/audio/mixer.h"
#include "platform/engine/scene/engine_object.h"

namespace qx::Engine {

/// A sound, wholly decoded.
class REFLECT WRAPPED AudioClip final : public EngineObject {
public:
    /// Takes a WAV, MP3 or Ogg file. One that is damaged, empty, longer than half an hour, or of fewer than 1,000 or
    /// more than 384,000 samples a second raises.
    explicit AudioClip(const Bytes& file);
    HIDDEN explicit AudioClip(Mixer::Samples samples) : samples(std::move(samples)) {}

    /// In seconds.
    PROPERTY float length() const;
    HIDDEN const Mixer::Samples& Samples() const { return samples; }

private:
    Ref<EngineObject> CopyAsset() const override { return New<AudioClip>(samples); }
    void TearDown() override { samples = std::make_shared<std::vector<int16_t>>(); }

    Mixer::Samples samples;
};

}
