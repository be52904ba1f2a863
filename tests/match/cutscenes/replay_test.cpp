#include "../animation/athlete_records.h"
#include "../animation/athlete_rig.h"
#include "match/animation/animator/match_animator.h"
#include "match/animation/animator/runtime_animation_clip_loader.h"
#include "match/animation/ball/ball_action_executor.h"
#include "match/animation/players/action_reads.h"
#include "match/animation/players/player_action_executor.h"
#include "match/animation/team/team_state_manager.h"
#include "match/cutscenes/director/dead_ball_time_manager.h"
#include "match/cutscenes/replay/match_highlights_manager.h"
#include "match/cutscenes/replay/playback_center.h"
#include "match/host/bridge/data_provider.h"
#include "match/host/clock/time_line.h"
#include "match/host/hub/game_hub.h"
#include "platform/engine/animator/animator.h"
#include "platform/engine/animator/animator_controller.h"
#include "platform/engine/frame/time.h"
#include "platform/engine/scene/scene_object.h"
#include "support/frames.h"

namespace qx {
namespace {

using namespace Engine;
using Testing::MakeAction;
using Testing::MakeFrame;
using Testing::RunFrames;
using ActType = BallAction::BallActionType;
using PassType = BallAction::BallPass::BallPassType;
using Event = Entity::MatchEventType;
using Mode = PlaybackCenter::WorkMode;

BallAction Dribble(float start, float end, int dribbler = 5, Vector3 from = {1, 0, 2}) {
    BallAction action;
    action.ballActionType = ActType::Dribble;
    action.dribble = {start, end, from, from, dribbler};
    return action;
}

BallAction Pass(float start, float end, int passer, PassType type = PassType::NormalPass) {
    BallAction action;
    action.ballActionType = ActType::Pass;
    action.pass = {start, end, {0, 0.1f, 10}, {0, 0.1f, 30}, passer, 9, type};
    return action;
}

BallAction Shot(float start, float end, int shooter = 9) {
    BallAction action;
    action.ballActionType = ActType::Shoot;
    action.shoot.startTime = start;
    action.shoot.endTime = end;
    action.shoot.startPoint = {2, 0.1f, 35};
    action.shoot.endPoint = {1, 1.2f, 55.5f};
    action.shoot.shooterId = shooter;
    return action;
}

/// The clip table of the recorder's fraction: "P01" is 2 s long, "S01" 1 s; "X99" is missing.
void LoadClipTable() {
    const auto holder = New<AnimationClipListHolder>();
    holder->baseLayerClips.Add({.nameHash = StateHash("Base Layer.P01"), .name = "P01", .totalFrame = 60});
    holder->baseLayerClips.Add({.nameHash = StateHash("Base Layer.S01"), .name = "S01", .totalFrame = 30});
    RuntimeAnimationClipLoader::GetInstance()->LoadClips(holder);
}

struct ReplayRecorder : testing::Test {
    ReplayRecorder() {
        PlaybackCenter::Destroy();
        LoadClipTable();
        center = PlaybackCenter::GetInstance();
        center->StartRecording(0, 5, Event::CornerKick, Array<int>(22));
    }
    ~ReplayRecorder() override { PlaybackCenter::Destroy(); }
    Ref<PlaybackCenter> center;
};

TEST_F(ReplayRecorder, TheWindowMovesOnlyWithBallActionsAndKeepsTheActionInProgress) {
    center->RecordAction(3, MakeAction({.state = "P01", .start = -1, .type = Entity::ActionType::ManualOperate}));
    for (const float start : {0.0f, 2.0f, 4.0f, 7.0f, 10.0f})
        center->RecordAction(3, MakeAction({.state = "P01", .start = start}));
    center->RecordAction(3, MakeAction({.state = "P01", .start = 11, .type = Entity::ActionType::ManualOperate}));
    for (int frame = 0; frame <= 12; ++frame)
        center->RecordFrame(3, MakeFrame(static_cast<float>(frame), {}));
    for (const float start : {0.0f, 3.0f, 6.0f, 9.0f})
        center->RecordBallAction(Dribble(start, start + 2));
    const auto& recorder = *center->recorder();
    EXPECT_EQ(recorder.recordStartTime, 3) << "at 9 the window starts with the oldest ball action ending after 4";
    center->RecordBallAction(Dribble(12, 14));
    // From 12 with a 5 s window: the action from 6 is the oldest that ends after 7.
    EXPECT_EQ(recorder.recordStartTime, 6);
    EXPECT_EQ(recorder.BallActions().size(), 3U);
    // Slots outside the 22 are ignored.
    center->RecordAction(22, MakeAction({.state = "P01"}));
    center->RecordFrame(-1, MakeFrame(0, {}));

    EXPECT_FALSE(center->PrepareClip()) << "built, though without a shot it is no replay";
    const PlaybackClip& clip = center->clip;
    EXPECT_EQ(clip.StartTime, 6);
    EXPECT_EQ(clip.ballActions.size(), 3U);
    EXPECT_EQ(ActionReads::StartTime(clip.startActions[3]), 4) << "the action in progress at 6";
    ASSERT_EQ(clip.actions[3].size(), 2U) << "the manual operations are not replayed";
    EXPECT_EQ(ActionReads::StartTime(clip.actions[3].front()), 7);
    ASSERT_EQ(clip.frames[3].size(), 7U);
    EXPECT_EQ(clip.frames[3].front().Time(), 6);
    EXPECT_EQ(clip.startActions[4].NameHash(), 0) << "an athlete without actions has the default action";
}

TEST_F(ReplayRecorder, AManualOperationRecordedFirstGivesWayToTheNextAction) {
    center->RecordAction(2, MakeAction({.state = "S01", .start = 0, .type = Entity::ActionType::ManualOperate}));
    center->RecordAction(2, MakeAction({.state = "S01", .start = 0.5f}));
    center->RecordAction(2, MakeAction({.state = "S01", .start = 1}));
    center->RecordBallAction(Shot(0, 1));
    ASSERT_TRUE(center->PrepareClip());
    EXPECT_EQ(ActionReads::StartTime(center->clip.startActions[2]), 0.5f);
    EXPECT_EQ(center->clip.actions[2].size(), 1U);
}

TEST_F(ReplayRecorder, AClipIndexesItsShotAndPassAndTakesItsTypeFromTheStart) {
    center->RecordAction(0, MakeAction({.state = "P01", .start = -0.5f, .withBall = true, .onNormalPlayOn = true}));
    center->RecordAction(1, MakeAction({.state = "X99", .start = -0.5f}));
    center->RecordBallAction(Dribble(0, 1, 0));
    center->RecordBallAction(Pass(1, 2, 4));
    center->RecordBallAction(Shot(2, 3));
    ASSERT_TRUE(center->PrepareClip());
    const PlaybackClip& clip = center->clip;
    EXPECT_EQ(clip.shootIdx, 2);
    EXPECT_EQ(clip.lastPassIdx, 1);
    EXPECT_TRUE(clip.IsNonstopShoot());
    EXPECT_EQ(clip.StartEvent, Event::CornerKick) << "a with-ball action started at normal play on";
    EXPECT_EQ(clip.ClipType, PlaybackClipType::Goal_CornerKick);
    EXPECT_FLOAT_EQ(clip.startNormalizedTime[0], 0.25f) << "half a second into a 2 s clip";
    EXPECT_EQ(clip.startNormalizedTime[1], 0) << "a state that the clip table lacks starts at 0";
    EXPECT_EQ(clip.Shooter(), 9);
    EXPECT_EQ(clip.BallResetHandler(), 0);
    EXPECT_EQ(clip.TargetGate(), Vector3(0, 0, 55));
    EXPECT_EQ(clip.PenaltyKickPosition(), Vector3(0, 0, 44));
    EXPECT_FLOAT_EQ(clip.ClipLength(), 3);
    EXPECT_TRUE(center->recorder()->BallActions().empty()) << "the ball actions leave the recorder";
    EXPECT_TRUE(center->PrepareClip()) << "the clip is built once";
    EXPECT_EQ(center->clip.ballActions.size(), 3U);
}

TEST_F(ReplayRecorder, OpenPlayTypesAndValidity) {
    struct Case {
        std::vector<BallAction> actions;
        PlaybackClipType type;
        bool valid;
    };
    const Case cases[] = {
        {{Dribble(0, 1), Shot(1, 2)}, PlaybackClipType::Goal_Ordinary, true},
        // A volley straight from the goalkeeper's throw.
        {{Pass(0, 1, 11, PassType::GoalKeeperThrow), Shot(1, 2)}, PlaybackClipType::Goal_IndierecFreeKick, true},
        {{Pass(0, 1, 4), Dribble(1, 2), Shot(2, 3)}, PlaybackClipType::Goal_Ordinary, true},
        {{Dribble(0, 1), Pass(1, 2, 4)}, PlaybackClipType::Goal_Ordinary, false},
        {{}, PlaybackClipType::Goal_Ordinary, false},
    };
    for (const Case& c : cases) {
        center->StartRecording(0, 5, Event::ThrowIn, Array<int>(22));
        for (const BallAction& action : c.actions)
            center->RecordBallAction(action);
        EXPECT_EQ(center->PrepareClip(), c.valid) << c.actions.size();
        EXPECT_EQ(center->clip.ClipType, c.type) << c.actions.size();
    }
}

TEST_F(ReplayRecorder, TheShortVersionStartsAtTheBallActionBeforeTheShot) {
    for (const float start : {0.0f, 1.5f, 3.0f})
        center->RecordAction(2, MakeAction({.state = "S01", .start = start}));
    center->RecordAction(6, MakeAction({.state = "S01", .start = 4}));
    for (const float time : {0.0f, 1.0f, 2.0f, 3.0f})
        center->RecordFrame(2, MakeFrame(time, {}));
    center->RecordBallAction(Dribble(0, 1));
    center->RecordBallAction(Pass(1, 2, 4));
    center->RecordBallAction(Shot(2, 3));
    ASSERT_TRUE(center->PrepareClip());
    float newStart = 0;
    ASSERT_TRUE(center->clip.AllowPlaybackShortVersion(newStart));
    EXPECT_EQ(newStart, 1);
    const PlaybackClip shorter = center->clip.CloneClipAfterTime(newStart);
    EXPECT_EQ(shorter.StartTime, 1);
    EXPECT_EQ(shorter.ballActions.size(), 2U);
    EXPECT_EQ(shorter.shootIdx, 1);
    EXPECT_EQ(shorter.lastPassIdx, 0);
    EXPECT_EQ(ActionReads::StartTime(shorter.startActions[2]), 0) << "the action in progress at 1";
    EXPECT_FLOAT_EQ(shorter.startNormalizedTime[2], 1);
    ASSERT_EQ(shorter.actions[2].size(), 2U);
    EXPECT_EQ(shorter.frames[2].size(), 3U);
    EXPECT_EQ(ActionReads::StartTime(shorter.startActions[6]), 4) << "nothing begun yet: the first kept, at 0";
    EXPECT_EQ(shorter.startNormalizedTime[6], 0);
    EXPECT_TRUE(shorter.actions[6].empty());

    // A shot that is the first ball action gives no shorter clip.
    center->StartRecording(0, 5, Event::ThrowIn, Array<int>(22));
    center->RecordBallAction(Shot(0, 1));
    ASSERT_TRUE(center->PrepareClip());
    EXPECT_FALSE(center->clip.AllowPlaybackShortVersion(newStart));
    EXPECT_EQ(newStart, 0);
}

/// A hub and a ball, a running clock at 20 s, and a prepared clip of the user's open-play goal.
struct ReplayPlayback : testing::Test {
    ReplayPlayback() {
        DataProvider::Reset();
        DataProvider::isRunning = false;
        PlaybackCenter::Destroy();
        MatchHighlightsManager::Destroy();
        LoadClipTable();
        hub = New<SceneObject>("GameHub")->AddComponent<GameHub>();
        ball = New<SceneObject>("Ball")->AddComponent<BallActionExecutor>();
        RunFrames();
        hub->isOpening = false;
        clock = TimeLine::GetInstance();
        clock->SetTimeByForce(20);
        clock->TLStart();
        center = PlaybackCenter::GetInstance();
        center->StartRecording(10, 5, Event::ThrowIn, Array<int>(22));
        center->RecordBallAction(Dribble(10, 11));
        center->RecordBallAction(Pass(11, 12, 4));
        center->RecordBallAction(Dribble(12, 13, 9));
        center->RecordBallAction(Shot(13, 14));
    }
    ~ReplayPlayback() override {
        EngineObject::Destroy(hub->sceneObject());
        EngineObject::Destroy(ball->sceneObject());
        RunFrames();
        DataProvider::Reset();
        Time::timeScale(1);
    }

    /// Runs frames until the condition holds; the scaled seconds that took.
    float ScaledSecondsUntil(const std::function<bool()>& condition) {
        float scaled = 0;
        for (int frame = 0; frame < 300 && !condition(); ++frame) {
            RunFrames();
            scaled += Time::deltaTime();
        }
        EXPECT_TRUE(condition());
        return scaled;
    }

    Ref<GameHub> hub;
    Ref<BallActionExecutor> ball;
    Ref<TimeLine> clock;
    Ref<PlaybackCenter> center;
};

TEST_F(ReplayPlayback, TheUsersGoalPlaysThreeTimesSlowerAndTheClockResumesWhereItPaused) {
    const float frame = TimeLine::DEFAULT_TIME_SCALE / 30;
    ASSERT_TRUE(center->StartPlayback());
    EXPECT_EQ(center->loopCount, 3);
    struct Pass {
        float timeScale, clipStart, pause;
    };
    const Pass passes[] = {{1.2f, 10, 0.5f}, {0.72f, 12, 0.3f}, {0.48f, 12, 0.2f}};
    for (int pass = 0; pass < 3; ++pass) {
        SCOPED_TRACE(pass + 1);
        EXPECT_EQ(center->playbackTimes, pass + 1);
        EXPECT_NEAR(Time::timeScale(), passes[pass].timeScale, 1e-5f);
        EXPECT_EQ(center->clip.StartTime, passes[pass].clipStart);
        EXPECT_NEAR(clock->TLTime(), passes[pass].clipStart, 1e-5f) << "the clock replays from the clip's start";
        RunFrames(3);
        // The replayed shot ends.
        center->StopPlayback();
        center->StopPlayback();
        const int next = pass + 2;
        const float waited =
            ScaledSecondsUntil([&] { return center->playbackTimes == next || !center->InPlaybackMode(); });
        EXPECT_NEAR(waited, passes[pass].pause, frame);
    }
    EXPECT_EQ(center->mode, Mode::Idle);
    EXPECT_NEAR(Time::timeScale(), 1.2f, 1e-5f);
    EXPECT_EQ(clock->FreezeCounter(), 0);
    EXPECT_TRUE(clock->IsRunningByMatchTime());
    EXPECT_NEAR(clock->TLTime(), 20, 0.1f) << "the match goes on from where it paused";
    EXPECT_TRUE(center->disableSkipPlayback);
}

TEST_F(ReplayPlayback, AReplayEndsOnceWhateverIsSkippedWhen) {
    enum class Skip { InClosingDelay, TwiceInAPass, BetweenPasses };
    ASSERT_TRUE(center->PrepareClip());
    for (const Skip skip : {Skip::InClosingDelay, Skip::TwiceInAPass, Skip::BetweenPasses}) {
        SCOPED_TRACE(static_cast<int>(skip));
        ASSERT_TRUE(center->StartPlayback());
        if (skip == Skip::InClosingDelay) {
            center->loopCount = 1;
            center->StopPlayback();
            RunFrames(10);
            center->SkipPlayback();
        } else if (skip == Skip::TwiceInAPass) {
            center->SkipPlayback();
            center->SkipPlayback();
            center->StopPlayback();
        } else {
            center->StopPlayback();
            RunFrames();
            center->SkipPlayback();
        }
        const int freezes = clock->FreezeCounter();
        EXPECT_EQ(freezes, 1) << "the replay holds the clock once";
        ScaledSecondsUntil([&] { return !center->InPlaybackMode(); });
        EXPECT_EQ(center->playbackTimes, 1) << "no further pass started";
        RunFrames(40);
        EXPECT_EQ(clock->FreezeCounter(), 0);
        EXPECT_NEAR(clock->TLTime(), 20 + 40 / 30.0f * 1.2f, 0.1f) << "the clock unfroze once and went on";
        clock->SetTimeByForce(20);
    }
}

TEST_F(ReplayPlayback, AClipWithoutAShotIsNotReplayedAndAnOpponentsGoalPlaysOnce) {
    center->StartRecording(10, 5, Event::ThrowIn, Array<int>(22));
    center->RecordBallAction(Dribble(10, 11));
    EXPECT_FALSE(center->StartPlayback());
    EXPECT_NE(center->mode, Mode::Playback);
    EXPECT_EQ(clock->FreezeCounter(), 0);
    center->StartRecording(10, 5, Event::ThrowIn, Array<int>(22));
    center->RecordBallAction(Shot(10, 11, 15));
    ASSERT_TRUE(center->StartPlayback());
    EXPECT_EQ(center->loopCount, 1);
}

TEST_F(ReplayPlayback, TheGoalsKickOffKeepsItsClipForTheHighlightsWithItsScorer) {
    flatbuffers::FlatBufferBuilder b(256);
    std::vector<int32_t> ids;
    ids.reserve(22);
    for (int slot = 0; slot < 22; ++slot)
        ids.push_back(100 + slot);
    namespace Wire = ::CoreGame::Entity;
    hub->matchInfo = Entity::FinishRecord<Entity::MatchInfo>(
        b, Wire::CreateMatchInfoDirect(b, Wire::FoulType::Invalid, nullptr, 0, 0, 0, 0, 0, 0, Wire::MatchStage::None,
                                       false, false, 0, 0, false, 0, &ids));
    const Ref<TeamStateManager> team = TeamStateManager::GetInstance();
    const Ref<MatchHighlightsManager> highlights = MatchHighlightsManager::GetInstance();
    struct Case {
        Event startEvent, endEvent;
        bool inShooting;
        int kept;
    };
    const Case cases[] = {
        {Event::ThrowIn, Event::GoalKick, true, 0},
        {Event::ThrowIn, Event::TimedKickOff, false, 0},
        {Event::PenaltyShootOutKick, Event::TimedKickOff, true, 0},
        {Event::ThrowIn, Event::TimedKickOff, true, 1},
        {Event::CornerKick, Event::TimedKickOff, true, 2},
    };
    for (const Case& c : cases) {
        center->StartRecording(10, 5, c.startEvent, Array<int>(22));
        center->RecordBallAction(Dribble(10, 11));
        center->RecordBallAction(Shot(11, 12));
        team->InShooting(c.inShooting);
        center->StopRecording(Testing::MakeKeyFrame(12, c.endEvent));
        EXPECT_EQ(center->mode, Mode::Idle);
        EXPECT_EQ(highlights->GetMatchHighlightsData().Count(), c.kept) << static_cast<int>(c.endEvent);
    }
    team->InShooting(false);
    const MatchHighlightsInfo goal = highlights->GetMatchHighlightsData()[1];
    EXPECT_EQ(goal.goalScorerAthleteId, 109);
    EXPECT_EQ(goal.goalCount, 2) << "his second";
    EXPECT_TRUE(goal.isPlayer);
    EXPECT_EQ(goal.goalScorerName, "") << "no model knows him";
    EXPECT_TRUE(center->isClipReady) << "the kept clip stays for the replay that follows";
}

/// The user's striker, "player1", with a controller of two looping 1 s states and their copies.
Ref<SceneObject> Striker() {
    const Ref<AnimatorController> controller = Testing::LoopingController({"A01", "P01", "S01"});
    const Ref<SceneObject> athlete = New<SceneObject>("player1");
    athlete->AddComponent<Animator>()->runtimeAnimatorController(controller);
    athlete->AddComponent<MatchAnimator>();
    athlete->AddComponent<PlayerActionExecutor>();
    return athlete;
}

TEST_F(ReplayPlayback, TheRecordsComeBackAsTheSamePositionsAndStatesAtTheSameClockTimes) {
    const Ref<SceneObject> athlete = Striker();
    RunFrames();
    ASSERT_TRUE(hub->playerActionExecutors[0]);
    center->StartRecording(10, 5, Event::ThrowIn, Array<int>(22));
    center->RecordAction(0, MakeAction({.state = "P01", .start = 9.5f}));
    center->RecordAction(0, MakeAction({.state = "S01", .start = 11}));
    for (const float time : {10.0f, 11.0f, 12.0f})
        center->RecordFrame(0, MakeFrame(time, {(time - 10) * 5, 0, 20}));
    center->RecordBallAction(Dribble(10, 11, 0, {3, 0, 20}));
    center->RecordBallAction(Shot(11, 12, 0));
    ASSERT_TRUE(center->StartPlayback());
    EXPECT_EQ(center->loopCount, 3) << "the user's striker scored from open play";
    const Ref<Animator> animator = athlete->GetComponent<Animator>();
    const auto state = [&] { return animator->GetCurrentAnimatorStateInfo(0); };
    RunFrames();
    EXPECT_EQ(state().fullPathHash, StateHash("Base Layer.P01"));
    EXPECT_NEAR(state().normalizedTime, 0.5f + 1.2f / 30, 0.05f) << "half a second into its action at the clip's start";
    EXPECT_LT(Vector3::Distance(ball->GetBallPosition(), {3, 0, 20}), 0.5f);
    struct At {
        float clockTime;
        const char* state;
        float x;
    };
    for (const At at : {At{10.5f, "P01", 0}, At{11.0f, "S01", 5}, At{12.0f, "S01", 10}}) {
        while (clock->TLTime() < at.clockTime)
            RunFrames();
        SCOPED_TRACE(at.clockTime);
        EXPECT_EQ(state().fullPathHash, StateHash(std::string("Base Layer.") + at.state));
        // Each movement frame is reached at its time; between two the athlete closes in over the last tenth.
        EXPECT_NEAR(athlete->transform()->position().x, at.x, 0.25f);
    }
    EngineObject::Destroy(athlete);
}

TEST(HighlightsPlayback, TheSummaryFitsTheLengthAndPlaysInMatchOrderAndEndsOnce) {
    MatchHighlightsManager::Destroy();
    PlaybackCenter::Destroy();
    // The director plays the kept scenes again. None has a camera, so each ends when the test ends it, as its
    // camera would.
    const Ref<DeadBallTimeManager> director = New<SceneObject>("Director")->AddComponent<DeadBallTimeManager>();
    const Ref<MatchHighlightsManager> highlights = MatchHighlightsManager::GetInstance();
    std::map<int, std::string> names;
    std::vector<std::string> played;
    const auto keep = [&](DeadBallTimeSceneType type, int number, const std::string& name) {
        DeadBallTimeScene scene;
        scene.type = type;
        scene.sceneNO = number;
        scene.allowSkip = true;
        names[number] = name;
        highlights->SaveDeadBallTimeScene(scene);
    };
    const auto endScene = [&] {
        for (int frame = 0; frame < 3 && !director->isExecuting; ++frame)
            RunFrames();
        if (!director->isExecuting)
            return false;
        played.push_back(names[director->currentScene.sceneNO]);
        director->OnDeadBallTimeActionsDone(director->currentScene.sceneNO);
        return true;
    };
    const auto goal = [&](float length) {
        PlaybackClip clip;
        clip.ballActions = {Dribble(0, length - 1), Shot(length - 1, length)};
        clip.IndexBallActions();
        highlights->SavePlaybackClip(clip);
    };
    keep(DeadBallTimeSceneType::GroupEnter, 1, "opening");
    highlights->SaveDeadBallSceneLength(1, 6);
    goal(8);
    keep(DeadBallTimeSceneType::Goal, 2, "celebration 1");
    goal(10);
    keep(DeadBallTimeSceneType::GoalPickUpBall, 3, "celebration 2");
    keep(DeadBallTimeSceneType::OverExitWin, 4, "exit");
    highlights->SaveDeadBallSceneLength(4, 8);
    int ends = 0;
    std::vector<int> clips;
    highlights->matchHighlightsPlaybackEndCallback += [&] { ++ends; };
    highlights->singleGoalClipPlaybackStartCallback += [&](int index) {
        clips.push_back(index);
        played.push_back("goal " + std::to_string(index + 1));
    };
    ASSERT_EQ(highlights->GetMatchHighlightsData().Count(), 2);
    EXPECT_EQ(highlights->GetMatchHighlightsData()[1].goalCount, 2) << "the same unknown scorer twice";
    EXPECT_EQ(highlights->GetDeadBallSceneLength(2), 4) << "a length never recorded";

    highlights->PlaybackWholeGameMatchHighlights(30);
    EXPECT_TRUE(highlights->InMatchHighlightsPlayback());
    EXPECT_FALSE(highlights->IsSelected(1)) << "12 s after the goals: the opening, then the exit, and no more";
    EXPECT_FALSE(highlights->IsSelected(2));
    // Each clip ends as the replay centre would report it.
    for (int step = 0; step < 10 && highlights->InMatchHighlightsPlayback(); ++step) {
        if (PlaybackCenter::GetInstance()->InPlaybackMode())
            PlaybackCenter::GetInstance()->StopPlayback();
        else if (!endScene())
            break;
    }
    EXPECT_EQ(played, (std::vector<std::string>{"opening", "goal 1", "goal 2", "exit"}));
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(TimeLine::GetInstance()->FreezeCounter(), 0) << "each scene held the clock until it ended";

    // One goal with its celebration: the last celebration saved after it.
    played.clear();
    highlights->PlaybackMatchHighlightsGoalClip(1, true);
    EXPECT_NEAR(Time::timeScale(), 0.8f * TimeLine::DEFAULT_TIME_SCALE, 1e-5f);
    PlaybackCenter::GetInstance()->StopPlayback();
    EXPECT_TRUE(endScene());
    EXPECT_EQ(played, (std::vector<std::string>{"goal 2", "celebration 2"}));
    EXPECT_EQ(ends, 2);
    EXPECT_FALSE(highlights->InMatchHighlightsPlayback());
    highlights->PlaybackMatchHighlightsGoalClip(2, true);
    EXPECT_FALSE(highlights->InMatchHighlightsPlayback()) << "an unknown goal is ignored";

    highlights->ResetOnGameRetry();
    EXPECT_EQ(highlights->GetMatchHighlightsData().Count(), 0);
    EngineObject::Destroy(director->sceneObject());
    MatchHighlightsManager::Destroy();
    PlaybackCenter::Destroy();
    TimeLine::Destroy();
    // The scenes that it played set the team's state.
    TeamStateManager::Destroy();
    Time::timeScale(1);
}

TEST(HighlightsPlayback, TheSummaryTakesAllGoalsThenTheOpeningAndFirstExitThenCelebrationsWhileTimeIsLeft) {
    MatchHighlightsManager::Destroy();
    const Ref<MatchHighlightsManager> highlights = MatchHighlightsManager::GetInstance();
    // Goals of 8 s and 10 s; an opening of 6 s, two celebrations of unknown length, then two exits of 8 s.
    const auto keepMatch = [&] {
        highlights->ResetOnGameRetry();
        const auto keep = [&](DeadBallTimeSceneType type, int number) {
            DeadBallTimeScene scene;
            scene.type = type;
            scene.sceneNO = number;
            highlights->SaveDeadBallTimeScene(scene);
        };
        const auto goal = [&](float length) {
            PlaybackClip clip;
            clip.ballActions = {Dribble(0, length - 1), Shot(length - 1, length)};
            clip.IndexBallActions();
            highlights->SavePlaybackClip(clip);
        };
        keep(DeadBallTimeSceneType::GroupEnterSide, 1);
        goal(8);
        keep(DeadBallTimeSceneType::Goal_Star, 2);
        goal(10);
        keep(DeadBallTimeSceneType::Goal, 3);
        keep(DeadBallTimeSceneType::OverExitDraw, 4);
        keep(DeadBallTimeSceneType::OverExitLose, 5);
        highlights->SaveDeadBallSceneLength(1, 6);
        highlights->SaveDeadBallSceneLength(4, 8);
        highlights->SaveDeadBallSceneLength(5, 8);
        // A clip without a shot is no goal: it is not kept.
        highlights->SavePlaybackClip(PlaybackClip());
    };
    struct Case {
        float length;
        std::vector<bool> selected; // opening, celebration 1, celebration 2, exit 1, exit 2
    };
    const Case cases[] = {
        {15, {false, false, false, false, false}}, // the goals alone
        {30, {true, false, false, true, false}},
        {36, {true, true, false, true, false}}, // nothing is left after the first celebration
        {36.5f, {true, true, true, true, false}},
        {100, {true, true, true, true, false}}, // the pass of the first scenes ends at the first exit
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        keepMatch();
        ASSERT_EQ(highlights->GetMatchHighlightsData().Count(), 2);
        ASSERT_TRUE(highlights->Prepare(c.length));
        std::vector<bool> selected;
        selected.reserve(highlights->SavedSceneCount());
        for (int index = 0; index < highlights->SavedSceneCount(); ++index)
            selected.push_back(highlights->IsSelected(index));
        EXPECT_EQ(selected, c.selected);
        highlights->Prepare(100);
        EXPECT_EQ(highlights->IsSelected(2), c.selected[2]) << "the selection is made once";
    }
    MatchHighlightsManager::Destroy();
}

}
}
