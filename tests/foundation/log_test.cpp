#include "foundation/logging/log.h"
#include "foundation/platform/plat_dependant.h"
#include "platform/runtime/collections/concurrent_queue.h"
#include "platform/runtime/strings.h"
#include "platform/runtime/threads/threads.h"
#include "support/testing.h"

#include <thread>

namespace qx {
namespace {

using namespace Testing;
using testing::ContainsRegex;
using testing::HasSubstr;
using testing::Not;

std::filesystem::path Data() {
    return ScratchFolder() / "data";
}

std::string LogText() {
    const std::string text = ReadFile(GLog::SendLogBegin());
    GLog::SendLogEnd();
    return text;
}

TEST(Logger, WithoutASwitchFileWarningsGoStraightToTheFile) {
    // The log reads its switch file once in a process, and keeps its switches and its file for the rest of it.
    Testing::InOwnProcess([&] {
        WriteFile(Data() / "log/cs/log0101.old", "an earlier run");
        PlatDependant::Init();
        const ConsoleCapture console;
        GLog::LogInfo("quiet");
        GLog::LogWarning(nullptr, "context");
        GLog::LogException("broken");
        EXPECT_THAT(LogText(),
                    ContainsRegex("[0-9]{2}-[0-9]{2}-[0-9]{2}\\.[0-9]{2}    \\[Warning\\]   \nNULL\ncontext\n\n"));
        EXPECT_THAT(LogText(), testing::AllOf(HasSubstr("    [Exception]   \nbroken\n\n\n"), Not(HasSubstr("quiet"))));
        EXPECT_THAT(console.Messages(), testing::IsEmpty());
        EXPECT_THAT(PlatDependant::GetAllFiles(Data() / "log").Items(),
                    testing::ElementsAre(testing::MatchesRegex(".*/cs/log[0-9]{4}\\.txt")));
    });
}

TEST(Logger, TheSwitchFileDecidesWhatTheConsoleRouteWrites) {
    // The log reads its switch file once in a process, and keeps its switches and its file for the rest of it.
    Testing::InOwnProcess([&] {
        WriteFile(Data() / "GlogCtrl.txt",
                  "IsLogInfoEnabled|true\nIsLogStackTraceEnabled|1\r\nIsLogStackTraceEnabled|0|1\n"
                  "IsLogWarningEnabled|\nIsLogErrorEnabled\nIsOpenIosNSLog|1");
        PlatDependant::Init();
        GLog::LogInfo("quiet");
        GLog::LogWarning("careful");
        GLog::LogException("broken");
        Console::Warning("from elsewhere");
        GLog::SetAllLogEnabled(false);
        Console::Error("silenced");
        const std::string text = LogText();
        EXPECT_THAT(text, HasSubstr("    [Warning]   careful\n\n(omitted)\n\n"));
        EXPECT_THAT(text, ContainsRegex("    \\[Error\\]    \\[Exception\\] broken\n\n.*GLog\\.Log"));
        EXPECT_THAT(text, HasSubstr("from elsewhere"));
        EXPECT_THAT(text, Not(ContainsRegex("quiet|silenced")));
    });
}

TEST(Logger, TheFirstFailedOpenIsSaidBeforeTheFolderIsMade) {
    // The log reads its switch file once in a process, and says a failed open only the first time.
    Testing::InOwnProcess([&] {
        WriteFile(Data() / "GlogCtrl.txt", "IsLogInfoEnabled|1");
        PlatDependant::Init();
        LogText();
        const ConsoleCapture console;
        std::filesystem::remove_all(Data() / "log");
        GLog::LogWarning("careful");
        EXPECT_THAT(LogText(), HasSubstr("careful"));
        EXPECT_THAT(console.Messages(),
                    testing::Contains(ContainsRegex("^No such file or directory: [^\n]*log/cs/log")));
    });
}

TEST(LoggerThreads, LosesNothingAndKeepsEachThreadsOrder) {
    // It ends the process's own life, which the tests after it still need.
    Testing::InOwnProcess([&] {
        GLog::SetLogToConsoleEnabled(false);
        const std::string path = GLog::SendLogBegin();
        GLog::SendLogEnd();
        {
            std::vector<std::jthread> threads;
            threads.reserve(4);
            for (int thread = 0; thread < 4; ++thread)
                threads.emplace_back([thread] {
                    for (int line = 0; line < 500; ++line)
                        Log::Info("#{} {}", thread, line);
                });
        }
        Shutdown::Run();
        std::array<int, 4> next{};
        for (const std::string& line : Strings::Split(ReadFile(path), "\n"))
            if (line.starts_with('#'))
                ASSERT_EQ(std::stoi(line.substr(3)), next.at(line[1] - '0')++);
        EXPECT_THAT(next, testing::Each(500));
    });
}

TEST(LoggerThreads, AFileThatCannotBeOpenedStillFeedsTheCallback) {
    // The log reads its switch file once in a process, and keeps its switches and its file for the rest of it.
    Testing::InOwnProcess([&] {
        std::filesystem::remove_all(Data() / "log");
        WriteFile(Data() / "log", "a file where the folder should be");
        const ConcurrentQueue<std::string> records;
        GLog::SetLogToConsoleEnabled(false);
        GLog::SetCallLogBack([=](const std::string& record) {
            records.Enqueue(record);
            throw Exception();
        });
        for (const char* text : {"first", "second"}) {
            GLog::LogError(text);
            EXPECT_TRUE(Eventually([&] { return Strings::Contains(records.TryDequeue().value_or(""), text); }));
        }
    });
}

}
}
