#include "match/host/bridge/core_game_controller.h"
#include "match/host/bridge/data_provider.h"
#include "platform/engine/canvas/widgets/button.h"
#include "platform/engine/frame/application.h"
#include "support/frames.h"
#include "support/startup_sample.h"

namespace qx {
namespace {

using namespace Engine;
using namespace Testing;

void ClickOnceShown(const char* button) {
    ASSERT_TRUE(RunUntilShown(button)) << button;
    SceneObject::Find(button)->GetComponent<UI::Button>()->onClick->Invoke();
}

TEST(SampleMatch, RunsFromTheMenuAndBackTwice) {
    // The sample boots once in a process, as the client does.
    Testing::InOwnProcess([&] {
        using Bridge = DataProvider;
        const ConsoleCapture console;
        WriteFile(Application::persistentDataPath() + "/GlogCtrl.txt", "IsLogStackTraceEnabled|0");
        BootSample();
        for (const int match : {1, 2}) {
            ClickOnceShown("menu_kick_off");
            // The first seconds of play bring a record of every kind.
            ASSERT_TRUE(RunUntil(
                [] { return Bridge::athleteEffectQueue.Count() > 0 && Bridge::athleteBuffQueue.Count() > 0; }));
            EXPECT_THAT((std::vector{Bridge::playerActionQueue[21].Count(), Bridge::playerMovementQueue[0].Count(),
                                     Bridge::ballFrameQueue.Count(), Bridge::questConditionsFrameQueue.Count(),
                                     Bridge::playerCoachSkillFrameQueue.Count(),
                                     Bridge::opponentCoachSkillFrameQueue.Count(), Bridge::playerTeamFrameQueue.Count(),
                                     Bridge::opponentTeamFrameQueue.Count(), Bridge::athleteEffectQueue.Count(),
                                     Bridge::athleteBuffQueue.Count(), Bridge::athleteSkillQueue.Count(),
                                     Bridge::deployedEventQueue.Count(), Bridge::matchNoticeQueue.Count()}),
                        testing::Each(testing::Gt(0)));
            const auto quest = Bridge::questConditionsFrameQueue.TryPeek();
            if (!quest)
                FAIL() << "no quest record";
            EXPECT_EQ(quest->PlayerAthleteIds.Length(), 11);
            const auto keyFrames = Bridge::matchKeyFrameQueue.Snapshot();
            ASSERT_FALSE(keyFrames.empty());
            EXPECT_EQ(keyFrames.front().MatchEvent(), Entity::MatchEventType::NontimedKickOff);
            const auto info = keyFrames.front().MatchInfo();
            if (!info)
                FAIL() << "the first key frame has no match information";
            EXPECT_EQ(info->ToAthleteIdLength(), 22);
            ClickOnceShown("match_leave");
            ASSERT_TRUE(RunUntilShown("menu_kick_off"));
            EXPECT_FALSE(CoreGame::CoreGameController::IsAlive());
            EXPECT_EQ(console.Count("Core game thread ended. Execution time: "), match);
        }
        EXPECT_THAT(console.Errors(), testing::IsEmpty());
    });
}

}
}
