#pragma once

#include "platform/engine/scene/behaviour.h"
#include "platform/engine/tween/sequence.h"

namespace qx {

/// Background music: tracks drawn at random from a play list, one after another. Main thread only.
class REFLECT WRAPPED MusicManager {
public:
    /// Starts the music unless it plays. A list that is given goes through SetPlayList.
    static void Play(const Array<std::string>& playList = nullptr);
    static void Stop();
    /// While a track plays, the music first fades out and stops: the list then waits for the next Play.
    static void SetPlayList(const List<std::string>& list);
    /// From the next track on.
    static void SetVolume(float volume) { Volume = volume; }
    /// Over two seconds, and then stops.
    static Ref<Tweening::Sequence> FadeOut();
    /// Drops the list and restores the volume; Reset has the next Play do so.
    static void Set();
    static void Reset() { IsSet = false; }
    static void DestroyPlayer();

private:
    HIDDEN static Engine::Routine PlayLoop();

    static inline List<std::string> PlayList = nullptr;
    static inline float Volume = 0;
    static inline bool isPlaying = false;
    static inline bool IsSet = false;
};

/// Starts the music with its list.
class REFLECT MusicPlayer final : public Engine::Behaviour {
public:
    Array<std::string> PlayList = nullptr;

private:
    void Start() override;
};

}
