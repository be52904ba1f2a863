/*
 * Plays two whole sample matches, a league one and a cup one, and checks which dead-ball scenes
 * they showed. Most of the evidence is the director's log, so each test starts its console capture
 * before the boot. It then polls until the director is idle after the match's last moment, turns
 * the log into a list of scene types and compares that list by position. The clock's freeze
 * counter must be back at zero by then.
 */
#include "match/cutscenes/director/dead_ball_time_manager.h"
#include "match/host/clock/time_line.h"
#include "platform/engine/canvas/widgets/button.h"
#include "platform/engine/frame/application.h"
#include "platform/engine/scene/scene_object.h"
#include "support/frames.h"
#include "support/startup_sample.h"

#include <map>
#include <regex>

namespace qx {
namespace {

using namespace Engine;
using namespace Testing;

/// The scene types in the order their scenes started, from the director's log lines.
std::vector<int> StartedTypes(const ConsoleCapture& console, std::vector<int>* numbers) {
    // Both lists grow in step, so numbers[i] belongs to types[i]. The numbers are appended to the
    // caller's vector, which must not be null.
    std::vector<int> types;
    // A line holding "Dead ball time scene 7 starts: type 99" gives number 7 and type 99. The
    // search accepts text around the phrase, and lines without it are skipped.
    const std::regex started(R"(Dead ball time scene (\d+) starts: type (\d+))");
    for (const std::string& line : console.Messages()) {
        std::smatch found;
        if (std::regex_search(line, found, started)) {
            numbers->push_back(std::stoi(found[1]));
            types.push_back(std::stoi(found[2]));
        }
    }
    return types;
}

TEST(SampleDeadBallScenes, TheLeagueMatchPlaysEachMomentsScenesInOrderAndReleasesTheClock) {
    Testing::InOwnProcess([&] {
        const ConsoleCapture console;
        WriteInfoLines();
        BootSample();
        ASSERT_TRUE(RunUntilShown("menu_kick_off"));
        SceneObject::Find("menu_kick_off")->GetComponent<UI::Button>()->onClick->Invoke();
        // The peak is gathered while the match runs, because a final count of zero would not show
        // freezes that had piled up on the way.
        int mostFreezes = 0;
        std::map<int, int> throwerOfScene;
        // The game over's three result scenes follow the exit of all 22; the last of them ends the match's scenes.
        ASSERT_TRUE(RunUntil(
            [&] {
                if (TimeLine::Exists())
                    mostFreezes = std::max(mostFreezes, TimeLine::GetInstance()->FreezeCounter());
                const Ref<DeadBallTimeManager> director = DeadBallTimeManager::GetInstance();
                const DeadBallTimeScene* scene = director ? &director->currentScene : nullptr;
                // The same scene is seen on many polls, so its number is the key: repeats
                // overwrite one entry, and the map's size counts throw-in scenes.
                if (scene && director->isExecuting &&
                    (scene->type == DeadBallTimeSceneType::PickBallThrowIn ||
                     scene->type == DeadBallTimeSceneType::PickBallThrowIn_Hurry) &&
                    scene->characterActions && scene->characterActions.Length() > 0)
                    throwerOfScene[scene->sceneNO] = scene->characterActions[0].id;
                // The director is idle between moments too, so idleness only counts once type 41,
                // the last scene, has started.
                return console.Count("Dead ball time scene") > 0 && console.Count("starts: type 41") > 0 &&
                       !DeadBallTimeManager::GetInstance()->isExecuting;
            },
            wholeMatchLimit));
        std::vector<int> numbers;
        const std::vector<int> types = StartedTypes(console, &numbers);
        // Opening (group entry, line-up, handshake, two warm-ups, the kick-off's taker waiting), booked foul and its
        // free kick, saved shot and the corner, the key moment's goal, half-time exit, throw-in, substitution, and the
        // game over: everybody's exit and the three winning scenes.
        ASSERT_EQ(types.size(), 18u) << testing::PrintToString(types);
        EXPECT_TRUE(types[0] == 1 || types[0] == 2);
        // The end iterator is exclusive: this compares types[1] to types[5], the five scenes after
        // the group entry.
        EXPECT_EQ(std::vector<int>(types.begin() + 1, types.begin() + 6), (std::vector<int>{3, 4, 5, 5, 6}));
        EXPECT_EQ(types[6], 25) << "a yellow card for the foul";
        EXPECT_TRUE(types[7] == 32 || types[7] == 15) << "the free kick's taker sets the ball, or the keeper commands";
        EXPECT_EQ(types[8], 9) << "the user's saved shot, at the corner";
        EXPECT_TRUE(types[9] == 31 || types[9] == 14) << "the corner's taker sets the ball, or the keeper commands";
        EXPECT_EQ(types[10], 7) << "the key moment's shot is a goal";
        EXPECT_EQ(types[11], 99) << "everybody leaves at half time";
        EXPECT_EQ(types[12], 34) << "the user's throw-in, in the lead";
        // The ball ran off the opponents' full back: the user's winger, who then takes the throw, picks the ball up.
        EXPECT_EQ(throwerOfScene.size(), 1u);
        // The size check above does not stop the test, so an empty map yields -1 here instead of a
        // dereferenced end iterator.
        EXPECT_EQ(throwerOfScene.empty() ? -1 : throwerOfScene.begin()->second, 3);
        EXPECT_TRUE(types[13] == 28 || types[13] == 29);
        EXPECT_EQ(std::vector<int>(types.begin() + 14, types.end()), (std::vector<int>{99, 39, 40, 41}));
        EXPECT_TRUE(std::is_sorted(numbers.begin(), numbers.end())) << "queue order";
        // Sorting alone lets equal neighbours pass. With this check the numbers must strictly
        // rise, though gaps are allowed.
        EXPECT_EQ(std::adjacent_find(numbers.begin(), numbers.end()), numbers.end());
        // The opening's six scenes and the game over's four end once each, and the eight scenes
        // between them are a moment each: 1 + 8 + 1 = 10.
        EXPECT_EQ(console.Count("Dead ball time ends after scene"), 10) << "once per moment";
        EXPECT_LE(mostFreezes, 2) << "no freeze is left behind to pile up";
        EXPECT_EQ(TimeLine::GetInstance()->FreezeCounter(), 0) << "the game over holds nothing";
        EXPECT_EQ(console.Count("lacks entries of"), 0);
        EXPECT_EQ(console.Count("not registered"), 0) << "all 25 figures are there";
        EXPECT_EQ(console.Count("has no state"), 0) << "the rigs have every state the configuration names";
    });
}

TEST(SampleDeadBallScenes, TheCupMatchsShootOutBeginsWithItsScenesAndTheMatchRunsToItsEnd) {
    Testing::InOwnProcess([&] {
        const ConsoleCapture console;
        WriteInfoLines();
        // Set before the boot. Unlike the league test, this one never presses the kick-off button.
        setenv("QX_SAMPLE_KICK_OFF", "cup", 1);
        BootSample();
        ASSERT_TRUE(RunUntil(
            [&] {
                const Ref<DeadBallTimeManager> director = DeadBallTimeManager::GetInstance();
                // The shoot-out's list ends with type 49, not 41, so the end is recognised by the
                // game-over frame together with an idle director.
                return director &&
                       director->currentMatchFrame.MatchEvent() == CoreGame::Entity::MatchEventType::GameOver &&
                       !director->isExecuting;
            },
            wholeMatchLimit));
        std::vector<int> numbers;
        const std::vector<int> types = StartedTypes(console, &numbers);
        ASSERT_EQ(types.size(), 11u) << testing::PrintToString(types);
        // The first six entries, the opening's, are only counted; the comparison covers types[6]
        // to types[10].
        EXPECT_EQ(std::vector<int>(types.begin() + 6, types.end()), (std::vector<int>{99, 47, 48, 49, 49}))
            << "the first kick: everybody off, the stretch, then the kicker walks up and waits; and the decisive "
               "kick's taker waits";
        EXPECT_EQ(TimeLine::GetInstance()->FreezeCounter(), 0) << "every kick's hold was released";
        // Each later kick's key frame replays the kick before it.
        EXPECT_GE(console.Count("Replay starts from"), 2);
        EXPECT_EQ(console.Count("Dead ball time ends after scene"), 4)
            << "the opening, the first kick's two moments, the decisive kick";
    });
}

}
}
