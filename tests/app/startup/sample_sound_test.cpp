#include "match/host/bridge/data_provider.h"
#include "match/scene/audio/audio_manager.h"
#include "platform/engine/audio/audio_source.h"
#include "platform/engine/canvas/widgets/button.h"
#include "platform/engine/frame/application.h"
#include "platform/engine/frame/clock.h"
#include "platform/engine/frame/time.h"
#include "platform/engine/system/preferences.h"
#include "support/frames.h"
#include "support/startup_sample.h"

#include <fmt/format.h>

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

/// A clip that a player started, as the mix should hold it: its samples times the source's volume, from where the
/// device had got to when it started. That lies between where the recording stood before and after the frame that
/// started it: a slow frame on a loaded machine widens the span, as the device goes on meanwhile.
struct Start {
    std::string category;
    double seconds;
    // The engine's game time when it started, which a slow frame on a loaded machine holds back against the wall.
    double gameSeconds;
    Mixer::Samples samples;
    float volume;
    bool loops;
    size_t recordedBefore;
    size_t recorded;
};

/// Runs the sample's match with the sound device's disk driver, one frame each 1/30 s of wall time, and notes the
/// clips that the crowd's and the commentary's players start, until the match clock has passed `matchSeconds`. The
/// opening's cut-scenes hold that clock for a while, and the sound goes on meanwhile: the recording holds them too.
struct RecordedMatch {
    explicit RecordedMatch(float matchSeconds) {
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
        // A half faster than the wall clock (a buffer of 1024 frames is 23 ms of sound), so that a clip is mixed whole
        // before the clock ends it, even when a loaded machine holds the device's thread back by a few buffers: a
        // player that plays the same clip again at once (the crowd's kicks) would cut off what was not yet mixed.
        setenv("SDL_DISKAUDIODELAY", "15", 1);
        WriteFile(Application::persistentDataPath() + "/GlogCtrl.txt", "IsLogStackTraceEnabled|0");
        BootSample();
        ApplicationSettings settings = Application::Settings();
        settings.isHeadless = false;
        Application::Configure(settings);
        EXPECT_TRUE(RunUntilShown("menu_kick_off"));
        SceneObject::Find("menu_kick_off")->GetComponent<UI::Button>()->onClick->Invoke();
        // What each player was last seen playing, and when on the clock that began: a player that plays the same clip
        // again (the crowd's players play a kick as often as it is asked for) starts it anew.
        std::map<std::string, std::pair<Ref<AudioClip>, double>> playing;
        auto next = WallClock::now();
        std::optional<WallClock::time_point> first;
        const auto limit = WallClock::now() + std::chrono::minutes(2);
        while (DataProvider::publishedMatchTime <= matchSeconds && WallClock::now() < limit) {
            const size_t before = Recorded();
            RunFrames();
            for (const std::string& category : Categories()) {
                const Ref<AudioPlayer> player = AudioManager::GetPlayer(category);
                const Ref<AudioSource> source = player ? player->GetComponent<AudioSource>() : nullptr;
                if (!source || !source->isPlaying())
                    continue;
                const double began = Clock::Now() - source->time();
                const auto [clip, seen] = std::exchange(playing[category], {source->clip(), began});
                // A looping clip begins anew on the clock with each round.
                if (clip == source->clip() && (source->loop() || std::abs(began - seen) < 0.005))
                    continue;
                first = first.value_or(WallClock::now());
                starts.push_back({category, std::chrono::duration<double>(WallClock::now() - *first).count(),
                                  Time::time(), source->clip()->Samples(), source->volume(), source->loop(), before,
                                  Recorded()});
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

/// Where the clip lies in the recording between `low` and `high`, by correlation, with its gain there: the clip's
/// samples times its volume are in the mix when the gain is that volume, and the other sounds do not correlate with it.
/// The mixer starts a voice at the first frame of a device buffer, so only those frames are tried: over every frame
/// of the span the loud crowd and commentary under a short kick give a better correlation somewhere else now and then.
struct Match {
    size_t at;
    double correlation;
    double gain;
};

Match Find(const std::vector<float>& mix, const std::vector<float>& clip, size_t low, size_t high) {
    const size_t buffer = Mixer::BufferFrames;
    const size_t to = std::min(high, mix.size() - clip.size());
    Match best{low, -1, 0};
    for (size_t at = (low + buffer - 1) / buffer * buffer; at <= to; at += buffer) {
        double product = 0, clipEnergy = 0, mixEnergy = 0;
        for (size_t i = 0; i < clip.size(); ++i) {
            product += mix[at + i] * clip[i];
            clipEnergy += clip[i] * clip[i];
            mixEnergy += mix[at + i] * mix[at + i];
        }
        const double correlation = product / std::sqrt(std::max(clipEnergy * mixEnergy, 1.0));
        if (correlation > best.correlation)
            best = {at, correlation, product / std::max(clipEnergy, 1.0)};
    }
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

/// A clip that was started, as far as it was heard, and where the mix holds it.
struct Heard {
    const Start* start;
    // Empty when too little of it was heard or recorded to look for.
    std::vector<float> clip;
    Match spot;
    // The whole clip, round after round from where it was found, of one that loops and that no later clip of its
    // player cuts off: the crowd's bed under everything else. Empty for the others.
    std::vector<float> rounds;
};

/// Each clip that was started, found in the mix from where the device stood in the frame that started it.
std::vector<Heard> FindEach(const RecordedMatch& match, const std::vector<float>& mix) {
    // The device writes each buffer after it has mixed it, and the mixer may have mixed the next one already: a clip
    // that a frame started begins where the recording stood before that frame, or up to two buffers after where it
    // stood after it.
    const size_t lead = 2 * Mixer::BufferFrames;
    std::vector<Heard> found;
    for (auto each = match.starts.begin(); each != match.starts.end(); ++each) {
        const Start& start = *each;
        // A player plays one clip at a time: the next clip that the same player starts cuts this one off, and only
        // what was heard of it is looked for. That is counted on the wall clock and on the device's, whose pace
        // against the wall a loaded machine changes, and the shorter holds.
        double heard = 1.5;
        const auto next = std::find_if(std::next(each), match.starts.end(),
                                       [&](const Start& later) { return later.category == start.category; });
        if (next != match.starts.end()) {
            const double mixed = next->recordedBefore > start.recorded + lead
                                     ? double(next->recordedBefore - start.recorded - lead) / Mixer::SampleRate
                                     : 0;
            heard = std::min({heard, next->seconds - start.seconds, mixed});
        }
        Heard clip{&start, LeftOf(start, heard), {}, {}};
        if (start.loops && next == match.starts.end())
            clip.rounds = LeftOf(start, 1e6);
        const size_t low = start.recordedBefore;
        const size_t high = start.recorded + lead;
        // A clip that starts as the recording ends is looked for as far as it was recorded.
        clip.clip.resize(std::min(clip.clip.size(), mix.size() > high ? mix.size() - high : 0));
        if (clip.clip.size() < Mixer::SampleRate / 20)
            clip.clip.clear();
        else
            clip.spot = Find(mix, clip.clip, low, high);
        found.push_back(std::move(clip));
    }
    return found;
}

/// The gain of one clip where it was found, with the others that were found over it there taken out: the mix is the
/// sum of them all at their volumes, and the crowd's bed or a spoken line under a short kick moves the kick's own gain
/// a long way.
double GainApart(const std::vector<Heard>& all, const Heard& one, const std::vector<float>& mix) {
    const size_t from = one.spot.at, to = from + one.clip.size();
    std::vector<const Heard*> parts = {&one};
    for (const Heard& other : all)
        if (&other != &one && !other.clip.empty() && other.spot.correlation > 0.2 && other.spot.at < to &&
            (!other.rounds.empty() || other.spot.at + other.clip.size() > from))
            parts.push_back(&other);
    const auto sample = [&](const Heard& part, size_t at) {
        if (at < part.spot.at)
            return 0.0f;
        if (!part.rounds.empty())
            return part.rounds[(at - part.spot.at) % part.rounds.size()];
        return at < part.spot.at + part.clip.size() ? part.clip[at - part.spot.at] : 0.0f;
    };
    // The least squares over the clip's span: each part's gain, such that their sum is nearest to the mix.
    const size_t n = parts.size();
    std::vector<std::vector<double>> system(n, std::vector<double>(n + 1, 0));
    for (size_t at = from; at < to; ++at)
        for (size_t i = 0; i < n; ++i) {
            const double a = sample(*parts[i], at);
            if (a == 0)
                continue;
            for (size_t j = 0; j < n; ++j)
                system[i][j] += a * sample(*parts[j], at);
            system[i][n] += a * mix[at];
        }
    // The equations are symmetric and their diagonal holds each part's energy over the span, so no row needs to be
    // swapped. A part that is all but silent over the span, or that the others already make up, is left out.
    const double energy = system[0][0];
    for (size_t column = 0; column < n; ++column) {
        if (system[column][column] <= 1e-6 * energy) {
            for (size_t k = 0; k <= n; ++k)
                system[column][k] = 0;
            for (size_t row = 0; row < n; ++row)
                system[row][column] = 0;
            system[column][column] = 1;
            continue;
        }
        for (size_t row = 0; row < n; ++row)
            if (row != column) {
                const double factor = system[row][column] / system[column][column];
                for (size_t k = column; k <= n; ++k)
                    system[row][k] -= factor * system[column][k];
            }
    }
    return system[0][n] / system[0][0];
}

/// The clips found within a second of one, for a failure's message.
std::string Around(const std::vector<Heard>& all, const Heard& one, const std::vector<float>& mix) {
    std::string text;
    size_t clipped = 0;
    for (size_t at = one.spot.at; at < std::min(mix.size(), one.spot.at + one.clip.size()); ++at)
        clipped += std::abs(mix[at]) >= 32767;
    text += fmt::format(" ({} samples of the mix at its limits there)", clipped);
    for (const Heard& other : all)
        if (std::abs(other.start->seconds - one.start->seconds) < 1)
            text += fmt::format("\n  {} at {:.3f} s, volume {}, {} samples heard of {}, recorded {} to {}, found at {} "
                                "(correlation {:.2f}, gain {:.2f}){}",
                                other.start->category, other.start->seconds, other.start->volume, other.clip.size(),
                                other.start->samples->size() / 2, other.start->recordedBefore, other.start->recorded,
                                other.spot.at, other.spot.correlation, other.spot.gain, &other == &one ? " <" : "");
    return text;
}

/// Each clip that was started is in the mix, in the order started, at its volume.
void ExpectEachInOrder(const RecordedMatch& match, const std::vector<float>& mix,
                       const std::function<bool(const Start&)>& which) {
    const std::vector<Heard> all = FindEach(match, mix);
    size_t last = 0;
    int found = 0;
    for (const Heard& each : all) {
        const Start& start = *each.start;
        if (!which(start) || each.clip.empty())
            continue;
        const Match& spot = each.spot;
        // Away from the clip the correlation is near 0, and so is the gain; the crowd keeps it from 1.
        EXPECT_GT(spot.correlation, 0.2) << start.category << " at " << start.seconds << " s, found "
                                         << (static_cast<double>(spot.at) - static_cast<double>(start.recorded)) /
                                                Mixer::SampleRate
                                         << " s from where the device stood after its frame" << Around(all, each, mix);
        // What no clip here stands for moves the gain by up to a fifth.
        EXPECT_NEAR(GainApart(all, each, mix), start.volume, 0.2 * start.volume)
            << start.category << " at " << start.seconds << Around(all, each, mix);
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
