/*
 * Drives a VideoFile from the frame loop and reports what happens through events. Prepare and Play
 * only note a wish; LateUpdate opens the file, raises prepareCompleted and lets Advance move the
 * clock. Work on the file goes through Attempt, which turns an exception into a stopped player and
 * an error event.
 */
#include "platform/engine/video/video_player.h"

#include "platform/engine/frame/time.h"
#include "platform/engine/video/video_file.h"
#include "platform/runtime/console.h"

#include <fmt/format.h>

namespace qx::Engine {

namespace {

constexpr float highestSpeed = 10;

}

void VideoPlayer::url(std::string value) {
    address = std::move(value);
    file.reset();
    position = 0;
}

void VideoPlayer::Stop() {
    file.reset();
    position = 0;
    wantsToPrepare = wantsToPlay = false;
}

void VideoPlayer::OnEnable() {
    wantsToPlay |= playOnAwake;
}

void VideoPlayer::LateUpdate() {
    const bool opens = !file && (wantsToPrepare || wantsToPlay) && !address.empty();
    if (opens && !Attempt([&] { file = std::make_shared<VideoFile>(address); }))
        return;
    if (file && (std::exchange(wantsToPrepare, false) || opens))
        prepareCompleted.Raise(this);
    // Asked only after prepareCompleted, whose handlers may have paused or stopped the player.
    if (isPlaying())
        Advance(opens && waitForFirstFrame ? 0 : Time::unscaledDeltaTime());
}

void VideoPlayer::Advance(double seconds) {
    // A frame of 0.02 seconds at speed 20 counts as 0.2, since the speed is capped at 10; zero or
    // a negative speed holds the picture.
    position += seconds * (playbackSpeed > 0 ? std::min(playbackSpeed, highestSpeed) : 0);
    bool hasEnded = false;
    const bool isSound = Attempt([&] {
        hasEnded = !file->ShowAt(position, targetTexture);
        if (!hasEnded)
            return;
        file->Rewind();
        position = 0;
        // Without looping the file stays open at its start, so a later Play begins again from
        // there.
        wantsToPlay = isLooping;
        if (isLooping)
            file->ShowAt(0, targetTexture);
    });
    // Raised outside Attempt, so that a handler's exception is not taken for an error of the
    // video.
    if (isSound && hasEnded)
        loopPointReached.Raise(this);
}

bool VideoPlayer::Attempt(const std::function<void()>& step) {
    try {
        step();
        return true;
    } catch (const std::exception& error) {
        // Stopping clears the wishes, so the next frame does not try again, and it comes before
        // the event, so a Play from a handler lasts.
        Stop();
        Console::Error(fmt::format("The video \"{}\" cannot be played: {}", address, error.what()));
        errorReceived.Raise(this, error.what());
        return false;
    }
}

}
