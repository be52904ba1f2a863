/*
 * Checks players, music and interface sounds by listening to the mixer. The test clips hold one
 * constant level, so a single output sample tells which clips are playing and how loudly, and
 * sounds played together simply add up. Players belong to the process and not to a test, so the
 * fixture destroys them. Clearing goes through ResManager, which reaches the audio side only by a
 * connection that the tests set themselves.
 */
#include "match/scene/audio/audio_config.h"
#include "match/scene/audio/audio_manager.h"
#include "match/scene/audio/music_manager.h"
#include "match/scene/audio/ui_sound_manager.h"
#include "platform/engine/assets/resources.h"
#include "platform/engine/audio/audio_clip.h"
#include "platform/engine/system/preferences.h"
#include "platform/runtime/threads/threads.h"
#include "resources/connections.h"
#include "resources/res_manager.h"
#include "support/frames.h"
#include "support/media_files.h"
#include "support/resources_content.h"
#include "support/uiworld_scripts.h"

namespace qx {
namespace {

using namespace Engine;
using namespace Testing;

constexpr const char* quiet = "Assets/QuarrixRes/Game/Audio/UI/quiet.wav";
constexpr const char* loud = "Assets/QuarrixRes/Game/Audio/UI/loud.wav";

struct Audio : testing::Test {
    Audio() {
        // The quiet clip lasts 5 seconds at level 1000, the loud one 1 second at level 10000, so
        // the two cannot be mistaken for each other.
        UseContent({{"bundled/Game/Audio/UI/quiet.wav", SteadyWav(5, 1000, 8000)},
                    {"bundled/Game/Audio/UI/loud.wav", SteadyWav(1, 10000)}});
    }
    // The players are the process's.
    ~Audio() override { AudioManager::DestroyAllPlayers(); }
    static int Heard() {
        // Each call mixes a block of 512 samples and so moves the sound on a little. The last
        // sample is taken, after any change at the start of the block.
        std::array<int16_t, 512> samples{};
        Mixer::Mix(samples);
        return samples.back();
    }
    ConsoleCapture console;
};

#define EXPECT_HEARD(level) EXPECT_NEAR(Heard(), level, 2)

TEST_F(Audio, MusicAndSoundsFollowTheirOwnSettings) {
    // The volumes are read from the preferences once in a process, and kept.
    Testing::InOwnProcess([&] {
        Preferences::SetFloat("keyAudioGlobalVolume", 0.5f);
        PlaceScript("ui.common.CommonConstants", "return {UISoundVolume = 0.8}");
        UiEnv();
        MusicManager::Play({quiet});
        EXPECT_HEARD(400);
        EXPECT_EQ(Preferences::GetFloat("keyMusicGlobalVolume"), 1);
        AudioManager::GlobalMusicVolume(0.5f);
        UISoundManager::Play("loud.wav");
        // Halving the music volume takes the music from 400 to 200 and leaves sounds alone: 10000
        // * 0.5 * 0.8 = 4000.
        EXPECT_HEARD(200 + 4000);
        UISoundManager::Play("quiet.wav", 1);
        UISoundManager::Play("none.wav", 1);
        // A volume given in the call replaces the 0.8, so 1000 * 0.5 * 1 = 500. The quiet sound
        // has taken the loud one's place, and the missing clip does not silence it.
        EXPECT_HEARD(200 + 500);
        EXPECT_EQ(console.Count("Audio clip not found, path :Assets/QuarrixRes/Game/Audio/UI/none.wav"), 1);
    });
}

TEST_F(Audio, APlayWaitsForTheEndOfItsOwnClip) {
    AudioManager::CreatePlayer("whistle");
    const Ref<AudioPlayer> player = AudioManager::GetPlayer("whistle");
    const Routine play = player->PlayAudio(loud, 1, true);
    // The routine is stepped by hand to get hold of the wait it yields. After 2 seconds the
    // 1-second clip is still waited for; only another clip on the same player ends the wait.
    play->MoveNext();
    const Ref<Wait> end = TryCast<Wait>(play->Current());
    RunSeconds(2);
    EXPECT_TRUE(end->keepWaiting());
    EXPECT_EQ(player->RemainingClipLength(), -1);
    player->PlayAudioInstantly(quiet);
    EXPECT_FALSE(end->keepWaiting());
    RunSeconds(2);
    // 5 seconds of clip less the 2 that have run.
    EXPECT_NEAR(player->RemainingClipLength(), 3, 1e-2);
}

TEST_F(Audio, OnlyLastingPlayersSurviveAClearing) {
    ResourceLayer::TheConnections().removeUnusedAudioKeys = AudioManager::RemoveUnusedKeys;
    AudioManager::CreatePlayer("crowd");
    AudioManager::CreatePlayer("ui", true);
    EXPECT_FALSE(AudioManager::CreatePlayer("ui"));
    // The clearing is posted to the main thread, so frames must run before its effect can be
    // checked.
    MainThread::Post(ResManager::DestroyAll);
    RunFrames(2);
    EXPECT_TRUE(AudioManager::CreatePlayer("crowd"));
    EXPECT_TRUE(AudioManager::GetPlayer("ui"));
    AudioManager::DestroyAllPlayers();
    EXPECT_TRUE(AudioManager::CreatePlayer("crowd"));
}

TEST_F(Audio, TheMatchsPlayersDecodeAClipOnceUntilTheClearing) {
    ResourceLayer::TheConnections().removeUnusedAudioKeys = AudioManager::RemoveUnusedKeys;
    AudioManager::CreatePlayer("crowd");
    AudioManager::CreatePlayer("whistle");
    const Ref<AudioPlayer> crowd = AudioManager::GetPlayer("crowd");
    const Ref<AudioPlayer> whistle = AudioManager::GetPlayer("whistle");
    crowd->PlayAudioInstantly(loud);
    // A weak reference, so that the test itself does not keep the clip alive.
    const Weak<AudioClip> first = crowd->GetComponent<AudioSource>()->clip();
    // Another clip takes the source's place, and no source holds the first; the bundle lets go of what is unused.
    crowd->PlayAudioInstantly(quiet);
    Resources::UnloadUnusedAssets();
    RunFrames(2);
    whistle->PlayAudioInstantly(quiet);
    whistle->PlayAudioInstantly(loud);
    EXPECT_EQ(whistle->GetComponent<AudioSource>()->clip(), first.Lock())
        << "the same clip, for any player of the match, not a second decoding of its file";
    // Two players at full volume: the crowd with the quiet clip and the whistle with the loud one.
    EXPECT_HEARD(1000 + 10000);
    // The match's players go at the clearing, and what they played with them.
    MainThread::Post(ResManager::DestroyAll);
    RunFrames(2);
    EXPECT_FALSE(AudioManager::GetPlayer("crowd"));
    EXPECT_FALSE(first.Lock());

    // A player that outlives the clearing keeps nothing, so nothing outlives the match through it.
    const Ref<AudioPlayer> lasting = AudioManager::LastingPlayer("ui");
    lasting->PlayAudioInstantly(loud);
    const Weak<AudioClip> played = lasting->GetComponent<AudioSource>()->clip();
    lasting->PlayAudioInstantly(quiet);
    MainThread::Post(ResManager::DestroyAll);
    RunFrames(2);
    EXPECT_TRUE(AudioManager::GetPlayer("ui"));
    EXPECT_FALSE(played.Lock());
}

TEST_F(Audio, ANewListFadesTheMusicOutAndIsHeardAtTheNextPlay) {
    // Fading with nothing playing must do no harm; the empty error list at the end covers this
    // call too.
    MusicManager::FadeOut();
    RunFrames();
    MusicManager::Play({quiet});
    MusicManager::Play({loud});
    RunSeconds(1);
    // Still the quiet clip, on its way down. The new list stays silent after the fade until Play
    // is called without a list.
    EXPECT_HEARD(100);
    RunSeconds(1.1);
    EXPECT_HEARD(0);
    MusicManager::Play();
    EXPECT_HEARD(4000);
    EXPECT_THAT(console.Errors(), testing::IsEmpty());
}

TEST_F(Audio, StoppingAndPlayingAtOnceLeavesOneLoop) {
    MusicManager::Play({"missing"});
    MusicManager::Stop();
    MusicManager::Play();
    const int before = console.Count("Audio clip not found");
    RunFrames(10);
    // A missing clip is tried at most once a frame by one loop, so 10 frames log at most 10
    // errors. A loop left over from before Stop would double that.
    EXPECT_LE(console.Count("Audio clip not found") - before, 10);
}

TEST(AudioTables, AreReadOnceAndAMissingOneIsEmpty) {
    PlaceScript("coregame.AudioConfig",
                "return {AudioVolume = {BASE = 0.5}, ScoreCommentaryTable = {{'0-0'}, {'1-0', '1-1'}}}");
    UiEnv();
    EXPECT_FALSE(AudioConfig::paths());
    AudioConfig::Init();
    // The Lua table is changed and Init called again from the scripts; the volume stays at 0.5
    // because the second call reads nothing.
    RunUi("require('coregame.AudioConfig').AudioVolume.BASE = 1; CS.AudioConfig.Init()");
    EXPECT_EQ(RunUi("return CS.AudioConfig.isInit").As<bool>(), true);
    EXPECT_EQ(AudioConfig::audioVolume()["BASE"], 0.5f);
    // Indices start at 0 here and at 1 in Lua, so [1][1] is the second entry of the second list.
    EXPECT_EQ(AudioConfig::scoreCommentaryTable()[1][1], "1-1");
    // The module has no such table: before Init the list is null, afterwards it is there and
    // empty.
    EXPECT_EQ(AudioConfig::paths().Count(), 0);
}

}
}
