#include "app/binding/host_classes.h"
#include "match/cutscenes/director/dead_ball_time_manager.h"
#include "match/host/bridge/core_game_controller.h"
#include "match/host/bridge/data_provider.h"
#include "match/host/clock/time_line.h"
#include "match/hud/fight_menu_manager.h"
#include "match/hud/pre_match_panels.h"
#include "match/hud/score/team_score_view.h"
#include "match/scene/audio/audio_manager.h"
#include "match/scene/audio/audio_player.h"
#include "match/scene/audio/ui_sound_manager.h"
#include "platform/engine/canvas/text/text.h"
#include "platform/engine/canvas/widgets/button.h"
#include "platform/engine/frame/application.h"
#include "platform/engine/render/camera.h"
#include "platform/engine/render/texture2d.h"
#include "platform/engine/scene/scene_object.h"
#include "support/frames.h"
#include "support/startup_sample.h"

#include <algorithm>
#include <cstdlib>
#include <random>

namespace qx {
namespace {

using namespace Engine;
using namespace Testing;
using CoreGame::CoreGameController;
using CoreGame::UI::Views::FightMenuManager;

void ClickOnceShown(const char* button) {
    ASSERT_TRUE(RunUntilShown(button)) << button;
    SceneObject::Find(button)->GetComponent<UI::Button>()->onClick->Invoke();
}

std::string ClockText(const Ref<FightMenuManager>& root) {
    const auto score = root ? root->teamScoreComponent : nullptr;
    return score && score->time ? score->time->text() : "";
}

/// What the clock showed at the moments that matter, frame by frame.
struct ClockWatch {
    void Look() {
        const Ref<FightMenuManager> root = FightMenuManager::GetInstance();
        if (!root || !root->teamScoreObject || !root->teamScoreObject->activeInHierarchy())
            return;
        const std::string text = ClockText(root);
        if (root->matchStage == CoreGame::Entity::MatchStage::None)
            beforeStage.insert(text);
        if (root->matchStage == CoreGame::Entity::MatchStage::FirstHalf && root->previousTime > 90.5f) {
            addedTime.insert(text);
            minutes.insert(root->CurrentMatchTime());
        }
        const auto score = root->teamScoreComponent;
        const std::string added = score && score->addTime ? score->addTime->text() : "";
        if (added != lastAdded && !added.empty())
            ++addedTexts;
        lastAdded = added;
        if (root->isGameOver)
            gameOver.insert(text);
    }

    std::set<std::string> beforeStage, addedTime, minutes, gameOver;
    std::string lastAdded;
    int addedTexts = 0;
};

TEST(SampleHud, TheLeagueMatchRunsThroughTheInterfaceToItsSettlement) {
    Testing::InOwnProcess([&] {
        const ConsoleCapture console;
        WriteFile(Application::persistentDataPath() + "/GlogCtrl.txt", "IsLogInfoEnabled|1\nIsLogStackTraceEnabled|0");
        BootSample();
        ClickOnceShown("menu_kick_off");
        ClockWatch clock;
        // Each wait of the simulation, in the order it came.
        std::vector<std::string> waits;
        ASSERT_TRUE(RunUntil(
            [&] {
                clock.Look();
                const std::string wait = DataProvider::isRunning ? "" : DataProvider::operationJson.Get();
                if (!wait.empty() && (waits.empty() || waits.back() != wait))
                    waits.push_back(wait);
                const Ref<FightMenuManager> root = FightMenuManager::GetInstance();
                const Ref<DeadBallTimeManager> director = DeadBallTimeManager::GetInstance();
                return root && root->isGameOver && director && !director->isExecuting &&
                       director->currentMatchFrame.MatchEvent() == CoreGame::Entity::MatchEventType::GameOver;
            },
            std::chrono::minutes(5)));
        RunFrames(30);
        clock.Look();

        EXPECT_EQ(clock.beforeStage, (std::set<std::string>{"00 : 00"}));
        EXPECT_EQ(clock.addedTime, (std::set<std::string>{"45 : 00"})) << "held while added time is played";
        EXPECT_FALSE(clock.minutes.empty()) << "the match has added time to the first half";
        for (const std::string& minute : clock.minutes)
            EXPECT_GE(minute, "45'") << minute;
        // A text set again would read the same; what shows is that it is there, once a half at most.
        EXPECT_GE(clock.addedTexts, 1);
        EXPECT_LE(clock.addedTexts, 2);
        EXPECT_EQ(clock.gameOver, (std::set<std::string>{"90 : 00"}));

        // The presentation lets each wait go with a line that names the moment, in the order of the waits.
        std::vector<std::string> releases;
        for (const std::string& line : console.Messages())
            if (const size_t at = line.find("DataProvider continue on "); at != std::string::npos)
                releases.push_back(line.substr(at + 25));
        ASSERT_FALSE(waits.empty());
        EXPECT_GE(releases.size() + 1, waits.size()) << testing::PrintToString(releases);
        for (const std::string& moment : releases)
            EXPECT_FALSE(moment.empty() || moment.front() == ' ') << moment;
        // The match screen's last resort after five seconds, which no wait but a shot's still needs.
        EXPECT_EQ(console.Count("the match screen does"), console.Count("wait for Shoot; the match screen does"));
        EXPECT_EQ(console.Count("the simulation chooses"), 0);
        EXPECT_THAT(console.Errors(), testing::IsEmpty());
    });
}

// The ball owner's marker is a ring on the pitch at his feet, drawn in the pitch's world-space canvas.
TEST(SampleHud, TheBallOwnerStandsOnHisMarker) {
    Testing::InOwnProcess([&] {
        BootSample();
        ClickOnceShown("menu_kick_off");
        Ref<FightMenuManager> root;
        ASSERT_TRUE(RunUntil(
            [&] {
                root = FightMenuManager::GetInstance();
                return root && root->ballOwnerObj && root->ballOwnerObj->activeInHierarchy() &&
                       root->ballOwnerOnFieldId >= 0 && TimeLine::GetInstance()->TLMatchTime() > 3;
            },
            std::chrono::minutes(2)));
        RunFrames(2);
        const Ref<Camera> camera = Camera::main();
        ASSERT_TRUE(camera);
        const Vector3 feet = root->ballOwnerObj->transform()->position();
        // The ring's yellow a little in front of and behind the feet, where the body does not cover it.
        int yellow = 0;
        const auto picture = New<Texture2D>(1280, 720);
        picture->ReadPixels(Rect(0, 0, 1280, 720), 0, 0);
        if (const char* folder = std::getenv("QX_SHOT_DIR")) {
            const Bytes png = picture->EncodeToPNG();
            WriteFile(std::filesystem::path(folder) / "ball_owner_marker.png",
                      std::string(png.Items().begin(), png.Items().end()));
        }
        for (const Vector3 offset :
             {Vector3(0.7f, 0, 0), Vector3(-0.7f, 0, 0), Vector3(0, 0, 0.7f), Vector3(0, 0, -0.7f)}) {
            const Vector3 at = camera->WorldToScreenPoint(feet + offset);
            for (int dx = -3; dx <= 3; ++dx)
                for (int dy = -3; dy <= 3; ++dy) {
                    const int x = static_cast<int>(at.x) + dx;
                    const int y = static_cast<int>(at.y) + dy;
                    if (x < 0 || y < 0 || x >= 1280 || y >= 720)
                        continue;
                    const Color pixel = picture->GetPixel(x, y);
                    if (pixel.r > 0.6f && pixel.g > 0.5f && pixel.b < 0.4f)
                        ++yellow;
                }
        }
        EXPECT_GT(yellow, 10) << "at " << camera->WorldToScreenPoint(feet).ToString();
    });
}

// The interface sounds that the match plays are in the sample, where the interface's player finds them.
TEST(SampleHud, TheSkipWinAndLossSoundsPlay) {
    Testing::InOwnProcess([&] {
        const ConsoleCapture console;
        BootSample();
        ASSERT_TRUE(RunUntilShown("menu_kick_off"));
        for (const char* sound : {"Match/Skip.mp3", "Match/MatchWin.mp3", "Match/MatchFail.mp3"}) {
            UISoundManager::Play(sound, -1, false);
            const Ref<AudioPlayer> player = AudioManager::GetPlayer("ui");
            ASSERT_TRUE(player) << sound;
            EXPECT_TRUE(player->isPlaying()) << sound;
            player->Stop();
        }
        EXPECT_THAT(console.Errors(), testing::IsEmpty());
    });
}

TEST(SampleHud, RetryInPlaceAndExitTwentyTimesWithFlatMemory) {
    Testing::InOwnProcess([&] {
        const ConsoleCapture console;
        WriteFile(Application::persistentDataPath() + "/GlogCtrl.txt", "IsLogInfoEnabled|1\nIsLogStackTraceEnabled|0");
        BootSample();
        std::mt19937 random(2026);
        std::vector<int64_t> live;
        constexpr int rounds = 20;
        for (int round = 0; round < rounds; ++round) {
            ClickOnceShown("menu_kick_off");
            ASSERT_TRUE(RunUntil([] { return TimeLine::Exists() && TimeLine::GetInstance()->TLMatchTime() > 1; }))
                << round;
            RunFrames(std::uniform_int_distribution(1, 150)(random));
            const int ended = console.Count("Core game thread ended. Execution time: ");
            const int started = console.Count("Core game thread started successfully.");
            ClickOnceShown("match_retry");
            // The old worker ends first; the new one starts the match again from kick-off.
            ASSERT_TRUE(RunUntil([&] {
                return console.Count("Core game thread ended. Execution time: ") == ended + 1 &&
                       console.Count("Core game thread started successfully.") == started + 1;
            })) << round;
            EXPECT_LT(TimeLine::GetInstance()->TLMatchTime(), 1) << round;
            // The retried match shows its pre-match panel again, which the user skips.
            const Ref<FightMenuManager> root = FightMenuManager::GetInstance();
            ASSERT_TRUE(root && root->preMatchPanelView);
            ASSERT_TRUE(RunUntil([&] { return root->preMatchPanelView->sceneObject()->activeInHierarchy(); })) << round;
            root->preMatchPanelView->OnSkipClickOrOnPreMatchOver();
            ASSERT_TRUE(RunUntil([] { return TimeLine::GetInstance()->TLMatchTime() > 1; })) << round;
            EXPECT_FALSE(root->isGameOver);

            const int menus = console.Count("OnPopSceneWithoutCurrentImmediate");
            ClickOnceShown("match_leave");
            ClickOnceShown("match_leave");
            ASSERT_TRUE(RunUntilShown("menu_kick_off")) << round;
            EXPECT_FALSE(CoreGameController::IsAlive()) << "the exit waited for the worker";
            EXPECT_EQ(console.Count("OnPopSceneWithoutCurrentImmediate"), menus) << "nothing failed on the way";
            // What the menu's scene lets go of goes at later safe points and collections: count once that is done.
            for (int64_t before = -1, settle = 0; settle < 20 && before != Object::LiveCount(); ++settle) {
                before = Object::LiveCount();
                RunFrames(30);
                System::GC::Collect();
            }
            live.push_back(Object::LiveCount());
        }
        EXPECT_EQ(console.Count("Core game thread ended. Execution time: "), 2 * rounds);
        // The count swings by what the menu holds at the moment; what one round left behind would raise its lows.
        const int64_t early = *std::min_element(live.begin() + 1, live.begin() + rounds / 2);
        const int64_t late = *std::min_element(live.begin() + rounds / 2, live.end());
        EXPECT_LE(late, early + early / 50) << testing::PrintToString(live);
        EXPECT_THAT(console.Errors(), testing::IsEmpty());
    });
}

}
}
