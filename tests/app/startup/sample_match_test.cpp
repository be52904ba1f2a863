#include "match/animation/animator/match_animator.h"
#include "match/animation/players/player_action_executor.h"
#include "match/host/bridge/core_game_controller.h"
#include "match/host/bridge/data_provider.h"
#include "match/host/clock/time_line.h"
#include "match/host/hub/game_hub.h"
#include "platform/engine/animator/animation_clip.h"
#include "platform/engine/animator/animator.h"
#include "platform/engine/animator/animator_controller.h"
#include "platform/engine/canvas/widgets/button.h"
#include "platform/engine/frame/application.h"
#include "support/frames.h"
#include "support/startup_sample.h"

#include <random>

namespace qx {
namespace {

using namespace Engine;
using namespace Testing;

/// The athletes' animators, once the opening's cut-scenes have given all of them back.
std::vector<Ref<Animator>> ReleasedAthletes() {
    std::vector<Ref<Animator>> animators;
    const Ref<GameHub> hub = GameHub::GetInstance();
    for (int slot = 0; hub && slot < GameHub::SlotCount; ++slot) {
        const Ref<PlayerActionExecutor> executor = hub->GetPlayerActionExecutor(slot);
        if (!executor || executor->takeOverBy() != TakeOverBy::None || !executor->matchAnimator)
            return {};
        animators.push_back(executor->matchAnimator->CurrAnimator());
    }
    return animators;
}

/// The controller whose states the animator plays: below an override, the one it stands on.
Ref<RuntimeAnimatorController> PlayedController(const Ref<Animator>& animator) {
    const Ref<RuntimeAnimatorController> controller = animator->runtimeAnimatorController();
    const auto over = TryCast<AnimatorOverrideController>(controller);
    return over ? over->runtimeAnimatorController() : controller;
}

/// Each athlete plays a clip that is there, and its state's time runs on.
std::vector<std::string> AnimationFaults(const std::vector<Ref<Animator>>& animators) {
    std::vector<std::string> faults;
    std::vector<float> before;
    before.reserve(animators.size());
    for (const Ref<Animator>& animator : animators)
        before.push_back(animator ? animator->GetCurrentAnimatorStateInfo(0).normalizedTime : 0);
    RunFrames(10);
    for (size_t slot = 0; slot < animators.size(); ++slot) {
        const Ref<Animator>& animator = animators[slot];
        const std::string where = "slot " + std::to_string(slot);
        if (!animator || !PlayedController(animator)) {
            faults.push_back(where + ": no live controller");
            continue;
        }
        const Array<AnimatorClipInfo> clips = animator->GetCurrentAnimatorClipInfo(0);
        if (clips.IsEmpty() || !clips[0].clip || clips[0].clip->length <= 0)
            faults.push_back(where + ": no clip to play");
        const AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
        if (info.normalizedTime == before[slot] && !animator->IsInTransition(0))
            faults.push_back(where + ": its state stands still");
    }
    return faults;
}

TEST(SampleMatch, RunsFromTheMenuAndBackTwice) {
    // The sample boots once in a process, as the client does.
    Testing::InOwnProcess([&] {
        using Bridge = DataProvider;
        const ConsoleCapture console;
        WriteFile(Application::persistentDataPath() + "/GlogCtrl.txt", "IsLogStackTraceEnabled|0");
        BootSample();
        // Held here as a screen might hold it.
        Ref<RuntimeAnimatorController> firstController;
        for (const int match : {1, 2}) {
            ClickOnceShown("menu_kick_off");
            // The records reach the presentation, whose clock runs on them.
            ASSERT_TRUE(RunUntil([] { return Bridge::publishedMatchTime > 3; }));
            // The athletes of each match animate, the second's on controllers and clips loaded again.
            ASSERT_TRUE(RunUntil([] { return !ReleasedAthletes().empty(); })) << match;
            const std::vector<Ref<Animator>> athletes = ReleasedAthletes();
            EXPECT_THAT(AnimationFaults(athletes), testing::IsEmpty()) << match;
            if (match == 1)
                firstController = PlayedController(athletes[0]);
            else
                EXPECT_NE(PlayedController(athletes[0]), firstController);
            ClickOnceShown("match_leave");
            ASSERT_TRUE(RunUntilShown("menu_kick_off"));
            EXPECT_FALSE(CoreGame::CoreGameController::IsAlive());
            EXPECT_EQ(console.Count("Core game thread ended. Execution time: "), match);
            // The end of the match destroyed its controllers, whoever still held them.
            EXPECT_FALSE(firstController) << match;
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
