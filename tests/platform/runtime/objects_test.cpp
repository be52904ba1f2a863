/*
 * Checks references, collections, events, locks, the thread pool and the console. The thread tests
 * make threads collide on purpose; where they compare a total with a figure worked out beforehand,
 * an inner block joins the threads before the total is read. The console tests share the process's
 * record of repeated causes, so each ends with or passes through ReportRepeats(), which forgets
 * them. The test that shuts the runtime down does so in a process of its own.
 */
#include "fixtures.h"
#include "platform/runtime/collections/concurrent_queue.h"
#include "platform/runtime/collections/hash_set.h"
#include "platform/runtime/random.h"
#include "platform/runtime/threads/reentrant_lock.h"
#include "platform/runtime/threads/threads.h"
#include "support/testing.h"

#include <fmt/format.h>

#include <chrono>
#include <latch>
#include <optional>
#include <thread>

namespace qx {
namespace {

using namespace Fixtures;
using testing::ElementsAre;

TEST(Objects, MistakesRaise) {
    EXPECT_THROW(Ref<Person>()->Greet(), NullReferenceException);
    EXPECT_THROW(Cast<Player>(New<Person>()), InvalidCastException);
    EXPECT_THROW(List<int>{1}[1], IndexOutOfRangeException);
    EXPECT_THROW(Array<bool>(2)[-1], IndexOutOfRangeException);
    // A List made from nullptr is a null reference, not an empty list, so even Count() raises.
    EXPECT_THROW(List<int>(nullptr).Count(), NullReferenceException);
    // The extra parentheses keep the comma between the template arguments from splitting the
    // macro's own arguments.
    EXPECT_THROW((Dictionary<int, int>()[1]), KeyNotFoundException);
    EXPECT_THROW(Action<>()(), NullReferenceException);
    EXPECT_THROW(Divide(1, 0), DivideByZeroException);
    // In C++ INT_MIN % -1 is undefined, because the quotient does not fit an int, so Remainder
    // cannot simply use the operator.
    EXPECT_EQ(Remainder(INT_MIN, -1), 0);
}

TEST(Objects, ARandomGeneratorRepeatsItsSeedAndKeepsToItsBounds) {
    const auto first = New<System::Random>(7);
    const auto second = New<System::Random>(7);
    std::vector<int> drawn;
    for (int i = 0; i < 200; ++i) {
        // The upper bound is left out: Next(-3, 4) draws from the seven values -3 to 3.
        const int value = first->Next(-3, 4);
        EXPECT_EQ(value, second->Next(-3, 4));
        EXPECT_GE(value, -3);
        EXPECT_LT(value, 4);
        drawn.push_back(value);
        const double fraction = first->NextDouble();
        EXPECT_GE(fraction, 0);
        EXPECT_LT(fraction, 1);
        // Keeps the two generators in step. Without this draw, second would be one behind from the
        // next round on and the values would differ.
        second->NextDouble();
    }
    EXPECT_EQ(std::ranges::count(drawn, -3) > 0 && std::ranges::count(drawn, 3) > 0, true) << "both ends are drawn";
    // An empty range is no error and gives its lower bound; only bounds the wrong way round raise.
    EXPECT_EQ(first->Next(5, 5), 5);
    EXPECT_EQ(first->Next(0), 0);
    // The span between these bounds is 2^32 - 1, more than an int holds. The comparison is true of
    // any int, so what counts is that the call returns.
    EXPECT_GE(first->Next(std::numeric_limits<int>::min(), std::numeric_limits<int>::max()),
              std::numeric_limits<int>::min());
    EXPECT_THROW(first->Next(-1), ArgumentOutOfRangeException);
    EXPECT_THROW(first->Next(2, 1), ArgumentOutOfRangeException);
}

TEST(Objects, AVeryLongChainIsFreedWithoutOverrunningTheStack) {
    const int64_t before = Object::LiveCount();
    Value chain;
    // Each list holds the one before it, so the last one owns all 300,000. If freeing a list freed
    // its content by plain recursion, the assignment of nullptr below would nest as many calls.
    for (int i = 0; i < 300'000; ++i)
        chain = List<Value>{chain};
    chain = nullptr;
    // The count is back as soon as the assignment returns, so nothing of the chain is left to be
    // freed later.
    EXPECT_EQ(Object::LiveCount(), before);
}

TEST(Objects, LoopsSurviveChangesAndDictionariesKeepTheirOrder) {
    const List<std::string> names{"a", "b", "c"};
    for (const std::string& name : names) {
        // The const is the handle's, not the content's. The name in hand must outlive the
        // clearing, and the loop must then end, as a second round with "b" would fail the check.
        names.Clear();
        EXPECT_EQ(name, "a");
    }

    const Dictionary<int, int> squares;
    for (int i = 100; i > 0; --i)
        squares.Set(i, i * i);
    for (const auto& [key, value] : squares)
        if (key % 40 != 0)
            squares.Remove(key);
    // Of the keys from 100 down to 1, the loop leaves 80 and 40. Key 1 is gone by now, so it is
    // added at the end, while 80 is still there and keeps its place with a new value.
    squares.Set(1, 1);
    squares.Set(80, 0);
    std::vector<std::pair<int, int>> left;
    for (const auto& entry : squares)
        left.push_back(entry);
    EXPECT_THAT(left, ElementsAre(std::pair(80, 0), std::pair(40, 1600), std::pair(1, 1)));
}

TEST(Objects, ASetKeepsEachElementOnceInTheOrderItCame) {
    const HashSet<std::string> files{"c", "a", "c"};
    EXPECT_EQ(files.Count(), 2);
    EXPECT_FALSE(files.Add("a"));
    for (const std::string& file : files)
        files.Remove(file);
    EXPECT_TRUE(files.IsEmpty());
    for (int i = 0; i < 40; ++i)
        files.Add(std::to_string(i));
    for (int i = 0; i < 38; ++i)
        files.Remove(std::to_string(i));
    // Taken out before and added again, "0" comes after "38" and "39" and does not get its old
    // first place back.
    files.Add("0");
    std::vector<std::string> left;
    for (const std::string& file : files)
        left.push_back(file);
    EXPECT_THAT(left, ElementsAre("38", "39", "0"));
    EXPECT_TRUE(files.Contains("39"));
    EXPECT_FALSE(files.Contains("1"));
}

TEST(ObjectsThreads, AWeakReferenceNeverRevivesAnObject) {
    for (int round = 0; round < 500; ++round) {
        Ref<Person> person = New<Person>();
        const Weak<INamed> weak = Ref<INamed>(person);
        // The reader races with the last strong reference being dropped below. Each Lock() must
        // give null or an object that is whole for as long as locked holds it; Title() would show
        // a dying one. The thread is joined at the end of each round.
        const std::jthread reader([weak] {
            for (int i = 0; i < 20; ++i)
                if (const Ref<INamed> locked = weak.Lock())
                    EXPECT_EQ(locked->Title(), "person");
        });
        person = nullptr;
    }
}

TEST(EventThreads, HandlersAddedAndRemovedAtOnceAreAllKeptOnce) {
    constexpr int adders = 4, each = 300;
    Event<void(int)> scored;
    std::atomic<int64_t> total = 0;
    {
        // One more than the adders, for the thread that raises the event while the others change
        // it.
        std::latch start(adders + 1);
        std::vector<std::jthread> threads;
        threads.reserve(adders + 1);
        for (int t = 0; t < adders; ++t)
            threads.emplace_back([&, t] {
                start.arrive_and_wait();
                for (int i = 0; i < each; ++i) {
                    // The weights are unique: thread 0 has 1 to 300, thread 3 has 901 to 1200. An
                    // odd i makes an even weight, and those handlers are removed again, so the odd
                    // weights stay.
                    const Action<int> handler = [&total, weight = t * each + i + 1](int) { total += weight; };
                    scored += handler;
                    if (i % 2 == 1)
                        scored -= handler;
                }
            });
        threads.emplace_back([&] {
            start.arrive_and_wait();
            for (int i = 0; i < 100; ++i)
                scored.Raise(i);
        });
    }
    int64_t kept = 0;
    // The odd numbers from 1 to 1199 are 600 numbers and add up to 360,000. A lost handler would
    // make the total smaller, one kept twice would make it larger.
    for (int weight = 1; weight <= adders * each; weight += 2)
        kept += weight;
    // Throws away what the raises during the race added, which depends on timing.
    total = 0;
    scored.Raise(0);
    EXPECT_EQ(total, kept);
    EXPECT_EQ(scored.Handlers().AsObject()->GetType(), Event<void(int)>::Handler::Describe());
    // The copy keeps its handlers when the original is emptied.
    Event<void(int)> copy = scored;
    scored = nullptr;
    EXPECT_FALSE(scored);
    total = 0;
    copy.Raise(0);
    EXPECT_EQ(total, kept);
}

TEST(ReentrantLockThreads, ItsHolderTakesItAgainAndKeepsItUntilTheLastRelease) {
    ReentrantLock lock;
    int total = 0;
    {
        std::array<std::jthread, 4> threads;
        for (std::jthread& thread : threads)
            thread = std::jthread([&] {
                for (int i = 0; i < 20'000; ++i) {
                    const std::lock_guard outer(lock);
                    {
                        const std::lock_guard inner(lock);
                        ++total;
                    }
                    // Still under outer: the release of inner must not let another thread in.
                    // total is a plain int, so a lock given up too early could lose additions, and
                    // 4 * 20,000 * 2 would not be reached.
                    ++total;
                }
            });
    }
    EXPECT_EQ(total, 160'000);
}

TEST(ReentrantLockThreads, TheThreadThatMadeItTakesTurnsWithTheOthers) {
    // The thread that makes the lock takes it without an atomic operation of its own; each holder counts whether
    // anyone else was inside while it held it.
    ReentrantLock lock;
    int total = 0;
    std::atomic<int> inside = 0;
    std::atomic<int> overlaps = 0;
    const auto work = [&](int rounds) {
        for (int i = 0; i < rounds; ++i) {
            const std::lock_guard outer(lock);
            // fetch_add gives the count from before, so anything but 0 means that another holder
            // was inside. The order is relaxed so that these atomics do not do the lock's work of
            // making total visible from thread to thread.
            overlaps += inside.fetch_add(1, std::memory_order_relaxed) != 0;
            {
                const std::lock_guard inner(lock);
                for (int step = 0; step < 20; ++step)
                    total = total + (inside.load(std::memory_order_relaxed) == 1 ? 1 : 0);
            }
            // Comes before outer is released at the end of the round; after it, the next holder
            // could count this one as an overlap.
            inside.fetch_sub(1, std::memory_order_relaxed);
        }
    };
    {
        std::array<std::jthread, 3> threads;
        for (std::jthread& thread : threads)
            thread = std::jthread([&] { work(2'000); });
        work(100'000);
    }
    EXPECT_EQ(overlaps, 0);
    // 3 * 2,000 + 100,000 rounds, with 20 steps each.
    EXPECT_EQ(total, 106'000 * 20);
}

TEST(PoolThreads, GrowsForWorkThatBlocksAndEndsAtTheShutdown) {
    // It ends the process's own life, which the tests after it still need.
    Testing::InOwnProcess([&] {
        constexpr int count = 40;
        std::latch started(count);
        const ConcurrentQueue<int> ended;
        for (int i = 0; i < count; ++i)
            ThreadPool::Queue([&, i] {
                // Each job reports in and then waits on an event of its own that nobody sets.
                // started.wait() therefore returns only when all 40 run at once, which a pool of a
                // smaller fixed size would never reach.
                started.count_down();
                if (!AutoResetEvent().Wait())
                    ended.Enqueue(i);
            });
        started.wait();

        int endedBeforeLastStage = 0;
        // Counts at the last stage, by which time the shutdown must have woken all the waiting
        // jobs with false and let them finish.
        Shutdown::At(Shutdown::Stage::Last, [&] { endedBeforeLastStage = ended.Count(); });
        Shutdown::Run();
        EXPECT_EQ(endedBeforeLastStage, count);
    });
}

TEST(Console, ACauseGivenAgainIsCountedAndItsCountSaidOnce) {
    const Testing::ConsoleCapture console;
    int textsMade = 0;
    // Of five writes with one cause the first is printed and four are counted. The second
    // ReportRepeats() below adds nothing, and a cause given once gets no count.
    for (int i = 0; i < 5; ++i) {
        Console::WriteOnce(LogType::Warning, "event A on one", "A is taken by nothing.");
        // Given as a maker, the text is made for the first time only.
        Console::WriteOnce(LogType::Warning, "event B on one", [&] {
            ++textsMade;
            return std::string("B is taken by nothing.");
        });
    }
    Console::WriteOnce(LogType::Error, "once only", "Said once.");
    Console::ReportRepeats();
    Console::ReportRepeats();
    EXPECT_THAT(console.Messages(),
                ElementsAre("A is taken by nothing.", "B is taken by nothing.", "Said once.",
                            "4 more times: A is taken by nothing.", "4 more times: B is taken by nothing."));
    EXPECT_EQ(textsMade, 1);
    // The counts are said and forgotten: the cause is written again when it comes back.
    Console::WriteOnce(LogType::Warning, "event A on one", "A is taken by nothing.");
    // The three are the first text, the line "4 more times: ..." that contains it, and the one
    // just written.
    EXPECT_EQ(console.Count("A is taken by nothing."), 3);
    Console::ReportRepeats();
}

// An error that escapes a call at every frame is one fault; the same call failing otherwise, or another call failing
// alike, is another, and is said.
TEST(Console, AnErrorReportedAgainFromTheSamePlaceIsCounted) {
    const Testing::ConsoleCapture console;
    // Two of the calls fail alike in all 30 frames, so each is said once and has 29 repeats. The
    // third throws at frames 0, 10 and 20 with a different message each time, so none of its
    // errors is a repeat.
    for (int frame = 0; frame < 30; ++frame) {
        Guarded("Camera on \"Close\"", [] { throw ArgumentOutOfRangeException("layerIndex"); });
        Guarded("Camera on \"Wide\"", [] { throw ArgumentOutOfRangeException("layerIndex"); });
        Guarded("Camera on \"Close\"", [frame] {
            if (frame % 10 == 0)
                throw InvalidOperationException(fmt::format("frame {}", frame));
        });
    }
    Console::ReportRepeats();
    EXPECT_THAT(console.Messages(),
                ElementsAre("System.ArgumentOutOfRangeException: layerIndex (in Camera on \"Close\")",
                            "System.ArgumentOutOfRangeException: layerIndex (in Camera on \"Wide\")",
                            "System.InvalidOperationException: frame 0 (in Camera on \"Close\")",
                            "System.InvalidOperationException: frame 10 (in Camera on \"Close\")",
                            "System.InvalidOperationException: frame 20 (in Camera on \"Close\")",
                            "29 more times: System.ArgumentOutOfRangeException: layerIndex (in Camera on \"Close\")",
                            "29 more times: System.ArgumentOutOfRangeException: layerIndex (in Camera on \"Wide\")"));
}

TEST(PoolThreads, AnEscapingErrorIsReportedAsUnhandled) {
    const Testing::ConsoleCapture console;
    // The listener captures this by value, and the copy shares its content, so it never refers to
    // a local of this test after the end.
    const ConcurrentQueue<std::string> unhandled;
    Console::AddUnhandledListener(
        [=](const Value& error) { unhandled.Enqueue(error.As<Ref<ExceptionObject>>()->Message()); });
    ThreadPool::Queue([] { throw FormatException("oops"); });
    // The pool is the process's own and stays up for the tests after this one: joining it would end it.
    std::optional<std::string> heard;
    // Looks once a millisecond for up to ten seconds. If nothing comes, heard stays empty and the
    // comparison below fails instead of hanging.
    for (const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
         !heard && std::chrono::steady_clock::now() < until; heard = unhandled.TryDequeue())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(heard, "oops");
    // Read right after the listener has heard, so the console's line has to be written before the
    // listeners are called.
    EXPECT_THAT(console.Errors(), ElementsAre("System.FormatException: oops"));
    // Forgets the error's cause, which a run of this test again would count as a repeat.
    Console::ReportRepeats();
}

}
}
