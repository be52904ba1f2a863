#include "match/host/bridge/core_game_controller.h"
#include "match/host/clock/time_line.h"
#include "platform/engine/canvas/widgets/button.h"
#include "platform/engine/frame/application.h"
#include "platform/engine/scene/scene_object.h"
#include "support/frames.h"
#include "support/startup_sample.h"

#include <fmt/format.h>

namespace qx {
namespace {

using namespace Engine;
using namespace Testing;
using CoreGame::CoreGameController;

double Clock() {
    return TimeLine::Exists() ? TimeLine::GetInstance()->TLMatchTime() : 0;
}

void Press(const char* button) {
    const Ref<SceneObject> object = SceneObject::Find(button);
    ASSERT_TRUE(object) << button;
    object->GetComponent<UI::Button>()->onClick->Invoke();
}

void BootToTheMenu() {
    WriteFile(Application::persistentDataPath() + "/GlogCtrl.txt", "IsLogStackTraceEnabled|0");
    BootSample();
}

// Leaving while a retry waits for the old simulation to end, or retrying while the leave does, and kicking off as
// soon as the menu is back, plays the new match: the leave wins, whichever of the two comes first and however many
// frames apart.
TEST(SampleRetryMoments, ALeaveBesideARetryLetsTheNextKickOffPlay) {
    Testing::InOwnProcess([&] {
        const ConsoleCapture console;
        BootToTheMenu();
        struct Round {
            const char* first;
            const char* second;
            int framesBetween;
        };
        for (const Round& order : {Round{"match_retry", "match_leave", 0}, Round{"match_retry", "match_leave", 1},
                                   Round{"match_retry", "match_leave", 4}, Round{"match_leave", "match_retry", 0},
                                   Round{"match_leave", "match_retry", 1}}) {
            const std::string round =
                fmt::format("{}, then {} {} frames later", order.first, order.second, order.framesBetween);
            ClickOnceShown("menu_kick_off");
            ASSERT_TRUE(RunUntil([] { return Clock() > 3; })) << round;
            ASSERT_NO_FATAL_FAILURE(Press(order.first)) << round;
            RunFrames(order.framesBetween);
            ASSERT_NO_FATAL_FAILURE(Press(order.second)) << round;
            ASSERT_TRUE(RunUntilShown("menu_kick_off")) << round;
            EXPECT_FALSE(CoreGameController::IsAlive()) << round;
            const int started = console.Count("Core game thread started successfully.");
            ASSERT_NO_FATAL_FAILURE(Press("menu_kick_off")) << round;
            ASSERT_TRUE(RunUntil([&] {
                return console.Count("Core game thread started successfully.") == started + 1 && Clock() > 3;
            })) << round;
            EXPECT_THAT(console.Errors(), testing::IsEmpty()) << round;
            ClickOnceShown("match_leave");
            ASSERT_TRUE(RunUntilShown("menu_kick_off")) << round;
        }
    });
}

}
}
