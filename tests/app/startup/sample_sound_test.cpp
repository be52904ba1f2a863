#include "match/host/bridge/data_provider.h"
#include "match/scene/audio/audio_manager.h"
#include "platform/engine/audio/audio_source.h"
#include "platform/engine/canvas/widgets/button.h"
#include "platform/engine/frame/application.h"
#include "platform/engine/frame/time.h"
#include "platform/engine/system/preferences.h"
#include "support/frames.h"
#include "support/startup_sample.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <thread>

// Under a sanitizer the frame loop falls far behind the sound device, so a clip is no longer found where the
// device had got to when it started.
#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define QX_SOUND_TIMING_UNRELIABLE 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define QX_SOUND_TIMING_UNRELIABLE 1
#endif
#ifdef QX_SOUND_TIMING_UNRELIABLE
#define SKIP_WHEN_SOUND_TIMING_UNRELIABLE() GTEST_SKIP() << "a sanitizer's build is too slow to place clips in the mix"
#else
#define SKIP_WHEN_SOUND_TIMING_UNRELIABLE() (void)0
#endif

namespace qx {
namespace {

using namespace Engine;
using namespace Testing;
using WallClock = std::chrono::steady_clock;

/// A clip that a player started, as the mix should hold it: its samples times the source's volume, from about where
/// the device had got to when it started.
struct Start {
    std::string category;
    double seconds;
    // The engine's game time when it started, which a slow frame on a loaded machine holds back against the wall.
    double gameSeconds;
    Mixer::Samples samples;
    float volume;
    size_t recorded;
};

/// Runs the sample's match with the sound device's disk driver, one frame each 1/30 s of wall time, and notes the
/// clips that the crowd's and the commentary's players start, until the match clock has passed `matchSeconds`. The
/// opening's cut-scenes hold that clock for a while, and the sound goes on meanwhile: the recording holds them too.
struct RecordedMatch {
    explicit RecordedMatch(float matchSeconds) {
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
        // A little faster than the wall clock, so that a clip is mixed whole before the clock ends it.
        setenv("SDL_DISKAUDIODELAY", "22", 1);
        WriteFile(Application::persistentDataPath() + "/GlogCtrl.txt", "IsLogStackTraceEnabled|0");
        BootSample();
        ApplicationSettings settings = Application::Settings();
        settings.isHeadless = false;
        Application::Configure(settings);
        EXPECT_TRUE(RunUntilShown("menu_kick_off"));
        SceneObject::Find("menu_kick_off")->GetComponent<UI::Button>()->onClick->Invoke();
        std::map<std::string, Ref<AudioClip>> playing;
        auto next = WallClock::now();
        std::optional<WallClock::time_point> first;
        const auto limit = WallClock::now() + std::chrono::minutes(2);
        while (DataProvider::publishedMatchTime <= matchSeconds && WallClock::now() < limit) {
            RunFrames();
            for (const std::string& category : Categories()) {
                const Ref<AudioPlayer> player = AudioManager::GetPlayer(category);
                const Ref<AudioSource> source = player ? player->GetComponent<AudioSource>() : nullptr;
                if (!source || !source->isPlaying() || playing[category] == source->clip())
                    continue;
                playing[category] = source->clip();
                first = first.value_or(WallClock::now());
                starts.push_back({category, std::chrono::duration<double>(WallClock::now() - *first).count(),
                                  Time::time(), source->clip()->Samples(), source->volume(), Recorded()});
            }
            // A frame that came late is not caught up with: the match never runs ahead of the wall clock.
            next = std::max(next + std::chrono::microseconds(33333), WallClock::now());
            std::this_thread::sleep_until(next);
        }
        EXPECT_GT(DataProvider::publishedMatchTime, matchSeconds) << "the match clock got there in time";
    }

    /// The frames of the mix that the device has written so far. The device takes the mix at a pace of its own,
    /// which slow frames and a loaded machine make uneven against the wall clock: where the recording had got to is
    /// where a clip started then begins.
    size_t Recorded() const {
        std::error_code error;
        const auto bytes = std::filesystem::file_size(file, error);
        return error ? 0 : static_cast<size_t>(bytes) / (2 * sizeof(int16_t));
    }

    static std::vector<std::string> Categories() {
        std::vector<std::string> categories = {"commentary",       "audienceBg",   "audienceBg2",
                                               "audienceReaction", "audienceSong", "audienceNormalPlayOn"};
        for (int n = 0; n < 6; ++n)
            categories.push_back("audienceOther_" + std::to_string(n));
        return categories;
    }

    /// The left channel of the recording.
    std::vector<float> Left() const {
        const std::string bytes = ReadFile(file);
        std::vector<float> left(bytes.size() / 4);
        for (size_t i = 0; i < left.size(); ++i)
            left[i] = static_cast<float>(reinterpret_cast<const int16_t*>(bytes.data())[2 * i]);
        return left;
    }

    const std::string file = ScratchFolder() / "mix.raw";
    std::vector<Start> starts;
};

/// Where the clip lies in the recording near `around`, by correlation, with its gain there: the clip's samples
/// times its volume are in the mix when the gain is that volume, and the other sounds do not correlate with it.
struct Match {
    size_t at;
    double correlation;
    double gain;
};

Match Find(const std::vector<float>& mix, const std::vector<float>& clip, size_t around, size_t reach) {
    const size_t from = around > reach ? around - reach : 0;
    const size_t to = std::min(around + reach, mix.size() - clip.size());
    const auto score = [&](size_t at, size_t step) {
        double product = 0, clipEnergy = 0, mixEnergy = 0;
        for (size_t i = 0; i < clip.size(); i += step) {
            product += mix[at + i] * clip[i];
            clipEnergy += clip[i] * clip[i];
            mixEnergy += mix[at + i] * mix[at + i];
        }
        const double correlation = product / std::sqrt(std::max(clipEnergy * mixEnergy, 1.0));
        return Match{at, correlation, product / std::max(clipEnergy, 1.0)};
    };
    Match best{from, -1, 0};
    for (size_t at = from; at < to; at += 4)
        if (const Match coarse = score(at, 4); coarse.correlation > best.correlation)
            best = coarse;
    const size_t centre = best.at;
    best = score(centre, 1);
    for (size_t at = centre > 4 ? centre - 4 : 0; at <= std::min(centre + 4, to); ++at)
        if (const Match fine = score(at, 1); fine.correlation > best.correlation)
            best = fine;
    return best;
}

std::vector<float> LeftOf(const Start& start, double seconds) {
    std::vector<float> left;
    const std::vector<int16_t>& samples = *start.samples;
    const size_t count = std::min(samples.size() / 2, static_cast<size_t>(seconds * Mixer::SampleRate));
    left.reserve(count);
    for (size_t i = 0; i < count; ++i)
        left.push_back(samples[2 * i]);
    return left;
}

/// Each clip that was started is in the mix, in the order started, at its volume.
void ExpectEachInOrder(const RecordedMatch& match, const std::vector<float>& mix,
                       const std::function<bool(const Start&)>& which) {
    size_t last = 0;
    int found = 0;
    for (auto each = match.starts.begin(); each != match.starts.end(); ++each) {
        const Start& start = *each;
        if (!which(start))
            continue;
        const size_t around = start.recorded;
        const size_t reach = Mixer::SampleRate / 2;
        // A player plays one clip at a time: the next clip that the same player starts cuts this one off, and only
        // what was heard of it is looked for.
        double heard = 1.5;
        const auto next = std::find_if(std::next(each), match.starts.end(),
                                       [&](const Start& later) { return later.category == start.category; });
        if (next != match.starts.end())
            heard = std::min(heard, next->seconds - start.seconds);
        std::vector<float> clip = LeftOf(start, heard);
        // A clip that starts as the recording ends is looked for as far as it was recorded.
        clip.resize(std::min(clip.size(), mix.size() > around + reach ? mix.size() - around - reach : 0));
        if (clip.size() < Mixer::SampleRate / 20)
            continue;
        const Match spot = Find(mix, clip, around, reach);
        // Away from the clip the correlation is near 0, and so is the gain; the crowd keeps it from 1.
        EXPECT_GT(spot.correlation, 0.2) << start.category << " at " << start.seconds << " s, found off by "
                                         << (static_cast<double>(spot.at) - static_cast<double>(around)) /
                                                Mixer::SampleRate
                                         << " s";
        // The crowd under a short kick moves its gain by up to a fifth.
        EXPECT_NEAR(spot.gain, start.volume, 0.2 * start.volume) << start.category << " at " << start.seconds;
        EXPECT_GE(spot.at, last) << start.category << " at " << start.seconds << " s is out of order";
        last = spot.at;
        ++found;
    }
    EXPECT_GT(found, 0);
}

bool IsKick(const Start& start) {
    // The kicks are the crowd's only clips of 0.15 s.
    return start.category.starts_with("audienceOther_") && start.samples->size() / 2 < Mixer::SampleRate / 5;
}

TEST(SampleSound, TheMixHoldsTheCrowdFromTheOpeningTheKicksAndEachSpokenClipInOrder) {
    SKIP_WHEN_SOUND_TIMING_UNRELIABLE();
    Testing::InOwnProcess([] {
        const ConsoleCapture console;
        // The kick-off comes at 5 s of the clock; the first passes follow.
        const RecordedMatch match(14);
        const std::vector<float> mix = match.Left();
        ASSERT_FALSE(match.starts.empty());
        const auto base = std::ranges::find(match.starts, std::string("audienceBg"), &Start::category);
        ASSERT_NE(base, match.starts.end());
        EXPECT_LT(base->seconds, 0.05) << "the crowd is heard from the opening";
        const auto second = std::ranges::find(match.starts, std::string("audienceBg2"), &Start::category);
        ASSERT_NE(second, match.starts.end());
        // It waits as many seconds of game time as the first one's volume, 0.6.
        EXPECT_GT(second->gameSeconds - base->gameSeconds, 0.5);
        EXPECT_LT(second->gameSeconds - base->gameSeconds, 1);
        ExpectEachInOrder(match, mix, [](const Start& start) { return start.category == "audienceBg"; });
        ExpectEachInOrder(match, mix, IsKick);
        ExpectEachInOrder(match, mix, [](const Start& start) { return start.category == "commentary"; });
        const auto spoken = std::ranges::count(match.starts, std::string("commentary"), &Start::category);
        EXPECT_GE(spoken, 3) << "the kick-off and the first passes";
        EXPECT_THAT(console.Errors(), testing::IsEmpty());
    });
}

TEST(SampleSound, WithTheCommentarySwitchedOffOnlyTheCrowdIsHeard) {
    SKIP_WHEN_SOUND_TIMING_UNRELIABLE();
    Testing::InOwnProcess([] {
        Preferences::SetString("keyIsPlayCommentaryAudio", "Stop");
        const RecordedMatch match(10);
        const std::vector<float> mix = match.Left();
        EXPECT_EQ(std::ranges::count(match.starts, std::string("commentary"), &Start::category), 0);
        ExpectEachInOrder(match, mix, [](const Start& start) { return start.category == "audienceBg"; });
        ExpectEachInOrder(match, mix, IsKick);
    });
}

}
}
