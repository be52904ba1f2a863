/*
 * Runs the set-up and clean-up that keep tests apart, and offers them files, processes, polling
 * and console capture. Static initializers in other files register callbacks; constructing
 * ProcessSetup then runs the process steps and installs a listener that runs the per-test
 * callbacks around each test. Destroying it ends the steps in reverse, shuts down and deletes the
 * scratch folder. The lists have no lock.
 */
#include "support/testing.h"

#include "platform/runtime/reflection/members.h"
#include "platform/runtime/strings.h"
#include "platform/runtime/threads/threads.h"
#include "support/process_setup.h"

#include <csignal>
#include <fstream>
#include <sstream>
#include <thread>

namespace qx::Testing {

namespace {

struct Step {
    std::function<void()> begin;
    std::function<void()> end;
};

// These lists are statics inside functions, so that a registration from another file's static
// initializer finds its list made, whatever the order of initialization.
std::vector<Step>& Steps() {
    static std::vector<Step> steps;
    return steps;
}

std::vector<std::function<void()>>& Restorations() {
    static std::vector<std::function<void()>> restorations;
    return restorations;
}

std::vector<std::function<void()>>& Preparations() {
    static std::vector<std::function<void()>> preparations;
    return preparations;
}

std::vector<Step>& KeptValues() {
    static std::vector<Step> values;
    return values;
}

/// Puts back what each test changed, so that a whole program passes in any order, as each test does alone.
class Restorer final : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override {
        // Preparations go first, so that what they set is part of the values saved next.
        for (const auto& prepare : Preparations())
            prepare();
        for (const Step& value : KeptValues())
            value.begin();
    }
    void OnTestEnd(const testing::TestInfo&) override {
        for (const Step& value : KeptValues())
            value.end();
        // What scripts patched is the process's; a fresh one has no patches.
        PatchSlot::ClearAll();
        for (auto restore = Restorations().rbegin(); restore != Restorations().rend(); ++restore)
            (*restore)();
        // A fault that one test met is new to the next, which must hear of it.
        Console::ReportRepeats();
        // What a thread still writes may refuse to go; the next test can live with that.
        std::error_code ignored;
        // Only the entries go: the folder's path is made once per process, and the next test uses
        // it again. A folder that cannot be listed gives an iterator at its end, so nothing is
        // removed.
        for (const std::filesystem::path& entry : std::filesystem::directory_iterator(ScratchFolder(), ignored))
            std::filesystem::remove_all(entry, ignored);
    }
};

}

ProcessSetup::ProcessSetup() {
    // Writing to a closed pipe or socket then gives an error instead of ending the process.
    std::signal(SIGPIPE, SIG_IGN);
    for (const Step& step : Steps())
        step.begin();
    // The listeners own what they are given.
    testing::UnitTest::GetInstance()->listeners().Append(new Restorer);
}

ProcessSetup::~ProcessSetup() {
    for (auto step = Steps().rbegin(); step != Steps().rend(); ++step)
        step->end();
    Shutdown::Run();
    std::error_code ignored;
    std::filesystem::remove_all(ScratchFolder(), ignored);
}

// Has to be called before ProcessSetup is constructed, or `end` runs without its `begin`. The
// result is there so that a constant at namespace scope can be initialized by the call.
bool ProcessSetup::Add(std::function<void()> begin, std::function<void()> end) {
    Steps().push_back({std::move(begin), std::move(end)});
    return true;
}

bool ProcessSetup::AddBeforeEachTest(std::function<void()> prepare) {
    Preparations().push_back(std::move(prepare));
    return true;
}

bool ProcessSetup::AddAfterEachTest(std::function<void()> restore) {
    Restorations().push_back(std::move(restore));
    return true;
}

bool ProcessSetup::AddAroundEachTest(std::function<void()> save, std::function<void()> putBack) {
    KeptValues().push_back({std::move(save), std::move(putBack)});
    return true;
}

const std::filesystem::path& ScratchFolder() {
    static const std::filesystem::path folder = [] {
        // mkdtemp replaces the six X's in place, so `pattern` holds the real name when it is
        // returned.
        std::string pattern = std::filesystem::temp_directory_path() / "quarrix-test-XXXXXX";
        if (!mkdtemp(pattern.data()))
            throw IOException("No scratch folder could be made.");
        return pattern;
    }();
    return folder;
}

void WriteFile(const std::filesystem::path& path, std::string_view content) {
    std::filesystem::create_directories(path.parent_path());
    // One check covers both steps: a stream that did not open fails the output as well.
    if (!(std::ofstream(path, std::ios::binary) << content))
        throw IOException("Cannot write " + path.string());
}

std::string ReadFile(const std::filesystem::path& path) {
    const std::ifstream file(path, std::ios::binary);
    if (!file)
        throw IOException("Cannot read " + path.string());
    std::ostringstream content;
    // An empty file sets the fail state of `content`, as nothing was inserted, but its text is
    // still the empty string.
    content << file.rdbuf();
    return content.str();
}

void InOwnProcess(const std::function<void()>& test) {
    // A fork would keep only the calling thread of this process; a fresh start has them all.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child runs the current test from its beginning up to here, so what comes before this
    // call happens in both processes. As `test` is a function, an ASSERT in it leaves only that
    // function, and the report below still runs. _Exit does not flush streams, hence the flush
    // before it.
    EXPECT_EXIT(
        {
            test();
            // The parent shows what the child wrote to its error stream: the failures go there.
            const testing::TestResult& result = *testing::UnitTest::GetInstance()->current_test_info()->result();
            for (int part = 0; part < result.total_part_count(); ++part)
                if (const testing::TestPartResult& each = result.GetTestPartResult(part); each.failed())
                    std::fprintf(stderr, "%s:%d: %s\n", each.file_name() ? each.file_name() : "?", each.line_number(),
                                 each.message());
            std::fflush(nullptr);
            std::_Exit(testing::Test::HasFailure() ? 1 : 0);
        },
        testing::ExitedWithCode(0), "");
}

bool Eventually(const std::function<bool()>& condition) {
    return Eventually(condition, std::chrono::minutes(1));
}

bool Eventually(const std::function<bool()>& condition, std::chrono::seconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    // The condition is asked before the clock, so it runs at least once even with a limit of zero.
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// Shared by the capture and its listener, and guarded by the mutex, since messages may come from
// any thread.
struct ConsoleCapture::Log {
    std::vector<std::string> Select(bool errorsOnly) {
        const std::lock_guard lock(mutex);
        std::vector<std::string> texts;
        for (const auto& [type, text] : entries)
            if (!errorsOnly || (type != LogType::Log && type != LogType::Warning))
                texts.push_back(text);
        return texts;
    }

    std::mutex mutex;
    std::vector<std::pair<LogType, std::string>> entries;
};

ConsoleCapture::ConsoleCapture() : log(std::make_shared<Log>()) {
    // Holds the log itself and not `this`, so that a message still under way when the capture goes
    // has somewhere to land.
    listener = [log = log](const std::string& text, const std::string&, LogType type) {
        const std::lock_guard lock(log->mutex);
        log->entries.emplace_back(type, text);
    };
    Console::AddListener(listener);
}

ConsoleCapture::~ConsoleCapture() {
    Console::RemoveListener(listener);
}

std::vector<std::string> ConsoleCapture::Messages() const {
    return log->Select(false);
}

std::vector<std::string> ConsoleCapture::Errors() const {
    return log->Select(true);
}

int ConsoleCapture::Count(std::string_view text) const {
    return static_cast<int>(std::ranges::count_if(
        Messages(), [&](const std::string& message) { return Strings::Contains(message, text); }));
}

}
