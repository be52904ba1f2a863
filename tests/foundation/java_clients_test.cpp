#include "foundation/crash_reports/noxel_agent.h"
#include "foundation/permissions/authorization_manager.h"
#include "platform/android/java.h"
#include "platform/runtime/json.h"
#include "platform/runtime/threads/threads.h"
#include "support/frames.h"

#include <thread>

namespace qx {
namespace {

using namespace Android;
using testing::ElementsAre;
using testing::StartsWith;

/// Each call, as its name and the JSON of its arguments.
List<std::string> RegisterAgent() {
    const List<std::string> calls;
    const auto agent = New<JavaObject>("com.ombrel.noxel.agent.GameAgent");
    for (const auto& [name, count] : {std::pair("setGameType", 1),
                                      {"setSdkPackageName", 1},
                                      {"setLogEnable", 1},
                                      {"printLog", 1},
                                      {"postException", 5},
                                      {"setSdkConfig", 2}})
        agent->Define(name, count, [=](JavaObject::Arguments arguments) {
            calls.Add(name + Json::Write(Json::Items(std::vector(arguments.begin(), arguments.end()))));
            return Value();
        });
    Java::Register(agent);
    return calls;
}

TEST(CrashReports, TheAgentIsSetUpOnceItIsThereAndGetsExceptionsOnly) {
    // The agent is set up once in a process, and the pool that this joins stays ended.
    Testing::InOwnProcess([&] {
        NoxelAgent::PrintLog(LogSeverity::LogInfo, "swallowed");
        const List<std::string> calls = RegisterAgent();
        NoxelAgent::ConfigCrashReporter(2, 4);
        NoxelAgent::ConfigDebugMode(false);
        NoxelAgent::ConfigAutoReportLogLevel(LogSeverity::LogException);
        NoxelAgent::EnableExceptionHandler();
        NoxelAgent::EnableExceptionHandler();
        NoxelAgent::PrintLog(LogSeverity::LogInfo, "Start{0}", {"Match{1}"});
        Console::Error("not severe enough");
        Console::Report(Exception("[NoxelAgent] <Log>"));
        Console::Report(FormatException("bad {0}"));
        EXPECT_THAT(
            calls.Items(),
            ElementsAre(
                "setGameType[2]", R"(setSdkPackageName["com.ombrel.noxel.kuvo"])", "setLogEnable[false]",
                StartsWith(R"(setSdkConfig["VantelVersion")"), R"(printLog["<LogInfo> - StartMatch{1}"])",
                StartsWith(R"(printLog["<LogError> - ReportException: System.FormatException bad {0}\n*********\n)"),
                StartsWith(R"(postException[4,"System.FormatException","bad {0}",)")));

        calls.Clear();
        ThreadPool::Queue([] { throw FormatException("of a derived kind"); });
        ThreadPool::Queue([] { throw Exception("plain"); });
        ThreadPool::Join();
        EXPECT_THAT(calls.Items(), ElementsAre(testing::_, StartsWith(R"(postException[4,"Exception","plain",)")));
    });
}

TEST(CrashReports, MessagesAreTakenApart) {
    const char* cases[][4] = {
        {"Unhandled Exception: A.B.Oops: went wrong at Game:Run () [0x00000] in <filename unknown>:0", "Oops",
         "went wrong", "Game.Run ()\n"},
        {"Unhandled Exception: LuaScriptException: a.lua:1: no stack traceback: [C] x [a] y", "LuaScriptException",
         "a.lua:1: no ", "[C] x \n[a] y\n"},
        {"plain words", "VantelLogError", "plain words", ""},
    };
    for (const auto& [message, name, reason, trace] : cases) {
        const CrashReport report = CrashReport::FromMessage(LogSeverity::LogError, message, "");
        EXPECT_EQ(std::tuple(report.name, report.reason, CrashReport::RewriteTrace(report.stackTrace)),
                  std::tuple(name, reason, trace));
    }
    EXPECT_EQ(CrashReport::RewriteTrace("Noxel:Log\n A..ctor\nA:B (AT c:/x/Assets/a.cs:3)"),
              "A.B (at /Assets/a.cs:3)\n");
}

TEST(PermissionsThreads, AnswersReachTheLatestCallbackOnTheMainThread) {
    EXPECT_THROW(AuthorizationManager::GetAuthorizationStatus(2), JavaException);
    std::vector<Ref<JavaObject>> proxies;
    Java::Register(New<JavaObject>("com.quarrix.luaext.AuthorizationTools")
                       ->Define("CheckAuthorization", 1, [](auto arguments) { return arguments[0].AsInteger() + 40; })
                       ->Define("RequestAuthorization", 2, [&](auto arguments) {
                           return proxies.push_back(TryCast<JavaObject>(arguments[1])), Value();
                       }));
    EXPECT_EQ(AuthorizationManager::GetAuthorizationStatus(2), 42);

    const List<int> answers;
    AuthorizationManager::RequestAuthorization(2, [](int) { FAIL(); });
    AuthorizationManager::RequestAuthorization(4,
                                               [=](int status) { answers.Add(MainThread::IsCurrent() ? status : -1); });
    std::jthread([&] {
        for (int status = 1; const auto& proxy : proxies)
            proxy->Call("AuthorizationRequestCallback", {status++});
    }).join();
    Testing::RunFrames();
    EXPECT_THAT(answers.Items(), ElementsAre(1, 2));
}

}
}
