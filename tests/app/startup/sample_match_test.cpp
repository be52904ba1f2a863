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

}
}
