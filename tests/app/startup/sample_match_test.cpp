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
#include "platform/engine/scene/scene_object.h"
#include "platform/runtime/strings.h"
#include "support/frames.h"
#include "support/process.h"
#include "support/resources_content.h"
#include "support/screen_pixels.h"
#include "support/startup_sample.h"

#include <random>
#include <regex>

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
            // Between the menu and the match, the loading scene covers the screen with its curtain.
            ASSERT_TRUE(RunUntil([] { return bool(SceneObject::Find("Loading")); })) << match;
            EXPECT_TRUE(HasPixel(640, 360, {0.04f, 0.12f, 0.07f})) << match;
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

/// The output of a headless run of 1,500 frames of the sample's match, with the files laid over the sample.
std::string PlayHeadlessWith(const ContentFiles& files) {
    PackContent(files, true);
    const std::filesystem::path data = ScratchFolder() / "data";
    WriteFile(data / "GlogCtrl.txt", "IsLogStackTraceEnabled|0");
    const Finished run = RunCommand({"env", "QX_SAMPLE_KICK_OFF=1", QX_PROGRAM, "--headless", "--fixed-step",
                                     "--frames", "1500", "--data", data, "--package", ScratchFolder() / "package"});
    EXPECT_EQ(run.status, 0) << run.output;
    return run.output;
}

/// The lines of the output that hold the text.
std::vector<std::string> LinesHolding(const std::string& output, std::string_view text) {
    std::vector<std::string> lines;
    for (const std::string& line : Strings::Split(output, "\n"))
        if (line.find(text) != std::string::npos)
            lines.push_back(line);
    return lines;
}

// The athletes' standing clip fires an event that no component of theirs takes, on each of the 22 at every round: the
// headless match says so once, and counts the rest when the run ends.
TEST(SampleContentFaults, AnEventThatNothingTakesIsOneLineAndACount) {
    const std::string path = "bundled/Game/Models/Players/Animations/Base/player@A01.anim";
    std::string clip = ReadFile(std::filesystem::path(QX_BUILD_DIR "/sample_art") / path);
    ASSERT_NE(clip.find(R"("events":[])"), std::string::npos);
    clip = Strings::Replace(clip, R"("events":[])", R"("events":[{"time":0.5,"functionName":"OnAnimEnd"}])");
    const std::string output = PlayHeadlessWith({{path, clip}});
    const std::vector<std::string> lines = LinesHolding(output, "takes the animation event OnAnimEnd");
    ASSERT_EQ(lines.size(), 2u) << output.substr(0, 4000);
    EXPECT_THAT(lines[0], testing::HasSubstr("takes the animation event OnAnimEnd of the clip \"A01\"."));
    std::smatch count;
    ASSERT_TRUE(std::regex_search(lines[1], count, std::regex("^([0-9]+) more times: Nothing on \"")));
    EXPECT_GT(std::stoi(count[1]), 100) << "the 22 athletes stand through most of the run's 50 seconds";
}

// The dead-ball scenes' camera has a controller that cannot be read: that is said once, and the camera's animator,
// left without layers, plays nothing through the scenes, without an error at every frame.
TEST(SampleContentFaults, AnUnreadableCameraControllerIsSaidOnce) {
    const std::string output =
        PlayHeadlessWith({{"bundled/Game/Models/DeadBallTime/Camera/DeadBallTimeCamera.controller",
                           R"({"type": "Engine.AnimatorController", "layers": 5})"}});
    EXPECT_THAT(LinesHolding(output, "DeadBallTimeCamera.controller"),
                testing::ElementsAre(testing::HasSubstr("layers: expected an array")));
    EXPECT_THAT(LinesHolding(output, "Exception"), testing::SizeIs(1)) << output.substr(0, 4000);
    EXPECT_THAT(output, testing::HasSubstr("Dead ball time scene 1 starts"));
}
}
}
