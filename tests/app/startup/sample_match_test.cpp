#include "match/host/bridge/core_game_controller.h"
#include "match/host/bridge/data_provider.h"
#include "match/host/clock/time_line.h"
#include "match/host/hub/game_hub.h"
#include "platform/engine/canvas/widgets/button.h"
#include "platform/engine/frame/application.h"
#include "support/frames.h"
#include "support/startup_sample.h"

#include <random>

namespace qx {
namespace {

using namespace Engine;
using namespace Testing;

TEST(SampleMatch, RunsFromTheMenuAndBackTwice) {
    // The sample boots once in a process, as the client does.
    Testing::InOwnProcess([&] {
        using Bridge = DataProvider;
        const ConsoleCapture console;
        WriteFile(Application::persistentDataPath() + "/GlogCtrl.txt", "IsLogStackTraceEnabled|0");
        BootSample();
        for (const int match : {1, 2}) {
            ClickOnceShown("menu_kick_off");
            // The records reach the presentation, whose clock runs on them.
            ASSERT_TRUE(RunUntil([] { return Bridge::publishedMatchTime > 3; }));
            ClickOnceShown("match_leave");
            ASSERT_TRUE(RunUntilShown("menu_kick_off"));
            EXPECT_FALSE(CoreGame::CoreGameController::IsAlive());
            EXPECT_EQ(console.Count("Core game thread ended. Execution time: "), match);
        }
        EXPECT_THAT(console.Errors(), testing::IsEmpty());
    });
}

/// Fifty retries in all, ten in each process, each seed its own moments.
class SampleMatchRetries : public testing::TestWithParam<int> {};

TEST_P(SampleMatchRetries, AtRandomMomentsPlayAgainFromKickOff) {
    Testing::InOwnProcess([&] {
        const ConsoleCapture console;
        WriteFile(Application::persistentDataPath() + "/GlogCtrl.txt", "IsLogStackTraceEnabled|0");
        BootSample();
        ClickOnceShown("menu_kick_off");
        std::mt19937 random(2026 + GetParam());
        constexpr int retries = 10;
        for (int retry = 0; retry < retries; ++retry) {
            RunFrames(std::uniform_int_distribution(1, 240)(random));
            ASSERT_TRUE(GameHub::GetInstance()) << retry;
            ClickOnceShown("match_retry");
            // The old worker ends, a new one starts, and the clock starts again from kick-off and runs. The old one
            // logs its end a moment before it stops being alive, and the new one logs its start only after the retry
            // has reset the match, so its own line tells that the new one runs, however fast each thread goes.
            ASSERT_TRUE(RunUntil([&] {
                return console.Count("Core game thread ended. Execution time: ") == retry + 1 &&
                       console.Count("Core game thread started successfully.") == retry + 2;
            })) << retry;
            EXPECT_TRUE(CoreGame::CoreGameController::IsAlive()) << retry;
            EXPECT_LT(TimeLine::GetInstance()->TLMatchTime(), 1) << retry;
            // The retried match shows its pre-match panel again, and then plays.
            ASSERT_TRUE(RunUntil([] { return TimeLine::GetInstance()->TLMatchTime() > 1; })) << retry;
        }
        ClickOnceShown("match_leave");
        ASSERT_TRUE(RunUntilShown("menu_kick_off"));
        EXPECT_EQ(console.Count("Core game thread ended. Execution time: "), retries + 1);
        EXPECT_THAT(console.Errors(), testing::IsEmpty());
    });
}

INSTANTIATE_TEST_SUITE_P(Seeds, SampleMatchRetries, testing::Range(0, 5));

}
}
