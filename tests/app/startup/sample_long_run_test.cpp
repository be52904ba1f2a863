#include "app/binding/host_classes.h"
#include "app/binding/lua_env.h"
#include "match/animation/maths/random.h"
#include "match/host/bridge/core_game_controller.h"
#include "match/host/bridge/data_provider.h"
#include "match/host/clock/time_line.h"
#include "match/hud/fight_menu_manager.h"
#include "match/hud/pre_match_panels.h"
#include "platform/engine/canvas/widgets/button.h"
#include "platform/engine/frame/application.h"
#include "platform/engine/frame/frame_loop.h"
#include "platform/engine/maths/random.h"
#include "platform/engine/render/device/gpu_handle.h"
#include "platform/engine/scene/scene_object.h"
#include "resources/assets/res_tables.h"
#include "script/binding/hosts/vantel_lua.h"
#include "support/frames.h"
#include "support/screen_pixels.h"
#include "support/startup_sample.h"
#include "support/uiworld_scripts.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <malloc.h>
#include <random>
#include <unistd.h>

namespace qx {
namespace {

using namespace Engine;
using namespace Testing;
using CoreGame::CoreGameController;
using CoreGame::UI::Views::FightMenuManager;

size_t EntriesOf(const char* folder) {
    return std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator());
}

/// A figure of this process's memory in KiB, such as "VmHWM", the high-water mark of its resident set.
int64_t MemoryKiB(std::string_view figure) {
    const std::string status = ReadFile("/proc/self/status");
    const size_t at = status.find(std::string(figure) + ":");
    return at == std::string::npos ? -1 : std::strtoll(status.c_str() + at + figure.size() + 1, nullptr, 10);
}

/// The high-water mark since the last call, in KiB: the system sets it back to the resident set of now. Where it
/// refuses that, the figures are the high-water marks since the start, and their highest is the same.
int64_t PeakSinceLastKiB() {
    const int64_t peak = MemoryKiB("VmHWM");
    std::ofstream("/proc/self/clear_refs") << "5";
    return peak;
}

/// What the resident set holds, in KiB: the heap's blocks in use, the blocks that it maps apart (a MiB and more), and
/// the pages of mapped files (the program and its libraries). The rest is the heap's free pages that it has not given
/// back yet, the threads' stacks and what the graphics driver maps itself, less the pages of the blocks mapped apart
/// that were never touched: it can be below 0.
struct Composition {
    int64_t resident = 0;
    int64_t heapInUse = 0;
    int64_t mappedApart = 0;
    int64_t files = 0;

    static Composition Now() {
        const std::string status = ReadFile("/proc/self/status");
        const auto figure = [&](std::string_view name) {
            const size_t at = status.find(std::string(name) + ":");
            return at == std::string::npos ? -1 : std::strtoll(status.c_str() + at + name.size() + 1, nullptr, 10);
        };
        const auto heap = mallinfo2();
        return {.resident = figure("VmRSS"),
                .heapInUse = static_cast<int64_t>(heap.uordblks >> 10),
                .mappedApart = static_cast<int64_t>(heap.hblkhd >> 10),
                .files = figure("RssFile")};
    }
    std::string ToString() const {
        return fmt::format("{} (heap in use {}, mapped apart {}, files {}, other {})", resident, heapInUse, mappedApart,
                           files, resident - heapInUse - mappedApart - files);
    }
};

/// The resident set at the end of each frame, and what it held at the highest of them since the last Restart: a
/// match's peak (the high-water mark) falls inside a frame, 1 to 3 MiB above that.
class FramesHigh {
public:
    FramesHigh() {
        Engine::FrameLoop::Add(Engine::FrameLoop::Phase::Present, "resident high", [this] { Follow(); });
    }
    const Composition& High() const { return high; }
    void Restart() { high = {}; }

private:
    /// One page figure a frame; the composition only where the set has risen by a MiB since the last one taken.
    void Follow() {
        long pages = 0;
        long resident = 0;
        if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
            if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2)
                resident = 0;
            std::fclose(statm);
        }
        if (resident * pageKiB > high.resident + 1024)
            high = Composition::Now();
    }

    const int64_t pageKiB = sysconf(_SC_PAGESIZE) / 1024;
    Composition high;
};

/// What a match may leave behind in the client once the menu is back. The objects leave out the descriptors of the
/// package's assets, which the resource manager keeps for each path that has been asked for: a match that dresses its
/// athletes in other shoes or plays other voices asks for other paths, up to the package's whole index. Nor do the
/// device's objects count its programs, which it keeps for each shader and way of drawing with it that was ever drawn,
/// up to the package's shaders in all their ways: they are counted apart.
struct Holdings {
    int64_t objects = 0;
    size_t threads = 0;
    size_t files = 0;
    int64_t gpuObjects = 0;
    int64_t programs = 0;
    int menuReferences = 0;
    int matchReferences = 0;
    int matchStates = 0;

    bool operator==(const Holdings&) const = default;
    /// The menu shows the goals of the last match, and a text of other digits holds other glyphs and may fill another
    /// page of the font's texture: the objects and the device's objects may swing by that much between two visits.
    bool IsLike(const Holdings& other) const {
        constexpr int swing = 4;
        const auto near = [](int64_t a, int64_t b) { return std::abs(a - b) <= swing; };
        return near(objects, other.objects) && near(gpuObjects, other.gpuObjects) && threads == other.threads &&
               files == other.files && menuReferences == other.menuReferences &&
               matchReferences == other.matchReferences && matchStates == other.matchStates;
    }
    friend void PrintTo(const Holdings& held, std::ostream* out) {
        *out << fmt::format("{{objects {}, threads {}, files {}, GPU objects {}, programs {}, menu world references "
                            "{}, match world references {}, match world states {}}}",
                            held.objects, held.threads, held.files, held.gpuObjects, held.programs, held.menuReferences,
                            held.matchReferences, held.matchStates);
    }

    /// Each count's lowest over the visits.
    template <class Visits>
    static Holdings Lowest(Visits first, Visits last) {
        Holdings low = *first;
        for (auto visit = first; visit != last; ++visit)
            low = {.objects = std::min(low.objects, visit->objects),
                   .threads = std::min(low.threads, visit->threads),
                   .files = std::min(low.files, visit->files),
                   .gpuObjects = std::min(low.gpuObjects, visit->gpuObjects),
                   .programs = std::min(low.programs, visit->programs),
                   .menuReferences = std::min(low.menuReferences, visit->menuReferences),
                   .matchReferences = std::min(low.matchReferences, visit->matchReferences),
                   .matchStates = std::min(low.matchStates, visit->matchStates)};
        return low;
    }

    /// Each count's median over the visits, which one visit's swing either way does not move.
    template <class Visits>
    static Holdings Median(Visits first, Visits last) {
        const auto middle = [&](auto field) {
            std::vector<std::remove_cvref_t<decltype((*first).*field)>> values;
            for (auto visit = first; visit != last; ++visit)
                values.push_back((*visit).*field);
            std::ranges::nth_element(values, values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2));
            return values[values.size() / 2];
        };
        return {.objects = middle(&Holdings::objects),
                .threads = middle(&Holdings::threads),
                .files = middle(&Holdings::files),
                .gpuObjects = middle(&Holdings::gpuObjects),
                .programs = middle(&Holdings::programs),
                .menuReferences = middle(&Holdings::menuReferences),
                .matchReferences = middle(&Holdings::matchReferences),
                .matchStates = middle(&Holdings::matchStates)};
    }

    static Holdings Now() {
        return {.objects = Object::LiveCount() - Quarrix::VantelFramework::ResTables::Get().AssetDescs.Count(),
                .threads = EntriesOf("/proc/self/task"),
                .files = EntriesOf("/proc/self/fd"),
                .gpuObjects = GpuHandle::LiveCount() - GpuHandle::LiveCount(GpuHandle::Kind::Program),
                .programs = GpuHandle::LiveCount(GpuHandle::Kind::Program),
                // A type that the menus' scripts reach first in a later match (the manual choices' figures, say) is
                // built then, and its two tables are kept for good, bounded by the program's types.
                .menuReferences = UiEnv()->LiveReferences() - UiEnv()->TypeReferences(),
                .matchReferences = VantelLua::GlobalLua()->LiveReferences(),
                .matchStates = LuaState::OpenStates()};
    }
};

/// A handle on a script value that the host has let go of gives its reference back at the menus' world's next
/// housekeeping tick, which the scripts' components run once a second of game time: until then the reference counts
/// as held. The counts take that tick themselves, once the collections have let go of what they found, so that what
/// the last second dropped is not counted, whatever the moment of the tick.
void ReleaseDroppedReferences() {
    UiEnv()->Tick();
}

/// Once the menu is back: what its scene let go of goes at later safe points, and what the scripts still reference
/// goes when their collectors get to it, which they do a little each frame. Counts once all that has settled.
Holdings Settled() {
    Holdings before{.objects = -1};
    for (int settle = 0; settle < 20 && !(before == Holdings::Now()); ++settle) {
        before = Holdings::Now();
        RunUi("collectgarbage('collect') collectgarbage('collect')");
        const Value collect[] = {std::string("collect")};
        VantelLua::GlobalLua()->CallGlobal("collectgarbage", collect);
        RunFrames(30);
        System::GC::Collect();
        ReleaseDroppedReferences();
        // Drawing a frame lets the device delete what was dropped since the last one.
        ReadPixel(0, 0);
    }
    return Holdings::Now();
}

/// The simulation waits at its game over, and the clock has shown all that it sent.
bool IsOver() {
    const std::string operation = DataProvider::operationJson;
    return operation.find("GameOver") != std::string::npos &&
           DataProvider::publishedMatchTime >= DataProvider::latestTime;
}

/// Runs that many frames, or fewer when the match ends first.
void PlayFor(int frames) {
    for (int frame = 0; frame < frames && !IsOver(); ++frame)
        RunFrames();
}

/// Runs frames until the match's clock reaches that many seconds of the simulation, or the match ends first. The
/// sample's match runs on to about 185 s, with its first half ending at 90 s.
void PlayUntil(double seconds) {
    while (!IsOver() && TimeLine::Exists() && TimeLine::GetInstance()->TLMatchTime() < seconds)
        RunFrames();
}

void Retry(const ConsoleCapture& console, int round) {
    const int ended = console.Count("Core game thread ended. Execution time: ");
    const int started = console.Count("Core game thread started successfully.");
    ClickOnceShown("match_retry");
    // The old worker ends first; the new one starts the match again from kick-off.
    ASSERT_TRUE(RunUntil([&] {
        return console.Count("Core game thread ended. Execution time: ") == ended + 1 &&
               console.Count("Core game thread started successfully.") == started + 1;
    })) << round;
    EXPECT_LT(TimeLine::GetInstance()->TLMatchTime(), 1) << round;
    // The retried match shows its pre-match panel again, which the user skips.
    const Ref<FightMenuManager> root = FightMenuManager::GetInstance();
    ASSERT_TRUE(root && root->preMatchPanelView);
    ASSERT_TRUE(RunUntil([&] { return root->preMatchPanelView->sceneObject()->activeInHierarchy(); })) << round;
    root->preMatchPanelView->OnSkipClickOrOnPreMatchOver();
    ASSERT_TRUE(RunUntil([] { return TimeLine::GetInstance()->TLMatchTime() > 1; })) << round;
}

/// The seed of QX_LONG_RUN_SEED, so that a failed run can be played again, or else a new one.
unsigned Seed() {
    const char* given = std::getenv("QX_LONG_RUN_SEED");
    return given ? static_cast<unsigned>(std::strtoul(given, nullptr, 10)) : std::random_device()();
}

// Twenty matches in a row, each retried a few times and then played out or left at a random moment; the first two
// are retried twice and played out, so that the peak has seen the most that a match asks for: the old match's
// leaving beside the new one's start, and the settlement. After the second the client holds what it held
// after it, the resident set, once the menu is back, does not creep up, and the later matches raise the peak by little.
TEST(SampleLongRun, MatchesInARowLeaveTheClientAsTheyFoundIt) {
    Testing::InOwnProcess([&] {
        const unsigned seed = Seed();
        // On the output, which ctest keeps even when it ends the run at its time limit: this process's error stream
        // reaches the test's log only when it fails.
        std::printf("The seed is %u: QX_LONG_RUN_SEED=%u plays this run again.\n", seed, seed);
        std::fflush(stdout);
        SCOPED_TRACE(fmt::format("seed {}", seed));
        std::mt19937 random(seed);
        // The client's own choices (the openings, the athletes' dress, the commentary) come from its shared
        // generators, which start from the seed too: a run played again meets the same matches for a while, until the
        // worker's timing sets their draws apart (a run played again showed its first eight openings alike).
        MathUtils::Random::RandomSeed(static_cast<int>(seed));
        Engine::Random::InitState(static_cast<int>(seed));
        const auto chance = [&](double p) { return std::bernoulli_distribution(p)(random); };
        const auto between = [&](int low, int high) { return std::uniform_int_distribution(low, high)(random); };

        const ConsoleCapture console;
        WriteInfoLines();
        BootSample();
        // The frame loop keeps its work to the end of the process, and so does this.
        static FramesHigh framesHigh;
        // A sanitizer's build looks for what each match leaks in fewer of them.
        constexpr int matches = slowFrames ? 8 : 20;
        // The exits fall anywhere in the match's time, in an attack's choice, the replay of a goal, half time or the
        // second half. The retries come in its first 30 s, as alike as the peak is judged: one retried later, where
        // the old match holds more beside the new one's start, peaks up to 9 MiB higher, which would hide a leak.
        const auto anyMoment = [&] { return std::uniform_real_distribution(1.0, 185.0)(random); };
        std::vector<Holdings> visits;
        // Each match's peak, from the menu before it to the menu after it; the first also holds the boot's. Beside it,
        // how the match went: a match played out and one retried reach higher than one left early.
        std::vector<int64_t> peaks;
        std::string peaksTold;
        std::vector<int64_t> resident;
        // The device's programs at each visit.
        std::vector<int64_t> programs;
        // The heap in use at each visit, in KiB.
        std::vector<int64_t> inUse;
        // What each match's highest frame and the menu after it held.
        std::string heldTold;
        int workers = 0;
        for (int match = 0; match < matches; ++match) {
            const std::string plan = fmt::format("match {} of the run", match);
            ClickOnceShown("menu_kick_off");
            ASSERT_TRUE(RunUntil([] { return TimeLine::Exists() && TimeLine::GetInstance()->TLMatchTime() > 1; }))
                << plan;
            ++workers;
            int retried = 0;
            // Draw a frame of play, so that the match's meshes and textures reach the device.
            ReadPixel(0, 0);
            const bool opening = match < 2;
            for (int retries = opening ? 2 : between(0, 2); retries > 0; --retries) {
                PlayFor(between(1, 900));
                if (IsOver())
                    break;
                Retry(console, match);
                ++workers;
                ++retried;
            }
            if (opening || chance(0.25)) {
                ASSERT_TRUE(RunUntil(IsOver, std::chrono::minutes(slowFrames ? 15 : 3))) << plan;
            } else {
                PlayUntil(anyMoment());
            }
            const int menus = console.Count("OnPopSceneWithoutCurrentImmediate");
            const bool playedOut = IsOver();
            if (playedOut) {
                // The settlement's continue leaves; the match screen's own buttons have gone.
                ClickOnceShown("BtnGameOverContinue");
            } else {
                ClickOnceShown("match_leave");
                if (chance(0.5))
                    ClickOnceShown("match_leave");
            }
            ASSERT_TRUE(RunUntilShown("menu_kick_off")) << plan;
            EXPECT_FALSE(CoreGameController::IsAlive()) << "the exit waited for the worker";
            EXPECT_EQ(console.Count("OnPopSceneWithoutCurrentImmediate"), menus) << "nothing failed on the way";
            const Holdings held = Settled();
            resident.push_back(MemoryKiB("VmRSS"));
            programs.push_back(held.programs);
            inUse.push_back(static_cast<int64_t>(mallinfo2().uordblks >> 10));
            peaks.push_back(PeakSinceLastKiB());
            heldTold += fmt::format("\n  match {}: at its highest frame {}; at the menu {}", match,
                                    framesHigh.High().ToString(), Composition::Now().ToString());
            framesHigh.Restart();
            peaksTold += fmt::format("{}{} ({} after {} retries)", match ? ", " : "", peaks.back(),
                                     playedOut ? "played out" : "left", retried);
            if (match >= 1)
                visits.push_back(held);
        }
        // What a visit to the menu holds may stay up for a while after one match (a collection that has not come
        // round yet), and comes down again; what a match left behind would raise the lows of the later visits. So
        // the lowest counts of the later half must be those of the earlier half.
        const auto half = visits.begin() + static_cast<std::ptrdiff_t>(visits.size() / 2);
        const Holdings earlyLows = Holdings::Lowest(visits.begin(), half);
        const Holdings lateLows = Holdings::Lowest(half, visits.end());
        EXPECT_PRED2([](const Holdings& a, const Holdings& b) { return a.IsLike(b); }, lateLows, earlyLows)
            << testing::PrintToString(visits);
        // What the menu holds swings by a few MiB from one visit to the next; what a match left behind would raise the
        // lows of the later visits. A match that draws in a way that the earlier ones did not (a mesh of another shader
        // or of other bone slots) has the device compile and keep another program, of which the graphics driver keeps
        // about a MiB: the visits are judged from the first at which the programs were all there, in two halves of at
        // least three visits each.
        // The ways in which an athlete is lit, near or far, in the shadow or not, are all ready from its first draw.
        // What only some matches show may still come late with a way of its own: the ground badges, which appear as
        // play starts after some kick-offs and take the athletes' shadows near or far, and a panel of one colour (a
        // run met two such, the badges in the shadow in one match and the panel in another). A program kept for each
        // match would add eighteen.
        EXPECT_LE(programs.back() - programs[1], 3) << testing::PrintToString(programs);
        size_t settled = 1;
        while (settled + 1 < programs.size() && programs[settled] != programs.back())
            ++settled;
        settled = std::min(settled, resident.size() - 6);
        const auto middle = resident.begin() + static_cast<std::ptrdiff_t>((settled + resident.size()) / 2);
        const int64_t early = *std::min_element(resident.begin() + static_cast<std::ptrdiff_t>(settled), middle);
        const int64_t late = *std::min_element(middle, resident.end());
        // The address sanitizer keeps freed memory back in its quarantine, a quarter of a GiB of it, so under the
        // sanitizers the resident set says nothing of what a match left behind: the counts above do.
        if (!slowFrames)
            EXPECT_LT(late - early, 5 * 1024) << "KiB, after each match: " << testing::PrintToString(resident)
                                              << ", with the device's programs: " << testing::PrintToString(programs);
        // Nothing that a match used stays in use at the menu, not even for one visit, as when the graphics driver kept
        // old frames' drawing (some 20 MiB more at a few visits, which the next match then peaked above). The driver
        // may still hold one target's drawing, up to about 10 MiB, at one visit and not at the next.
        if (!slowFrames) {
            const int64_t lowest = *std::min_element(inUse.begin() + 1, inUse.end());
            for (size_t visit = 1; visit < inUse.size(); ++visit)
                EXPECT_LT(inUse[visit] - lowest, 15 * 1024)
                    << "KiB of the heap in use at visit " << visit << ": " << testing::PrintToString(inUse);
        }
        // Each match's peak follows how it went: one played out, and one retried late, peaks some 10 MiB above one
        // left early. The first two went the fullest way that can be planned, and the later ones raise the peak by
        // less than 5 MiB; a leak of 0.3 MiB a match would pass that over the eighteen later matches. The heap's own
        // layout moves the high by a few MiB between two matches that went the same way. Under the sanitizers the
        // quarantine hides it, as above. Nothing is taken off for the device's programs: an athlete's draw has all its
        // ways of lighting ready from its first, so that a later match that brings an athlete nearer or into the
        // shadow compiles nothing that the first ones did not (each program that came late raised a match's peak by
        // about a MiB of the graphics driver's).
        const int64_t firstTwo = std::max(peaks[0], peaks[1]);
        const int64_t raised = *std::max_element(peaks.begin(), peaks.end()) - firstTwo;
        // On the output, which the run shows also when it passes.
        std::printf("The peak of each match, KiB: %s. The later matches raised the peak by %lld KiB. The device's "
                    "programs at each visit: %s. The resident set, KiB:%s\n",
                    peaksTold.c_str(), static_cast<long long>(raised), testing::PrintToString(programs).c_str(),
                    heldTold.c_str());
        std::fflush(stdout);
        if (!slowFrames)
            EXPECT_LT(raised, 5 * 1024) << "KiB: " << peaksTold << "; programs " << testing::PrintToString(programs);
        EXPECT_EQ(console.Count("Core game thread ended. Execution time: "), workers);
        EXPECT_THAT(console.Errors(), testing::IsEmpty());
    });
}

/// Kicks off from the menu and waits for the match's clock to pass its first second.
void KickOff(const std::string& plan) {
    ClickOnceShown("menu_kick_off");
    ASSERT_TRUE(RunUntil([] { return TimeLine::Exists() && TimeLine::GetInstance()->TLMatchTime() > 1; })) << plan;
}

/// How many times the interface has handed the way back to the menu to the scripts.
int MenusAsked() {
    return RunUi("return menusAsked or 0").As<int>();
}

/// Leaves the match by the interface and waits for the menu; the worker has ended on the way, and the scripts were
/// asked once for the menu.
void Leave(const std::string& plan) {
    const int menus = MenusAsked();
    ClickOnceShown("match_leave");
    ASSERT_TRUE(RunUntilShown("menu_kick_off")) << plan;
    EXPECT_FALSE(CoreGameController::IsAlive()) << plan;
    EXPECT_EQ(MenusAsked(), menus + 1) << plan;
}

/// The heap in use, in KiB.
int64_t HeapInUseKiB() {
    return static_cast<int64_t>(mallinfo2().uordblks >> 10);
}

/// What the match holds a second into its play, with both worlds collected and the destroyed objects dropped: the
/// same moment of each retried match.
Holdings Opened() {
    RunFrames(3);
    RunUi("collectgarbage('collect') collectgarbage('collect')");
    const Value collect[] = {std::string("collect")};
    VantelLua::GlobalLua()->CallGlobal("collectgarbage", collect);
    System::GC::Collect();
    ReleaseDroppedReferences();
    RunFrames(1);
    return Holdings::Now();
}

// One match retried twenty times by the interface's script, each time after the same stretch of play, and then left:
// each retried match holds at its first second what the earlier ones held there, the heap in use does not creep up,
// and the menu afterwards holds what it held after a match that was never retried.
TEST(SampleLongRun, TwentyRetriesAndTheExitLeaveTheClientAsTheyFoundIt) {
    Testing::InOwnProcess([&] {
        const ConsoleCapture console;
        WriteInfoLines();
        BootSample();
        // A first match builds what the client keeps for good.
        ASSERT_NO_FATAL_FAILURE(KickOff("the first match"));
        // The scripts count the calls that bring the menu back.
        RunUi("local ask = res.OnPopSceneWithoutCurrentImmediate "
              "res.OnPopSceneWithoutCurrentImmediate = function() menusAsked = (menusAsked or 0) + 1 ask() end");
        PlayFor(600);
        ASSERT_NO_FATAL_FAILURE(Leave("the first match"));
        const Holdings menuBefore = Settled();
        const int64_t heapBefore = HeapInUseKiB();

        ASSERT_NO_FATAL_FAILURE(KickOff("the retried match"));
        constexpr int rounds = slowFrames ? 6 : 20;
        std::vector<Holdings> opened;
        std::vector<int64_t> heap;
        for (int round = 0; round < rounds; ++round) {
            PlayFor(600);
            ASSERT_FALSE(IsOver()) << round;
            // The presentation draws the same each round, such as the shoes in which it dresses the athletes: what
            // a round asks of the package for the first time stays loaded until the match is left.
            MathUtils::Random::RandomSeed(2026);
            ASSERT_NO_FATAL_FAILURE(Retry(console, round));
            opened.push_back(Opened());
            heap.push_back(HeapInUseKiB());
        }
        // A collection that has or has not come round yet may move one round's counts either way, and a moment of
        // play that a retry reaches for the first time may fill a cache once and keep it (as a glyph page or a model
        // first dressed, 13 device objects in one step at the eleventh round of one run): what each retry left behind
        // would raise the later rounds' middle beyond the largest single rise between two rounds.
        const auto half = opened.begin() + static_cast<std::ptrdiff_t>(opened.size() / 2);
        const Holdings early = Holdings::Median(opened.begin(), half);
        Holdings late = Holdings::Median(half, opened.end());
        const auto creep = [&](int64_t Holdings::* count) {
            int64_t largest = 0;
            for (size_t i = 1; i < opened.size(); ++i)
                largest = std::max(largest, opened[i].*count - opened[i - 1].*count);
            return late.*count - early.*count - largest;
        };
        EXPECT_LE(creep(&Holdings::objects), 4) << testing::PrintToString(opened);
        EXPECT_LE(creep(&Holdings::gpuObjects), 4) << testing::PrintToString(opened);
        late.objects = early.objects;
        late.gpuObjects = early.gpuObjects;
        EXPECT_PRED2([](const Holdings& a, const Holdings& b) { return a.IsLike(b); }, late, early)
            << testing::PrintToString(opened);
        const int64_t earlyHeap = *std::min_element(heap.begin(), heap.begin() + rounds / 2);
        const int64_t lateHeap = *std::min_element(heap.begin() + rounds / 2, heap.end());
        int64_t largestRise = 0;
        for (size_t i = 1; i < heap.size(); ++i)
            largestRise = std::max(largestRise, heap[i] - heap[i - 1]);
        EXPECT_LT(lateHeap - earlyHeap - largestRise, 2 * 1024)
            << "KiB of the heap in use: " << testing::PrintToString(heap);

        ASSERT_NO_FATAL_FAILURE(Leave("the retried match"));
        const Holdings menuAfter = Settled();
        EXPECT_PRED2([](const Holdings& a, const Holdings& b) { return a.IsLike(b); }, menuAfter, menuBefore);
        // As in the long run, the graphics driver may hold one target's drawing at one visit and not at another.
        EXPECT_LT(HeapInUseKiB() - heapBefore, 15 * 1024) << "KiB";
        EXPECT_EQ(console.Count("Core game thread ended. Execution time: "), rounds + 2);
        EXPECT_THAT(console.Errors(), testing::IsEmpty());
    });
}
}
}
