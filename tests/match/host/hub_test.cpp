/*
 * Puts records into the static queues of DataProvider, runs frames and checks what the hub hands
 * on, in what order and when. Records are built as flatbuffers, and key frames carry a mark in the
 * score field that shows which one the hub received last. Delivery depends on the clock: the hub
 * starts it once the simulation is far enough ahead or waits, and a pause or a suspension holds
 * back part of the work. The hub's own duties, such as collecting references and mapping ids to
 * names and sides, are checked beside that. Queues, singletons and method patches are shared by
 * the whole process, so a test must leave them as it found them.
 */
#include "match/animation/team/team_state_manager.h"
#include "match/cutscenes/director/dead_ball_time_manager.h"
#include "match/host/bridge/data_provider.h"
#include "match/host/clock/time_line.h"
#include "match/host/consumers/record_consumers.h"
#include "match/host/hub/game_hub.h"
#include "match/host/records/wire.h"
#include "match/host/scheduler/behavior_scheduler.h"
#include "match/hud/match_ui.h"
#include "match/models/match_info_model.h"
#include "match/models/team/athlete.h"
#include "match/models/team/team.h"
#include "platform/engine/frame/time.h"
#include "platform/engine/render/shader.h"
#include "platform/engine/scene/scene_object.h"
#include "platform/runtime/reflection/registry.h"
#include "support/frames.h"
#include "support/match_models.h"

#include <numeric>

namespace qx {
namespace {

using Entity::MatchEventType;
using Testing::RunFrames;

/// A key frame whose match information carries `mark` as the user's score, to tell deliveries apart.
Entity::MatchKeyFrame KeyFrame(float time, MatchEventType type, int mark, const std::vector<int>& toAthleteId = {}) {
    // The id vector and the match information are finished before the key frame that refers to
    // them, since flatbuffers does not allow one object to be built inside another.
    flatbuffers::FlatBufferBuilder builder;
    const auto ids = builder.CreateVector(toAthleteId);
    const auto info =
        Entity::Wire::CreateMatchInfo(builder, Entity::Wire::FoulType::Invalid, nullptr, 0, 0, mark, 0, 0, 0,
                                      Entity::Wire::MatchStage::FirstHalf, true, false, 0, 0, false, 0, ids);
    // The cast does not check the value, so a test can also send an event type outside the
    // enumeration, such as 999.
    return Entity::FinishRecord<Entity::MatchKeyFrame>(
        builder,
        Entity::Wire::CreateMatchKeyFrame(builder, time, static_cast<Entity::Wire::MatchEventType>(type), info));
}

// The caller names Record, while Table is deduced from the offset. One builder may serve several
// calls in turn, as the loop over five buffs does.
template <class Record, class Table>
Record Finished(flatbuffers::FlatBufferBuilder& builder, flatbuffers::Offset<Table> root) {
    return Entity::FinishRecord<Record>(builder, root);
}

/// A match scene with its hub out of the opening, over a simulation that waits, so the clock starts at once.
struct MatchHub : testing::Test {
    // The provider is reset before the hub exists, so the hub's first frame finds no records of an
    // earlier test. The opening flag is cleared after that frame, and a test's first RunFrames is
    // thus the first one past the opening.
    MatchHub() {
        DataProvider::Reset();
        DataProvider::isRunning = false;
        DataProvider::latestTime = 0;
        hub = New<Engine::SceneObject>("GameHub")->AddComponent<GameHub>();
        RunFrames();
        hub->isOpening = false;
    }
    // The frame gives the destruction time to take effect while the provider still has the test's
    // state. Only then are the queues and flags reset for the next test.
    ~MatchHub() override {
        Engine::EngineObject::Destroy(hub->sceneObject());
        RunFrames();
        DataProvider::Reset();
    }

    /// The user's score of the match information that the hub last received.
    int LastMark() const { return hub->matchInfo.PlayerScore(); }

    // Tests reach the scene object through it to add further participants, such as the director or
    // the match UI.
    Ref<GameHub> hub;
};

TEST_F(MatchHub, CollectsTheEngineObjectsItsFieldsHoldOnceEachAndInsideCollections) {
    const Ref<Engine::Transform> goal = New<Engine::SceneObject>("Goal1")->transform();
    const Ref<Engine::Transform> athlete = New<Engine::SceneObject>("player1")->transform();
    // One goal sits in two fields and one athlete in two slots of a collection, so a search that
    // does not remember what it has found would count each of them twice.
    hub->goal1 = goal;
    hub->goal2 = goal;
    hub->players[3] = athlete;
    hub->players[4] = athlete;
    const std::vector<Ref<Engine::EngineObject>> found = hub->CollectReferences().Items();
    const auto times = [&](const Ref<Engine::EngineObject>& object) { return std::ranges::count(found, object); };
    EXPECT_EQ(times(goal), 1);
    EXPECT_EQ(times(athlete), 1);
    EXPECT_EQ(times(hub), 0) << "the hub itself is where the search starts";
    // These two objects are not part of the hub's scene object, so the fixture's destructor would
    // leave them behind.
    Engine::EngineObject::Destroy(goal->sceneObject());
    Engine::EngineObject::Destroy(athlete->sceneObject());
}

TEST_F(MatchHub, GivesShadersTheRealTimeEachFrameAlsoWhileTheMatchIsHeld) {
    // Scale 0 stops the scaled time but not the real time, which tells apart the two sources that
    // the shader value could come from.
    Engine::Time::timeScale(0);
    const float scaled = Engine::Time::time();
    const float before = Engine::Time::realtimeSinceStartup();
    RunFrames(3);
    const float now = Engine::Time::realtimeSinceStartup();
    EXPECT_GT(now, before);
    EXPECT_FLOAT_EQ(Engine::Shader::GetGlobalFloat("_RealTime"), now);
    EXPECT_FLOAT_EQ(Engine::Time::time(), scaled) << "the scaled time stood still meanwhile";
    // The time scale and the shader's global value belong to the engine, and the fixture does not
    // put them back.
    Engine::Time::timeScale(1);
    Engine::Shader::SetGlobalFloat("_RealTime", 0);
}

TEST_F(MatchHub, KeyFramesArriveOneAFrameInOrderWithStaleOnesDroppedAndGameOverKept) {
    // The times run 0, 0, 0.05, 0.01 and 100. The second is not later than the first and is
    // dropped, the fourth lies behind the third but is a GameOver, and the last stays queued
    // because the clock does not get there.
    for (const auto& frame : {KeyFrame(0, MatchEventType::NontimedKickOff, 1), KeyFrame(0, MatchEventType::ThrowIn, 2),
                              KeyFrame(0.05f, MatchEventType::CornerKick, 3),
                              KeyFrame(0.01f, MatchEventType::GameOver, 4), KeyFrame(100, MatchEventType::GoalKick, 5)})
        DataProvider::MatchEnqueue(frame);
    const Ref<MatchEventConsumer> consumer = MatchEventConsumer::GetInstance();
    RunFrames();
    EXPECT_EQ(LastMark(), 1) << "one a frame";
    EXPECT_EQ(consumer->PreviousMatchEventType(), MatchEventType::NontimedKickOff);
    RunFrames();
    EXPECT_EQ(LastMark(), 1) << "a second frame of the same time is dropped";
    // Five were queued, one was delivered and one dropped. The dropped ThrowIn must not enter the
    // event history either, so the previous type is still the kick-off.
    EXPECT_EQ(DataProvider::matchKeyFrameQueue.Count(), 3);
    EXPECT_EQ(consumer->PreviousMatchEventType(), MatchEventType::NontimedKickOff);
    ASSERT_TRUE(Testing::RunUntil([&] { return LastMark() == 3; }));
    EXPECT_EQ(consumer->PrevPreviousMatchEventType(), MatchEventType::NontimedKickOff);
    RunFrames();
    EXPECT_EQ(LastMark(), 4) << "GameOver goes on whatever its time";
    // The last event time follows the GameOver back from 0.05 to 0.01, so it can fall.
    EXPECT_FLOAT_EQ(consumer->LastMatchEventTime(), 0.01f);
    RunFrames(10);
    EXPECT_EQ(LastMark(), 4) << "not due yet";
    EXPECT_EQ(DataProvider::matchKeyFrameQueue.Count(), 1);
}

// What is wrong with a key frame in itself is said once for each kind of fault, and the frame is then handled as the
// presentation handles any other: a game over before the kick-off and an unknown event go on, stale frames are dropped.
TEST_F(MatchHub, KeyFramesThatAreWrongInThemselvesAreEachSaidOnce) {
    // The checks of athlete ids compare against the match's own teams, so the models have to exist
    // before the first key frame arrives.
    Testing::RunMatch("build()");
    std::vector<int> known;
    const Ref<CoreGame::UI::Models::MatchInfoModel> model = CoreGame::UI::Models::MatchInfoModel::Built();
    ASSERT_TRUE(model);
    for (const auto& team : {model->PlayerTeam(), model->OpponentTeam()})
        for (const auto& athlete : team->Athletes())
            known.push_back(athlete->Id());
    ASSERT_GE(known.size(), 22u);
    known.resize(22); // the benches' athletes are of the match too
    // The crowd repeats one known id 5000 times, so its number is wrong but none of its ids is
    // unknown. The strangers, 9001 to 9022, have the right number but unknown ids. Each list thus
    // causes one kind of message.
    std::vector<int> strangers(22), crowd(5000, known[0]);
    std::iota(strangers.begin(), strangers.end(), 9001);
    Console::ReportRepeats(); // each cause is said afresh after this
    const Testing::ConsoleCapture console;
    const auto unknownEvent = static_cast<MatchEventType>(999);
    // The frames at 0.35 and -29.6 both lie behind the one at 0.4 and are dropped. The others are
    // delivered, and the final GameOver leaves mark 8.
    for (const auto& frame :
         {KeyFrame(0, MatchEventType::GameOver, 1, known), KeyFrame(0.1f, MatchEventType::NontimedKickOff, 2),
          KeyFrame(0.2f, MatchEventType::ThrowIn, 3, crowd), KeyFrame(0.3f, MatchEventType::ThrowIn, 4, strangers),
          KeyFrame(0.4f, unknownEvent, 5, strangers), KeyFrame(0.35f, MatchEventType::CornerKick, 6, known),
          KeyFrame(-29.6f, MatchEventType::CornerKick, 7, known), KeyFrame(0.5f, MatchEventType::GameOver, 8, known)})
        DataProvider::MatchEnqueue(frame);
    ASSERT_TRUE(Testing::RunUntil([&] { return DataProvider::matchKeyFrameQueue.Count() == 0; }));
    EXPECT_EQ(LastMark(), 8);
    // Whole lines check the wording, and the short pieces count a kind of fault whatever its
    // numbers. Strangers come at 0.3 and at 0.4 s, yet "does not have" may appear once; the same
    // holds for the two late corner kicks.
    const std::pair<const char*, int> lines[] = {
        {"The key frame GameOver at 0 s comes before the kick-off.", 1},
        {"comes before the kick-off", 1},
        {"The key frame NontimedKickOff at 0.1 s names no athletes for the 22 places of the match.", 1},
        {"The key frame ThrowIn at 0.2 s names 5000 athletes for the 22 places of the match.", 1},
        {"The key frame ThrowIn at 0.3 s names 22 athletes that the match does not have, the first 9001.", 1},
        {"does not have", 1},
        {"The key frame 999 at 0.4 s has an event type that the match does not know.", 1},
        {"The key frame CornerKick at 0.35 s is not later than the last one, at 0.4 s: it is dropped.", 1},
        {"is not later than the last one", 1},
    };
    for (const auto& [line, count] : lines)
        EXPECT_EQ(console.Count(line), count) << line;
}

TEST_F(MatchHub, NoKeyFrameArrivesWhileTheClockIsPaused) {
    // The clock has to be running before the freeze, since a freeze of a stopped clock only counts
    // and does not pause it.
    RunFrames();
    TimeLine::GetInstance()->TLFreeze();
    // Time 0 is already due, so nothing but the pause can hold this key frame back. It arrives in
    // the first frame after the unfreeze.
    DataProvider::MatchEnqueue(KeyFrame(0, MatchEventType::CornerKick, 7));
    RunFrames(3);
    EXPECT_EQ(LastMark(), 0);
    TimeLine::GetInstance()->TLUnfreeze();
    RunFrames();
    EXPECT_EQ(LastMark(), 7);
}

TEST_F(MatchHub, NormalPlayOnPassesTheDirectorAndMovesTheClockFirst) {
    const auto director = hub->sceneObject()->AddComponent<DeadBallTimeManager>();
    // The director gets a frame in the scene before the key frame is queued, so the delivery below
    // happens with it in place.
    RunFrames();
    DataProvider::MatchEnqueue(KeyFrame(0.01f, MatchEventType::NormalPlayOn, 9, {3, 4}));
    RunFrames();
    EXPECT_EQ(LastMark(), 9);
    EXPECT_NEAR(TimeLine::GetInstance()->TLTime(), 0.01f, 1e-6) << "the clock jumps to the frame's time";
    // The list {3, 4} maps the place on the field to the athlete: place 1 holds athlete 4, and
    // athlete 3 stands at place 0. Place 2 lies past the end of the list and gives -1.
    EXPECT_EQ(hub->GetAthleteId(1), 4);
    EXPECT_EQ(hub->GetOnfieldId(3), 0);
    EXPECT_EQ(hub->GetAthleteId(2), -1);
    Engine::EngineObject::Destroy(director);
}

TEST_F(MatchHub, TheClockStartsOnlyPastThreeSecondsOfSimulation) {
    const Ref<BehaviorScheduler> scheduler = hub->GetBehaviorSchedulerInstance();
    // The fixture's frame has already started the scheduler and the clock, because the simulation
    // was waiting. Both are set back so that the start can be watched again.
    scheduler->IsStarted = false;
    TimeLine::GetInstance()->Reset();
    DataProvider::isRunning = true;
    // The start needs more than 3 s, so 3 is too little and 3.01 enough. This differs from the
    // running clock, which suspends below 3 s and accepts exactly 3.
    DataProvider::latestTime = 3;
    DataProvider::MatchEnqueue(KeyFrame(0, MatchEventType::CornerKick, 6));
    RunFrames(3);
    EXPECT_FALSE(scheduler->IsStarted);
    EXPECT_EQ(TimeLine::GetInstance()->State(), TimeState::stop);
    EXPECT_EQ(LastMark(), 0) << "nothing runs before the start";
    DataProvider::latestTime = 3.01f;
    RunFrames();
    EXPECT_TRUE(scheduler->IsStarted);
    EXPECT_EQ(LastMark(), 6);
    DataProvider::isRunning = false;
}

TEST_F(MatchHub, TeamFramesCloseOnlyTheUsersManualView) {
    // Both team frames hold the same values, so the queue they come from is the only difference
    // between them.
    flatbuffers::FlatBufferBuilder builder;
    DataProvider::OpponentTeamEnqueue(
        Finished<Entity::TeamFrame>(builder, Entity::Wire::CreateTeamFrame(builder, 0, true)));
    const Ref<TeamStateManager> team = TeamStateManager::GetInstance();
    team->InManualOperateView(true);
    RunFrames(2);
    EXPECT_TRUE(team->InManualOperateView());
    // The empty queue shows that the opponent's frame was taken and had no effect on the view,
    // rather than still waiting.
    EXPECT_EQ(DataProvider::opponentTeamFrameQueue.Count(), 0);
    DataProvider::PlayerTeamEnqueue(
        Finished<Entity::TeamFrame>(builder, Entity::Wire::CreateTeamFrame(builder, 0, true)));
    RunFrames();
    EXPECT_FALSE(team->InManualOperateView());
}

TEST_F(MatchHub, AthleteEventsDrainInOneFrameAndQuestFramesFlowWhilePaused) {
    flatbuffers::FlatBufferBuilder builder;
    // Unlike key frames, which go one a frame, all five buffs must be gone after a single frame.
    for (int buff = 0; buff < 5; ++buff)
        DataProvider::AthleteBuffEnqueue(
            Finished<Entity::AthleteBuff>(builder, Entity::Wire::CreateAthleteBuff(builder, 0, buff)));
    // The places on the field run from 0 to 21, so 22 is the first number past them. The record
    // must leave the queue without stopping the others.
    DataProvider::AthleteSkillEnqueue(
        Finished<Entity::AthleteSkill>(builder, Entity::Wire::CreateAthleteSkill(builder, 0, 22)));
    DataProvider::DeployedEventEnqueue(0);
    RunFrames();
    EXPECT_EQ(DataProvider::athleteBuffQueue.Count(), 0);
    EXPECT_EQ(DataProvider::athleteSkillQueue.Count(), 0) << "slot 22 is ignored, not fatal";
    EXPECT_EQ(DataProvider::deployedEventQueue.Count(), 0);

    TimeLine::GetInstance()->TLFreeze();
    // Two quest records tell one a frame from a full drain: after one paused frame one must be
    // left, where a drain would leave none.
    DataProvider::QuestConditionsEnqueue({});
    DataProvider::QuestConditionsEnqueue({});
    DataProvider::AthleteBuffEnqueue(
        Finished<Entity::AthleteBuff>(builder, Entity::Wire::CreateAthleteBuff(builder, 0, 9)));
    RunFrames();
    EXPECT_EQ(DataProvider::questConditionsFrameQueue.Count(), 1) << "one a frame, paused or not";
    EXPECT_EQ(DataProvider::athleteBuffQueue.Count(), 1) << "held while paused";
}

TEST_F(MatchHub, SuspensionHoldsTheLaterParticipantsUntilFiveSecondsOfLead) {
    // The clock runs for a frame first, so that the lead of 1 s below suspends a running clock and
    // does not merely keep it from starting.
    RunFrames();
    DataProvider::isRunning = true;
    DataProvider::latestTime = TimeLine::GetInstance()->TLTime() + 1;
    RunFrames();
    EXPECT_TRUE(TimeLine::GetInstance()->IsSuspend());
    flatbuffers::FlatBufferBuilder builder;
    DataProvider::AthleteBuffEnqueue(
        Finished<Entity::AthleteBuff>(builder, Entity::Wire::CreateAthleteBuff(builder, 0, 9)));
    RunFrames(3);
    EXPECT_EQ(DataProvider::athleteBuffQueue.Count(), 1) << "only the clock and the first consumers run";
    // The clock resumes in its update, ahead of the athlete consumers, so the waiting buff is
    // taken in the same frame that ends the suspension.
    DataProvider::latestTime = TimeLine::GetInstance()->TLTime() + 5;
    RunFrames();
    EXPECT_FALSE(TimeLine::GetInstance()->IsSuspend());
    EXPECT_EQ(DataProvider::athleteBuffQueue.Count(), 0);
    DataProvider::isRunning = false;
}

/// What a script's faulty replacement of a method does.
struct RaisingPatch final : Object, IPatch {
    // The arguments are ignored and no value comes back; the exception leaves through the patched
    // method into whoever called it.
    Value RunPatch(const Method&, std::span<Value>) override { throw InvalidOperationException("a broken script"); }
};

TEST_F(MatchHub, AParticipantThatRaisesIsLoggedAndTheOthersGoOn) {
    const Testing::ConsoleCapture console;
    // The patch sits in the slot of the method, not in one object, so it would also act on the
    // match UI of later tests. The ASSERT lines, which leave the test early, therefore come before
    // it is set, and the checks after it use EXPECT so that the slot is cleared in the end.
    const Type* ui = Registry::Find("CoreGame.UI.Views.MatchUI");
    ASSERT_TRUE(ui);
    const auto& methods = ui->Members().methods;
    const auto cast = std::find_if(methods.begin(), methods.end(),
                                   [](const Method* method) { return method->Name() == "OnPlayerCoachSkillCast"; });
    ASSERT_NE(cast, methods.end());
    (*cast)->Slot()->Set(New<RaisingPatch>());
    hub->sceneObject()->AddComponent<CoreGame::UI::Views::MatchUI>();
    flatbuffers::FlatBufferBuilder builder;
    // The coach skill leads to the patched method and the team frame to a consumer behind it. The
    // manual view closes only if the frame goes on after the exception.
    DataProvider::PlayerCoachSkillEnqueue(
        Finished<Entity::CoachSkillFrame>(builder, Entity::Wire::CreateCoachSkillFrame(builder, 0)));
    DataProvider::PlayerTeamEnqueue(
        Finished<Entity::TeamFrame>(builder, Entity::Wire::CreateTeamFrame(builder, 0, true)));
    TeamStateManager::GetInstance()->InManualOperateView(true);
    RunFrames();
    EXPECT_EQ(console.Count("a broken script"), 1);
    EXPECT_FALSE(TeamStateManager::GetInstance()->InManualOperateView()) << "the team consumer after it still ran";
    (*cast)->Slot()->Set(nullptr);
}

TEST(MatchHubIds, NamesSlotsAndSides) {
    // The ids 0 to 10 are the user's players, 11 to 21 the opponents, followed by the referees,
    // and the ball has 8000. An id outside these, such as 25, has no name.
    EXPECT_EQ(GameHub::GetPlayerNameById(0), "player1");
    EXPECT_EQ(GameHub::GetPlayerNameById(21), "opponent11");
    EXPECT_EQ(GameHub::GetPlayerNameById(24), "Referee4");
    EXPECT_EQ(GameHub::GetPlayerNameById(8000), "Ball");
    EXPECT_EQ(GameHub::GetPlayerNameById(25), std::nullopt);
    // A player's id is the number less 1 and an opponent's the number plus 10, so "opponent3"
    // gives 13. Without a number these become -1 and 10. "Bench" has no known prefix and gives 0,
    // the id of player1.
    const std::pair<const char*, int> names[] = {{"player1", 0},     {"player11", 10}, {"opponent3", 13},
                                                 {"opponent11", 21}, {"Ball", 8000},   {"Referee2", 23},
                                                 {"player", -1},     {"opponent", 10}, {"Bench", 0}};
    // A prefix without a number counts the number as 0.
    for (const auto& [name, id] : names)
        EXPECT_EQ(GameHub::GetPlayerIdByName(name), id) << name;
    // The pairs fit a split of the ids at 11: 3 and 22 lie on different sides of it, while 12 and
    // 8000 lie on the same one. A referee's id can thus count as a rival of the user's player.
    EXPECT_TRUE(GameHub::IsRival(3, 22));
    EXPECT_FALSE(GameHub::IsRival(12, 8000));
    EXPECT_FALSE(GameHub::IsRival(-1, 5));
    // Each side's goalkeeper has its first id, 0 or 11. Athlete 12 is an opponent, so the other
    // goalkeeper is 0 and its own is 11.
    EXPECT_EQ(GameHub::GetOpponentGoalKeeper(12), 0);
    EXPECT_EQ(GameHub::GetTeammateGoalkeeper(12), 11);
    // The check for dead-ball time also takes a referee's id, whereas the general check already
    // refuses 22, the first one past the players.
    EXPECT_TRUE(GameHub::IsValidDeadBallTimeId(24));
    EXPECT_FALSE(GameHub::IsValidId(22));
}

}
}
