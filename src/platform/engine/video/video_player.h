#pragma once

#include "platform/engine/render/render_texture.h"
#include "platform/engine/scene/behaviour.h"

namespace qx::Engine {

class VideoFile;

/// Plays a video's pictures into a texture, on real time. Preparing takes until the end of the frame, and the events
/// come then. An error stops the player, and is logged before it is passed on. Disabling it stops it.
class REFLECT WRAPPED VideoPlayer final : public Behaviour {
public:
    using EventHandler = Delegate<void(Ref<VideoPlayer>)>;
    using ErrorEventHandler = Delegate<void(Ref<VideoPlayer>, std::string)>;

    Ref<RenderTexture> targetTexture;
    bool playOnAwake = true;
    /// The video's time starts with its first picture, and not with the call of Play.
    bool waitForFirstFrame = true;
    bool isLooping = false;
    float playbackSpeed = 1;

    Event<void(Ref<VideoPlayer>)> prepareCompleted;
    Event<void(Ref<VideoPlayer>, std::string)> errorReceived;
    /// At the end of the video, looping or not.
    Event<void(Ref<VideoPlayer>)> loopPointReached;

    /// See VideoFile. A player that is to play waits while it has no address.
    PROPERTY SERIALIZED std::string url() const { return address; }
    void url(std::string value);
    PROPERTY bool isPrepared() const { return file != nullptr; }
    PROPERTY bool isPlaying() const { return isPrepared() && wantsToPlay; }
    PROPERTY double time() const { return position; }

    void Prepare() { wantsToPrepare = true; }
    void Play() { wantsToPlay = true; }
    void Pause() { wantsToPlay = false; }
    /// Also closes the file.
    void Stop();

private:
    void OnEnable() override;
    void OnDisable() override { Stop(); }
    void LateUpdate() override;
    /// Runs a step of the decoding; false when it failed.
    bool Attempt(const std::function<void()>& step);
    void Advance(double seconds);

    std::string address;
    std::shared_ptr<VideoFile> file;
    double position = 0;
    bool wantsToPrepare = false;
    bool wantsToPlay = false;
};

}
