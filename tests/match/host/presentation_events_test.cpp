/*
 * Raises the events of the match's presentation on a GameEvent and checks two effects: the values
 * written to the mailbox, and the console lines showing that the simulation was released
 * afterwards. The mailbox, DataProvider and TimeLine are shared by the whole process; the fixture
 * resets the last two after each test, but not the mailbox. The final test works without the
 * fixture and checks that the match model refuses changes beside a live worker.
 */
#include "match/host/bridge/core_game_controller.h"
#include "match/host/bridge/data_provider.h"
#include "match/host/clock/time_line.h"
#include "match/host/emulator_input.h"
#include "match/host/hub/game_event.h"
#include "match/models/match_info_model.h"
#include "support/match_worker.h"

namespace qx {
namespace {

using CoreGame::CoreGameController;
using CoreGame::UI::Models::MatchInfoModel;
using Engine::Vector3;

struct PresentationEvents : testing::Test {
    ~PresentationEvents() override {
        DataProvider::Reset();
        TimeLine::Destroy();
    }

    /// The answer's log line came, and after it the release of the simulation.
    testing::AssertionResult Released(std::string_view line) const {
        const std::vector<std::string> messages = console.Messages();
        const auto answer = std::find_if(messages.begin(), messages.end(), [&](const std::string& message) {
            return message.find(line) != std::string::npos;
        });
        if (answer == messages.end())
            return testing::AssertionFailure() << line << " is not in " << testing::PrintToString(messages);
        // The search starts behind the answer, so a release logged earlier does not count. The
        // answer's own text also contains "DataProvider continue", which is why a release must end
        // there or break the line right after it.
        const auto release = std::find_if(answer + 1, messages.end(), [](const std::string& message) {
            return message.ends_with("DataProvider continue") ||
                   message.find("DataProvider continue\n") != std::string::npos;
        });
        if (release == messages.end())
            return testing::AssertionFailure() << "no release after " << line;
        return testing::AssertionSuccess();
    }

    const Testing::ConsoleCapture console;
    const Ref<GameEvent> events = New<GameEvent>();
    const Ref<EmulatorInput> input = EmulatorInput::GetInstance();
};

TEST_F(PresentationEvents, ADrawnShotAndSaveReachTheMailboxInPitchCoordinates) {
    // Vector3 keeps the height in y and the pitch's second coordinate in z. The end (1.5, 3, 55)
    // therefore arrives as X 1.5, Y 55 and Height 3.
    ShootPath path;
    path.endPosition = Vector3(1.5f, 3, 55);
    path.controlPoint = Vector3(-2, 9, 40);
    path.flyDuration = 0.8f;
    events->OnTouchShootComplete(path);
    EXPECT_EQ(input->shootTargetPositionX.load(), 1.5f);
    EXPECT_EQ(input->shootTargetPositionY.load(), 55);
    EXPECT_EQ(input->shootTargetPositionHeight.load(), 3);
    EXPECT_EQ(input->shootControlPointX.load(), -2);
    EXPECT_EQ(input->shootControlPointY.load(), 40);
    EXPECT_EQ(input->flyDuration.load(), 0.8f);
    EXPECT_EQ(input->isShootHigh.load(), ActionLayerUtils::IsShootHigh(3));
    EXPECT_TRUE(input->isTouchShoot);
    EXPECT_TRUE(Released("DataProvider continue on TouchShootComplete"));

    events->OnSaveOperationComplete(Vector3(1, 2, 50), Vector3(0, 1, 52));
    // Listed as X, Height, Y, so that the values line up with the components of the two vectors
    // passed in.
    const float written[] = {input->savePositionX,       input->savePositionHeight,       input->savePositionY,
                             input->goalkeeperPositionX, input->goalkeeperPositionHeight, input->goalkeeperPositionY};
    EXPECT_EQ(std::vector<float>(std::begin(written), std::end(written)), (std::vector<float>{1, 2, 50, 0, 1, 52}));
    EXPECT_TRUE(input->isManualSave);
    EXPECT_TRUE(Released("DataProvider continue on SaveOperationComplete"));

    // The completed save above left isManualSave true, so false here can only come from the
    // time-out.
    events->OnSaveOperationTimeOut();
    EXPECT_FALSE(input->isManualSave);
    EXPECT_TRUE(Released("DataProvider continue on SaveOperationTimeOut"));
}

TEST_F(PresentationEvents, ATimedOutChoiceAnswersAutoAndWaitsForTheSimulationToCatchUp) {
    // A choice other than Auto is set first, so the Auto below must have been written by the
    // time-out.
    input->SetManualOperateType(ManualOperateType::Shoot);
    events->OnTouchManualOperateTimeout();
    EXPECT_EQ(input->manualOperateType.load(), ManualOperateType::Auto);
    EXPECT_TRUE(TimeLine::GetInstance()->IsWaitingResumeFromManualOperateView());
    EXPECT_TRUE(Released("DataProvider continue on ClearTouchManual"));

    events->OnTouchManualDefenseOperateComplete();
    EXPECT_TRUE(TimeLine::GetInstance()->IsWaitingResumeFromManualDefenseOperateView());
    // Released would already be satisfied by the time-out's line from above, so the lines are
    // counted: one from the time-out and one from the defence.
    EXPECT_EQ(console.Count("DataProvider continue on ClearTouchManual"), 2) << "the defence says the same";
}

TEST(MatchModelThreads, IsNeitherBuiltNorResetBesideALiveWorker) {
    // The script stays in Wait, which keeps the worker alive for the checks until Stop.
    Testing::PlaceSimulation("bridge.Wait()");
    CoreGameController::Start();
    ASSERT_TRUE(Testing::WorkerWaits());
    // The null description would fail anyway; the type of the exception shows that the worker is
    // checked first. After the worker's end the same call raises NullReferenceException.
    EXPECT_THROW(New<MatchInfoModel>()->InitMatchInfo(nullptr), InvalidOperationException);
    EXPECT_THROW(New<MatchInfoModel>()->Reset(), InvalidOperationException);
    EXPECT_EQ(MatchInfoModel::Built(), nullptr) << "the worker's look-up makes no model";
    CoreGameController::Stop();
    ASSERT_TRUE(Testing::WorkerEnds());
    EXPECT_THROW(New<MatchInfoModel>()->InitMatchInfo(nullptr), NullReferenceException)
        << "without a worker, the missing description is what fails";
}

}
}
