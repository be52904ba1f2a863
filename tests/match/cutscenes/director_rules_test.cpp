#include "director_fixture.h"
#include "match/animation/team/team_state_manager.h"
#include "match/models/constants/constants.h"
#include "match/models/match_info_model.h"
#include "match/models/team/athlete.h"
#include "match/models/team/team.h"
#include "support/match_models.h"
#include "support/testing.h"

#include <set>

namespace qx::Testing {
namespace {

using SceneType = DeadBallTimeSceneType;
using Param = DeadBallTimeManager::FindCharacterParam;

// The configuration --------------------------------------------------------------------------------------------

class DirectorConfig : public DirectorScene {
protected:
    DirectorConfig()
        : DirectorScene({SceneJson(7, {"1:Cheer:1:0"}, {"CamA"}), SceneJson(7, {"1:Cheer:2:0"}, {"CamB"}),
                         SceneJson(7, {"1:Cheer:3:0"}, {"CamC"})},
                        R"("starGoalScenes": [{"starPlayer": "Nova", "sc": {"$type": 100, "cameraActions": ["CamA"]}}],
                           "exitActions": ["Walk", "Cheer", "A01"])") {}
};

TEST_F(DirectorConfig, ScenesOfAKindAreServedEachOnceARoundInAShuffledOrderThatStays) {
    const Ref<DeadBallTimeConfig> config = DeadBallTimeConfig::GetInstance();
    std::vector<float> order;
    for (int call = 0; call < 6; ++call) {
        SceneConfig sc;
        ASSERT_TRUE(config->GetNextSceneConfig(SceneType::Goal, sc));
        order.push_back(sc.characterActions[0].position.x);
    }
    EXPECT_EQ(std::set<float>(order.begin(), order.begin() + 3).size(), 3u);
    EXPECT_EQ(std::vector<float>(order.begin(), order.begin() + 3), std::vector<float>(order.begin() + 3, order.end()));
    SceneConfig none;
    EXPECT_FALSE(config->GetNextSceneConfig(SceneType::HandShake, none));
    EXPECT_EQ(none.type, SceneType::Invalid);
    SceneConfig star;
    EXPECT_TRUE(config->GetNextSceneConfig(std::string("Nova"), star));
    EXPECT_EQ(star.type, SceneType::Goal_Star);
    EXPECT_FALSE(config->GetNextSceneConfig(std::string("Orin"), star));

    std::string ball;
    EXPECT_TRUE(config->GetBallConfig(1, ball));
    EXPECT_EQ(ball, "Origin");
    EXPECT_FALSE(config->GetBallConfig(2, ball));
    EXPECT_FALSE(config->GetBallConfig(-1, ball));
    EXPECT_EQ(config->GetSupportRoleActions(DeadBallTimeSupportRoleActionType::Exit).Length(), 3);
    EXPECT_FALSE(config->GetSupportRoleActions(DeadBallTimeSupportRoleActionType::ExitWin));

    config->ClearScenes();
    EXPECT_FALSE(DeadBallTimeConfig::CurrentConfig());
    EXPECT_FALSE(config->GetNextSceneConfig(SceneType::Goal, none));
    EXPECT_TRUE(config->GetNextSceneConfig(std::string("Nova"), star)) << "star goals stay";
    DeadBallTimeConfig::ClearInstance();
    EXPECT_TRUE(DeadBallTimeConfig::GetInstance()->GetNextSceneConfig(SceneType::Goal, none)) << "read again";
}

TEST(DeadBallTimeScenes, NamesAndCounts) {
    const auto named = [](Array<std::string> cameras) {
        DeadBallTimeScene scene;
        scene.cameraActions = cameras;
        return scene.SceneName();
    };
    EXPECT_EQ(named(Array<std::string>{"Corner_Left_01", "X"}), "Corner");
    EXPECT_EQ(named(Array<std::string>{"Goal"}), "Goal");
    EXPECT_EQ(named(Array<std::string>{}), std::nullopt);
    EXPECT_EQ(named(nullptr), std::nullopt);
    SceneConfig sc;
    EXPECT_EQ(sc.GetInteractCharacterCount(DeadBallTimeCharacterType::NonGkTeammate), 0);
    sc.characterActions =
        Array<CharacterConfig>{{.characterType = DeadBallTimeCharacterType::NonGkTeammate, .interact = true},
                               {.characterType = DeadBallTimeCharacterType::NonGkTeammate},
                               {.characterType = DeadBallTimeCharacterType::NonGkTeammate, .interact = true},
                               {.characterType = DeadBallTimeCharacterType::Rival, .interact = true}};
    EXPECT_EQ(sc.GetInteractCharacterCount(DeadBallTimeCharacterType::NonGkTeammate), 2);
}

TEST(DeadBallTimeConfigAsset, AMissingAssetIsLoggedAndConfiguresNothing) {
    ResManager::UnloadAllRes(true);
    DeadBallTimeConfig::ClearInstance();
    UseContent({{"bundled/Game/Config/Other.asset", R"({"type": "Engine.TextAsset"})"}});
    const ConsoleCapture console;
    const Ref<DeadBallTimeConfig> config = DeadBallTimeConfig::GetInstance();
    SceneConfig sc;
    EXPECT_FALSE(config->GetNextSceneConfig(SceneType::Goal, sc));
    EXPECT_FALSE(config->GetSupportRoleActions(DeadBallTimeSupportRoleActionType::Exit));
    EXPECT_EQ(console.Count("Dead ball time config not found"), 1);
    DeadBallTimeConfig::ClearInstance();
}

// Choosing the characters ---------------------------------------------------------------------------------------

class DirectorCharacters : public DirectorScene {
protected:
    DirectorCharacters()
        : DirectorScene(
              {SceneJson(4, {"1:A01:0:0", "4:A01:0:0", "8:A01:0:0"}, {"CamA"}),
               SceneJson(3, {"1:A01:0:0", "2:A01:0:0"}, {"CamA"}),
               SceneJson(6, {"1:A01:0:0", "2:A01:0:0:i", "2:A01:0:0"}, {"CamA"}),
               SceneJson(7, {"1:A01:0:0", "3:A01:0:0", "7:A01:0:0", "4:A01:0:0", "5:A01:0:0", "9:A01:0:0"}, {"CamA"}),
               SceneJson(8, {"1:A01:0:0", "7:A01:0:0", "7:A01:0:0", "7:A01:0:0"}, {"CamA"}),
               SceneJson(11, {"1:A01:0:0", "12:A01:0:0", "13:A01:0:0", "14:A01:0:0", "0:A01:0:0"}, {"CamA"})}) {
        director->matchInfoModel = nullptr; // captains come from the fall-back rule
        for (int slot = 0; slot < 22; ++slot) {
            director->playerPositions[slot] = {static_cast<float>(slot), 0, 0};
            director->playerHeights[slot] = 175;
        }
    }
};

TEST_F(DirectorCharacters, FixedRolesAndTheCaptainsFallBackWithinTheirRange) {
    EXPECT_EQ(director->GetCharacterIdsByConfig(Config(SceneType::HandShake), 15, Param::Random()).Items(),
              (std::vector<int>{15, 11, 0}));
    struct Case {
        int hero, captain, rival;
    };
    for (const Case& c :
         {Case{7, 8, 18}, Case{10, 1, 21}, Case{5, 6, 16}, Case{1, 2, 12}, Case{0, 1, 21}, Case{15, 16, 6}}) {
        EXPECT_EQ(director->GetCaptain(c.hero), c.captain) << c.hero;
        EXPECT_EQ(director->GetRivalCaptain(c.hero), c.rival) << c.hero;
    }
    EXPECT_FALSE(director->GetCharacterIdsByConfig(Config(SceneType::HandShake), 22, Param::Random()));
    EXPECT_FALSE(director->GetCharacterIdsByConfig(Config(SceneType::HandShake), -1, Param::Random()));
    const Array<int> officials =
        director->GetCharacterIdsByConfig(Config(SceneType::SaveSuccessCheer), 3, Param::Random());
    EXPECT_EQ(officials.Items(), (std::vector<int>{3, 22, 23, 24, 0}));
}

TEST_F(DirectorCharacters, TheNearestTeammateIsPickedAndInteractingOnesByHeight) {
    director->playerPositions[9] = {5.5f, 0, 0};
    const Array<int> near = director->GetCharacterIdsByConfig(Config(SceneType::OpeningLine), 5, Param::CloseToHero());
    EXPECT_EQ(near[0], 5);
    EXPECT_EQ(near[1], 9) << "9 stands nearest to 5";

    // Hero 180; the teammates nearest first are 170, 184, 176, and the others far away.
    for (int slot = 0; slot < 22; ++slot)
        director->playerPositions[slot] = {100.0f + static_cast<float>(slot), 0, 100};
    director->playerPositions[5] = {5, 0, 0};
    director->playerHeights[5] = 180;
    director->playerPositions[1] = {5, 0, 1};
    director->playerPositions[2] = {5, 0, 2};
    director->playerPositions[3] = {5, 0, 3};
    director->playerHeights[1] = 170;
    director->playerHeights[2] = 184;
    director->playerHeights[3] = 176;
    const Array<int> matched =
        director->GetCharacterIdsByConfig(Config(SceneType::WaitKickOff), 5, Param::CloseToHero());
    EXPECT_EQ(matched.Items(), (std::vector<int>{5, 2, 1}))
        << "the interacting one within 5 cm of the hero, then the nearest left";
}

TEST_F(DirectorCharacters, NoAthleteIsUsedTwiceAndMissingOnesAreRefused) {
    const Array<int> ids = director->GetCharacterIdsByConfig(Config(SceneType::Goal), 2, Param::Random());
    ASSERT_EQ(ids.Length(), 6);
    EXPECT_EQ(std::set<int>(ids.Items().begin(), ids.Items().end()).size(), 6u) << "hero, keeper and lists differ";
    // Three rivals around hero 3: all different.
    const Array<int> many =
        director->GetCharacterIdsByConfig(Config(SceneType::GoalPickUpBall), 3, Param::CloseToHero());
    EXPECT_EQ(std::set<int>(many.Items().begin(), many.Items().end()).size(), 4u);

    const Array<bool> occupied(22);
    for (int slot = 0; slot < 22; ++slot)
        occupied[slot] = true;
    EXPECT_EQ(director->FindRandom(2, 1, 10, occupied, 3, 0).Count(), 0) << "no free candidate draws nothing";
    EXPECT_EQ(director->FindCloseToPosition({}, 2, 1, 10, occupied, 3, 1).Count(), 0);
    EXPECT_EQ(director->FindRandom(2, -1, -1, Array<bool>(22), 3, 0).Count(), 0) << "a role without a range";
}

// The shoot-out ---------------------------------------------------------------------------------------------------

TEST(ShootOutKicks, AKickIsDecisiveWhenItsOutcomeCanEndTheShootOut) {
    struct Case {
        int k, round, player, opponent;
        bool kickerIsPlayer, decisive;
    };
    const Case cases[] = {
        {7, 4, 3, 1, true, true},   // the first side leads 3-1: D = 2 ≥ 6 − 4
        {7, 4, 2, 1, true, false},  // leads 2-1
        {7, 4, 1, 3, true, true},   // trails 1-3: D + R = 0
        {8, 4, 3, 2, false, false}, // the first side leads 3-2, the second kicks
        {8, 4, 4, 2, false, true},  // leads 4-2: D = 2 = 6 − 4
        {8, 4, 2, 3, false, true},  // trails 2-3: D + R = 0 < 1
        {11, 6, 5, 5, true, false}, // sudden death, first kick
        {12, 6, 5, 5, false, true}, // sudden death, second kick
        {3, 2, 2, 0, true, false},  // never before the third round
    };
    for (const Case& c : cases)
        EXPECT_EQ(DeadBallTimeManager::IsDecisiveShootOutKick(c.k, c.round, c.player, c.opponent, c.kickerIsPlayer),
                  c.decisive)
            << "k " << c.k << " round " << c.round << " " << c.player << "-" << c.opponent;
}

// Key frames -------------------------------------------------------------------------------------------------------

class DirectorEvents : public DirectorScene {
protected:
    DirectorEvents()
        : DirectorScene({SceneJson(7, {"1:Cheer:0:0"}, {"CamA"})}, R"("exitActions": ["Walk", "Cheer", "A01"],
                        "exitWinActions": ["Cheer"], "exitLoseActions": ["Walk"], "exitDrawActions": ["A01"])") {}
};

TEST_F(DirectorEvents, TheExitSceneSendsAll22AwayWithTheShuffledListsShared) {
    director->UpdateMatchEvent(
        KeyFrame(Entity::MatchEventType::NontimedKickOff, {}, 1, 1, Entity::MatchStage::SecondHalf),
        Entity::MatchEventType::NormalPlayOn);
    for (int slot = 0; slot < 22; ++slot)
        director->playerPositions[slot] = {static_cast<float>(slot), 0, 10};
    director->AddExitOnRefWhistle();
    RunFrames(2);
    const DeadBallTimeScene& exit = director->currentScene;
    ASSERT_EQ(exit.type, SceneType::ExitPitch);
    ASSERT_EQ(exit.characterActions.Length(), 22);
    for (int id = 0; id < 22; ++id) {
        const DeadBallTimeCharacterAction& action = exit.characterActions[id];
        EXPECT_TRUE(action.triggerEndSignal);
        EXPECT_EQ(action.actionName, exit.characterActions[id % 3].actionName) << "the list repeats every three";
        const Vector3 facing = Engine::Quaternion::Euler(action.rotation) * Vector3::forward();
        EXPECT_GT(Vector3::Dot(facing, (Constants::ExitCorner - action.position).normalized()), 0.999f);
    }
    // The exit ends when the first figure's state has played once.
    EXPECT_GT(FramesUntilChange(120), 0);

    director->UpdateMatchEvent(KeyFrame(Entity::MatchEventType::GameOver, {}, 2, 1),
                               Entity::MatchEventType::NormalPlayOn);
    director->AddExitOnRefWhistle();
    RunFrames(2);
    EXPECT_EQ(director->currentScene.characterActions[3].actionName, "Cheer") << "the winners";
    EXPECT_EQ(director->currentScene.characterActions[13].actionName, "Walk") << "the losers";
    director->RestoreNormalMatchInSeconds(0);
}

TEST_F(DirectorEvents, ATestSceneOutsideTheListIsLoggedAndQueuesNothing) {
    const ConsoleCapture console;
    director->TestDeadBallTimeScene(SceneType::Goal, 1, {}, "");
    director->TestDeadBallTimeScene(SceneType::Goal, -2, {}, "");
    director->TestDeadBallTimeScene(SceneType::HandShake, 0, {}, "");
    RunFrames(2);
    EXPECT_EQ(Running(), 0);
    EXPECT_EQ(console.Count("No dead ball time scene"), 2);
    director->TestDeadBallTimeScene(SceneType::Goal, -1, {5, 0, 5}, "");
    RunFrames(2);
    EXPECT_NE(Running(), 0);
    EXPECT_FLOAT_EQ(director->currentScene.scenePosition.x, 5);
}

}
}

// Key frames with a match that shows its dead balls ----------------------------------------------------------------

namespace qx::Testing {
namespace {

using SceneType = DeadBallTimeSceneType;
using Entity::MatchEventType;

class DirectorMatch : public DirectorScene {
protected:
    explicit DirectorMatch(bool hasConfigFile = true)
        : DirectorScene({SceneJson(7, {"1:Cheer:0:0", "2:Cheer:1:0:i"}, {"CamA"}),
                         SceneJson(47, {"1:Walk:0:0", "2:Walk:1:0"}, {"CamB"}), SceneJson(49, {"1:A01:0:0"}, {"CamC"}),
                         SceneJson(25, {"1:A01:0:0", "12:A01:0:1"}, {"CamA"}), SceneJson(39, {"1:Cheer:0:0"}, {"CamA"}),
                         SceneJson(40, {"1:Cheer:0:0"}, {"CamB"}), SceneJson(41, {"1:Cheer:0:0"}, {"CamC"})},
                        R"("exitActions": ["Walk"], "exitWinActions": ["Cheer"], "exitLoseActions": ["Walk"])",
                        hasConfigFile) {
        RunMatch("build()");
        director->matchInfoModel = CoreGame::UI::Models::MatchInfoModel::Built();
        clock->TLStart();
        team = TeamStateManager::GetInstance();
    }

public:
    ~DirectorMatch() override { team->Reset(); }

protected:
    void Event(MatchEventType type, int playerScore = 0, int opponentScore = 0, int fouler = -1,
               MatchEventType previous = MatchEventType::NormalPlayOn) {
        director->OnMatchEvent(KeyFrame(type, {}, playerScore, opponentScore, Entity::MatchStage::FirstHalf,
                                        Entity::FoulType::YellowCard, fouler),
                               previous);
    }
    /// Frames until no scene runs or waits.
    void PlayOut() {
        for (int frame = 0; frame < 600 && (director->isExecuting || director->QueuedSceneCount() > 0 || frame < 2);
             ++frame)
            RunFrames();
    }

    Ref<TeamStateManager> team;
};

TEST_F(DirectorMatch, AGoalIsCelebratedAtTheTimedKickOffWhileTheClockIsHeld) {
    ASSERT_TRUE(director->matchInfoModel->IsPlayDeadBallAnimation());
    team->InShooting(true);
    team->Shooter(3);
    // The hub has no line-up, so the scorer is an unknown athlete: no star scene, and no error.
    Event(MatchEventType::TimedKickOff, 1, 0);
    EXPECT_EQ(clock->FreezeCounter(), 1) << "held";
    RunFrames(2);
    ASSERT_EQ(director->currentScene.type, SceneType::Goal);
    EXPECT_FLOAT_EQ(director->currentScene.scenePosition.x, -30) << "a scorer on the halfway line: the south corner";
    EXPECT_FLOAT_EQ(director->currentScene.scenePosition.z, -45);
    EXPECT_EQ(director->currentScene.characterActions[0].id, 3);
    PlayOut();
    EXPECT_EQ(clock->FreezeCounter(), 0) << "released when the celebration ends";

    team->InShooting(false);
    Event(MatchEventType::TimedKickOff, 1, 0);
    EXPECT_EQ(clock->FreezeCounter(), 1);
    EXPECT_FLOAT_EQ(clock->PauseTime(), 0.2f) << "no shot: a short pause only";
}

// A file that was read and lacks a scene says so once for that scene, however often the moment comes; a cleared one
// lacks its scenes on purpose, and names none.
TEST_F(DirectorMatch, AMissingSceneIsSaidOnceAndAClearedFileNamesNone) {
    Console::ReportRepeats(); // each cause is said afresh after this
    const ConsoleCapture console;
    // The side behind scores: its scorer would pick the ball up, which the file lacks, and celebrates instead.
    for (int goal = 0; goal < 2; ++goal) {
        team->InShooting(true);
        team->Shooter(3);
        Event(MatchEventType::TimedKickOff, 0, 1);
        PlayOut();
    }
    EXPECT_EQ(console.Count("has no scene"), 1);
    EXPECT_EQ(console.Count("The dead ball time config \"Assets/QuarrixRes/Game/Config/DeadBallTimeConfigure.asset\" "
                            "has no scene \"GoalPickUpBall\": it is left out."),
              1);
    EXPECT_EQ(console.Count("Dead ball time scene 2 starts: type 7"), 1) << "both goals were celebrated";

    director->config->ClearScenes();
    team->InShooting(true);
    team->Shooter(3);
    Event(MatchEventType::TimedKickOff, 0, 1);
    PlayOut();
    EXPECT_EQ(console.Count("has no scene"), 1) << "a training camp clears them";
}

// A file that is missing as a whole is said once, as it is loaded, and then no scene of it is named.
class DirectorWithoutConfigFile : public DirectorMatch {
protected:
    DirectorWithoutConfigFile() : DirectorMatch(false) {}
};

TEST_F(DirectorWithoutConfigFile, IsSaidOnceAndNamesNoScene) {
    Console::ReportRepeats(); // each cause is said afresh after this
    const ConsoleCapture console;
    DeadBallTimeConfig::ClearInstance();
    director->config = DeadBallTimeConfig::GetInstance();
    for (const auto& [playerScore, opponentScore] : {std::pair{0, 1}, {2, 1}}) {
        team->InShooting(true);
        team->Shooter(3);
        Event(MatchEventType::TimedKickOff, playerScore, opponentScore);
        PlayOut();
    }
    Event(MatchEventType::CenterDirectFreeKick, 0, 0, 15);
    PlayOut();
    EXPECT_EQ(
        console.Count("Dead ball time config not found: Assets/QuarrixRes/Game/Config/DeadBallTimeConfigure.asset"), 1);
    EXPECT_EQ(console.Count("DeadBallTimeConfigure.asset"), 1) << "nothing more of the file";
    EXPECT_EQ(console.Count("has no scene"), 0);
    EXPECT_EQ(console.Count("Dead ball time scene"), 0) << "no scene plays";
}

TEST_F(DirectorMatch, AShortOrUnknownLineUpLeavesThoseSlotsAbsent) {
    const Ref<CoreGame::UI::Models::Athlete> known = director->matchInfoModel->PlayerTeam()->Athletes()[0];
    director->OnMatchEvent(KeyFrame(MatchEventType::ThrowIn, {known->Id(), 999999, -5}), MatchEventType::NormalPlayOn);
    EXPECT_FLOAT_EQ(director->playerHeights[0], known->Height());
    EXPECT_GT(director->playerHeights[0], 0);
    for (int slot = 1; slot < 22; ++slot)
        EXPECT_EQ(director->playerHeights[slot], 0) << slot;
    director->OnNormalPlayOn(KeyFrame(MatchEventType::NormalPlayOn, {}, 0, 0, Entity::MatchStage::FirstHalf,
                                      Entity::FoulType::Invalid, -1, true),
                             MatchEventType::ThrowIn, MatchEventType::NormalPlayOn);
    EXPECT_EQ(hub->matchInfo.Stage(), Entity::MatchStage::FirstHalf) << "nothing to show: the hub has it at once";
    EXPECT_FLOAT_EQ(clock->PauseTime(), 0.2f) << "the throw-in has no scene here: only the short pause";
}

TEST_F(DirectorMatch, ABookedFoulHoldsTheClockButNotAfterASpecialStart) {
    Event(MatchEventType::CenterDirectFreeKick, 0, 0, 15, MatchEventType::PrepareSpecialStart);
    RunFrames(2);
    EXPECT_EQ(clock->FreezeCounter(), 0);
    EXPECT_FALSE(director->isExecuting);
    Event(MatchEventType::CenterDirectFreeKick, 0, 0, 15);
    RunFrames(2);
    ASSERT_TRUE(director->isExecuting);
    EXPECT_EQ(director->currentScene.type, SceneType::RefBookYellow);
    EXPECT_EQ(director->currentScene.characterActions[0].id, 15);
    EXPECT_EQ(director->currentScene.characterActions[1].id, 22) << "the referee";
    director->TryToSkipDeadBallTimeScene(0);
    EXPECT_EQ(clock->FreezeCounter(), 0);
}

TEST_F(DirectorMatch, TheGameOverSendsEveryoneOffThenPlaysTheResultWithoutHoldingTheClock) {
    Event(MatchEventType::GameOver, 2, 1);
    EXPECT_EQ(clock->FreezeCounter(), 0);
    std::vector<SceneType> played;
    for (int frame = 0; frame < 900 && played.size() < 4; ++frame) {
        RunFrames();
        if (director->isExecuting && (played.empty() || played.back() != director->currentScene.type))
            played.push_back(director->currentScene.type);
    }
    EXPECT_EQ(played, (std::vector<SceneType>{SceneType::ExitPitch, SceneType::OverExitWin, SceneType::OverExitWinStep2,
                                              SceneType::OverExitWinStep3}));
    PlayOut();
    EXPECT_TRUE(director->hasSetGameOverCamera);
    EXPECT_FALSE(figures[0]->sceneObject()->activeSelf()) << "the figures go once the game-over scenes end";
    EXPECT_EQ(clock->FreezeCounter(), 0);
}

TEST_F(DirectorMatch, TheShootOutBeginsWithEveryoneOffAndTheStretchAndShowsADecisiveKick) {
    team->OnMatchEvent(MatchEventType::PenaltyShootOutKick);
    Event(MatchEventType::PenaltyShootOutKick, 0, 0, -1, MatchEventType::PenaltyShootOut);
    EXPECT_EQ(clock->FreezeCounter(), 1) << "held";
    std::vector<SceneType> played;
    for (int frame = 0; frame < 900 && (director->isExecuting || director->QueuedSceneCount() > 0 || frame < 2);
         ++frame) {
        RunFrames();
        if (director->isExecuting && (played.empty() || played.back() != director->currentScene.type))
            played.push_back(director->currentScene.type);
    }
    EXPECT_EQ(played, (std::vector<SceneType>{SceneType::ExitPitch, SceneType::PenaltyShootOutStretch}));
    EXPECT_EQ(clock->FreezeCounter(), 1) << "the first kick stays held after its scenes, until the interface goes on";

    team->OnMatchEvent(MatchEventType::PenaltyShootOutKick);
    Event(MatchEventType::PenaltyShootOutKick, 0, 0, -1, MatchEventType::NormalPlayOn);
    EXPECT_EQ(clock->FreezeCounter(), 2) << "a later kick pauses briefly when it has no replay";
    EXPECT_FALSE(director->TryOnPenaltyShootOutKick()) << "without a kicker";
    ASSERT_TRUE(director->OnPenaltyShootOutKick(16));
    RunFrames(2);
    EXPECT_EQ(director->currentScene.type, SceneType::PenaltyShootOutWait);
    EXPECT_FLOAT_EQ(director->currentScene.scenePosition.z, 44) << "the spot of the goal the ball lies towards";
    EXPECT_EQ(director->currentScene.characterActions[0].id, 16);
}

TEST_F(DirectorMatch, SkipsAtAnyMomentLeaveTheMatchGoingAndTheClockFree) {
    for (int delayFrames : {0, 1, 2, 5, 40}) {
        Event(MatchEventType::CenterDirectFreeKick, 0, 0, 15);
        RunFrames(delayFrames);
        director->TryToSkipDeadBallTimeScene(0);
        director->TryToSkipDeadBallTimeScene(0.5f);
        RunFrames(30);
        director->TryToSkipDeadBallTimeScene(0);
        PlayOut();
        EXPECT_FALSE(director->isExecuting) << delayFrames;
        EXPECT_EQ(clock->FreezeCounter(), 0) << delayFrames;
    }
}

}
}

// Set pieces and substitutions ----------------------------------------------------------------------------------

namespace qx::Testing {
namespace {

using SceneType = DeadBallTimeSceneType;
using Entity::MatchEventType;

class DirectorSetPieces : public DirectorScene {
protected:
    DirectorSetPieces()
        : DirectorScene({SceneJson(16, {"13:A01:0:0"}, {"CamA"}), SceneJson(17, {"13:A01:0:0"}, {"CamA"}),
                         SceneJson(18, {"13:A01:0:0"}, {"CamA"}), SceneJson(19, {"13:A01:0:0"}, {"CamA"}),
                         SceneJson(20, {"13:A01:0:0"}, {"CamA"}), SceneJson(21, {"13:A01:0:0"}, {"CamA"}),
                         SceneJson(34, {"1:A01:0:0"}, {"CamA"}), SceneJson(35, {"1:A01:0:0"}, {"CamB"})}) {
        clock->TLStart();
        team = TeamStateManager::GetInstance();
    }

public:
    ~DirectorSetPieces() override { team->Reset(); }

protected:
    /// The scene that the builder queued, once it runs; the skip leaves the director idle for the next case.
    DeadBallTimeScene Played() {
        RunFrames(2);
        const DeadBallTimeScene scene = director->currentScene;
        EXPECT_TRUE(director->isExecuting);
        director->TryToSkipDeadBallTimeScene(0);
        return scene;
    }

    Ref<TeamStateManager> team;
};

TEST_F(DirectorSetPieces, AnOffsideIsFlaggedByItsColumnFromTheTouchlineOfItsHalf) {
    struct Case {
        float x, z;
        SceneType type;
        float lineX;
    };
    for (const Case c :
         {Case{20, 10, SceneType::RefOffsideMidNorth, 37.3f}, Case{20.01f, 10, SceneType::RefOffsideNearNorth, 37.3f},
          Case{-20.5f, 30, SceneType::RefOffsideFarNorth, 37.3f}, Case{25, -10, SceneType::RefOffsideFarSouth, -37.3f},
          Case{-20, 0, SceneType::RefOffsideMidSouth, 37.3f}, Case{-21, -40, SceneType::RefOffsideNearSouth, -37.3f}}) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.z);
        director->UpdateMatchEvent(KeyFrame(MatchEventType::IndirectFreeKick, {}, 0, 0, Entity::MatchStage::FirstHalf,
                                            Entity::FoulType::Offside, 7),
                                   MatchEventType::NormalPlayOn);
        director->playerPositions[7] = {c.x, 0, c.z};
        clock->TLFreeze();
        ASSERT_TRUE(director->OnIndirectFreeKick(Entity::FoulType::Offside));
        const DeadBallTimeScene scene = Played();
        EXPECT_EQ(scene.type, c.type);
        EXPECT_FLOAT_EQ(scene.scenePosition.x, c.lineX) << "on the line x = 37.3 times the sign of z";
        EXPECT_FLOAT_EQ(scene.scenePosition.z, c.z) << "level with the athlete";
        ASSERT_EQ(scene.characterActions.Length(), 1);
        EXPECT_EQ(scene.characterActions[0].id, Constants::AssistantRefereeId);
    }
    EXPECT_EQ(clock->FreezeCounter(), 0);
    EXPECT_FALSE(director->OnIndirectFreeKick(Entity::FoulType::RedCard)) << "no diving scene of that foul";
}

TEST_F(DirectorSetPieces, TheThrowInGoesToTheNearestOutfieldAthleteOfTheSideThatDidNotTouchItLast) {
    struct Case {
        int owner;
        int playerScore, opponentScore;
        int thrower;
        SceneType type;
    };
    // The goalkeepers stand on the ball, which lies at the centre without a ball in the scene; 4 and 15 are next.
    for (int slot = 0; slot < 22; ++slot)
        director->playerPositions[slot] = {0, 0, 10.0f + slot};
    director->playerPositions[0] = director->playerPositions[11] = {};
    director->playerPositions[4] = {1, 0, 0};
    director->playerPositions[15] = {0, 0, 1};
    for (const Case c :
         {Case{-1, 0, 0, 4, SceneType::PickBallThrowIn}, Case{12, 0, 1, 4, SceneType::PickBallThrowIn_Hurry},
          Case{3, 0, 0, 15, SceneType::PickBallThrowIn}, Case{3, 2, 1, 15, SceneType::PickBallThrowIn_Hurry}}) {
        SCOPED_TRACE(testing::Message() << "owner " << c.owner);
        team->BallOwner(c.owner);
        director->UpdateMatchEvent(KeyFrame(MatchEventType::ThrowIn, {}, c.playerScore, c.opponentScore),
                                   MatchEventType::NormalPlayOn);
        clock->TLFreeze();
        ASSERT_TRUE(director->OnThrowIn());
        const DeadBallTimeScene scene = Played();
        EXPECT_EQ(scene.type, c.type);
        EXPECT_EQ(scene.characterActions[0].id, c.thrower);
        EXPECT_FLOAT_EQ(scene.scenePosition.x, 36.7f) << "the ball's x is 0, whose sign is +1";
    }
}

TEST_F(DirectorSetPieces, TheDepartingFigureIsSlotTenOrNineAndAKeeperChangeShowsNothing) {
    const auto lists = [](int upSlot) {
        return Array<List<int>>{List<int>{501}, List<int>{401}, List<int>{upSlot}, List<int>{upSlot}};
    };
    director->ChooseSubstitutionPlayers(lists(6));
    EXPECT_EQ(director->upAthleteId, 501);
    EXPECT_EQ(director->upOnfieldId, 6);
    EXPECT_EQ(director->downAthleteId, 401);
    EXPECT_EQ(director->downOnfieldId, 10);
    director->ChooseSubstitutionPlayers(lists(10));
    EXPECT_EQ(director->downOnfieldId, 9) << "slot 10 is the arrival's";
    for (const int keeper : {0, 11}) {
        director->ChooseSubstitutionPlayers(lists(keeper));
        EXPECT_EQ(director->upAthleteId, -1);
        EXPECT_EQ(director->upOnfieldId, -1);
        EXPECT_EQ(director->downAthleteId, -1);
        EXPECT_EQ(director->downOnfieldId, -1);
    }
}

}
}
