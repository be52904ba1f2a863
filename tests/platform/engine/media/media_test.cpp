/*
 * Plays generated sounds and films through the engine and checks what comes out: mixed samples,
 * raw bytes written by the audio device, and pixels read back from a render texture. The sound
 * tests start their sources through one helper and read the result either from the mixer or from
 * the playing state as time is run forward. The film tests share a fixture whose player draws into
 * a small texture and counts its own loop and error events. Nothing moves on until a test runs
 * frames or seconds.
 */
#include "platform/engine/audio/audio_source.h"
#include "platform/engine/frame/application.h"
#include "platform/engine/frame/time.h"
#include "platform/engine/render/texture2d.h"
#include "platform/engine/video/video_player.h"
#include "support/frames.h"
#include "support/media_files.h"

namespace qx::Engine {
namespace {

using namespace Testing;

Ref<AudioSource> Playing(double seconds, int16_t level, uint32_t rate = 44100) {
    const Ref<AudioSource> source = New<SceneObject>()->AddComponent<AudioSource>();
    source->clip(New<AudioClip>(ToBytes(SteadyWav(seconds, level, rate))));
    source->Play();
    return source;
}

int NextSample() {
    std::array<int16_t, 64> samples{};
    Mixer::Mix(samples);
    return samples.back();
}

TEST(Sound, PlaysForTheClipsLengthWhateverTheTimeScale) {
    Time::timeScale(0);
    // The clip lasts 0.5 s, so it still plays after 0.4 s and has ended after 0.7 s. The looping
    // one has then wrapped once and stands at 0.7 - 0.5 = 0.2 s.
    const Ref<AudioSource> once = Playing(0.5, 1, 8000);
    const Ref<AudioSource> looping = Playing(0.5, 1);
    looping->loop(true);
    EXPECT_NEAR(once->clip()->length(), 0.5, 1e-3);
    RunSeconds(0.4);
    EXPECT_TRUE(once->isPlaying());
    RunSeconds(0.3);
    EXPECT_FALSE(once->isPlaying());
    // Turning looping on after the end does not start the sound again.
    once->loop(true);
    EXPECT_FALSE(once->isPlaying());
    EXPECT_NEAR(looping->time(), 0.2, 1e-3);
    EngineObject::DestroyImmediate(looping->sceneObject());
    EXPECT_FALSE(looping->isPlaying());
}

TEST(Sound, MixesByVolumeAndSaturates) {
    const Ref<AudioSource> first = Playing(1, 20000);
    const Ref<AudioSource> second = Playing(1, 16000);
    // 20000 + 16000 = 36000 is more than 16 bits hold, so the sum stops at 32767 instead of
    // wrapping to a negative sample.
    EXPECT_EQ(NextSample(), 32767);
    first->volume(0.25f);
    // A volume above 1 counts as 1: 20000 * 0.25 + 16000 = 21000.
    second->volume(7);
    EXPECT_EQ(NextSample(), 21000);
    second->Stop();
    EXPECT_EQ(NextSample(), 5000);
}

TEST(Sound, RefusesWhatIsNoSound) {
    // Nothing at all, plain text, a WAV cut off inside its header, and a playlist that names
    // another file must each fail in the constructor.
    for (const std::string& file : {std::string(), std::string(5000, 'x'), SteadyWav(1, 1).substr(0, 30),
                                    std::string("ffconcat version 1.0\nfile other.wav\n")})
        EXPECT_THROW(New<AudioClip>(ToBytes(file)), IOException);
}

TEST(Sound, RefusesARateThatNoSoundHas) {
    for (const uint32_t rate : {1000, 8000, 384000})
        EXPECT_NEAR(New<AudioClip>(ToBytes(SteadyWav(0.1, 1, rate)))->length(), 0.1, 0.01) << rate;
    // A header that claims a gigahertz would keep the resampler busy for half a minute, and 4 KB at 1 Hz would be a
    // quarter of an hour of sound.
    for (const auto [seconds, rate] :
         {std::pair(0.000002, 1146486818u), {0.0000025, 384001u}, {1.0, 999u}, {900.0, 1u}}) {
        // The first of these files holds only about 2300 samples, so the time limit shows that the
        // rate is refused before any work in proportion to it is done.
        const auto started = std::chrono::steady_clock::now();
        EXPECT_THROW(New<AudioClip>(ToBytes(SteadyWav(seconds, 1, rate))), IOException) << rate;
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(2)) << rate;
    }
}

TEST(SoundThreads, ReachTheDevice) {
    // The device is opened once in a process, by the first sound, and only then.
    Testing::InOwnProcess([&] {
        const std::string recording = ScratchFolder() / "sound.raw";
        // SDL's disk driver writes the device's output to a file. Both variables and the settings
        // must be in place before the first sound opens the device.
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", recording.c_str(), 1);
        ApplicationSettings settings = Application::Settings();
        settings.isHeadless = false;
        Application::Configure(settings);
        // The sample 0x4142 is stored low byte first, as "BA", so four samples in a row read
        // "BABABABA". Looping keeps the sound going until the file has been written.
        Playing(1, 0x4142)->loop(true);
        EXPECT_TRUE(Eventually([&] { return ReadFile(recording).find("BABABABA") != std::string::npos; }));
    });
}

struct Video : testing::Test {
    Video() {
        player->targetTexture = New<RenderTexture>(30, 20);
        player->loopPointReached += [this](const Ref<VideoPlayer>&) { ++rounds; };
        player->errorReceived += [this](const Ref<VideoPlayer>&, const std::string&) { ++errors; };
    }
    // Setting the url is enough to start the film; the tests never call Play.
    void Show(const std::string& file) {
        WriteFile(ScratchFolder() / "film", file);
        player->url(ScratchFolder() / "film");
    }
    float Grey(int y) const {
        const Ref<Texture2D> copy = New<Texture2D>(30, 20);
        RenderTexture::active(player->targetTexture);
        copy->ReadPixels(Rect(0, 0, 30, 20), 0, 0);
        return copy->GetPixel(15, y).g;
    }

    Ref<VideoPlayer> player = New<SceneObject>()->AddComponent<VideoPlayer>();
    int rounds = 0;
    int errors = 0;
};

TEST_F(Video, ShowsEachPictureUprightInItsTimeAndLoops) {
    player->isLooping = true;
    // Grey is coded in video range, where 16 is black and 235 white: 125 gives (125 - 16) / 219,
    // about 0.5.
    Show(GreyVideo({235, 125}));
    RunFrames(2);
    // Row 18 is lit and row 1 is black, so a picture drawn upside down would fail.
    EXPECT_NEAR(Grey(18), 1, 0.02);
    EXPECT_NEAR(Grey(1), 0, 0.02);
    RunFrames(3);
    EXPECT_NEAR(Grey(18), 0.5, 0.02);
    RunFrames(3);
    EXPECT_NEAR(Grey(18), 1, 0.02);
    player->isLooping = false;
    RunSeconds(1);
    // The end of the last round, after looping was turned off, raises the event as well.
    EXPECT_EQ(rounds, 2);
    EXPECT_FALSE(player->isPlaying());
}

TEST_F(Video, ReportsADamagedFileOnce) {
    const ConsoleCapture console;
    Show("no video at all");
    RunFrames(3);
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(console.Count("cannot be played"), 1);
}

}
}
