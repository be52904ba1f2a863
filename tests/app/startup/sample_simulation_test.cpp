/*
 * Plays whole matches of the sample's simulation with nothing presenting them, and checks what the
 * simulation sent. Play boots the sample, hands over two squads and starts the controller; then
 * each poll empties the DataProvider queues into a Recording, lets the published time catch up
 * with the latest, and answers a wait it has not answered yet. The tests read the Recording only
 * after the run has ended. The queues and clocks are static, so each test plays its match in a
 * process of its own.
 */
#include "match/host/bridge/core_game_controller.h"
#include "match/host/bridge/data_provider.h"
#include "match/host/emulator_input.h"
#include "match/host/records/record_conversions.h"
#include "platform/engine/animator/state_hash.h"
#include "platform/engine/frame/time.h"
#include "platform/runtime/json.h"
#include "support/frames.h"
#include "support/process.h"
#include "support/startup_sample.h"

#include <cstdlib>
#include <set>

namespace qx {
namespace {

using namespace Testing;
using CoreGame::CoreGameController;
using CoreGame::DataProvider;
using Entity::ActionExtension;
using Entity::ActionType;
using Entity::MatchEventType;

constexpr float step = 0.1f;
// A tenth of a step, so a time taken from a key frame can match only one frame of a stream that is
// spaced by `step`.
constexpr float close = 0.01f;

/// The two squads as the sample's description lines them up: ten outfield athletes, the keeper, and three on the bench.
std::string Initializer() {
    std::string team = R"({"teamName": "Sample", "athletes": [)";
    for (const int role : {2, 4, 11, 12, 14, 15, 21, 22, 24, 25, 26, 0, 0, 0})
        team += "{\"role\": " + std::to_string(role) + "},";
    // The loop ends on a comma, which JSON does not allow before a bracket, so the comma itself
    // becomes the bracket. This needs at least one role: with none, the opening bracket would be
    // overwritten.
    team.back() = ']';
    team += "}";
    return R"({"player": )" + team + R"(, "opponent": )" + team + R"(, "baseInfo": {"isAuto": 0}})";
}

/// The hashes of the base layer's states of the sample's controller, "_d" twins included.
std::set<int> ControllerStates() {
    const std::string path = QX_BUILD_DIR "/sample_art/bundled/Game/Models/Players/predict_and_run_d_ac.controller";
    const Json::Map controller = Json::Parse(ReadFile(path)).As<Json::Map>();
    std::set<int> hashes;
    for (const Value& layer : controller["layers"].As<Json::Items>()) {
        const Json::Map map = layer.As<Json::Map>();
        if (map["name"].As<std::string>() != "Base Layer")
            continue;
        // The hash is taken over the layer and the state together, such as "Base Layer.X" for a
        // state X, since that is the form an action's NameHash is compared with. The bare name
        // would give another hash.
        for (const Value& state : map["states"].As<Json::Items>())
            hashes.insert(Engine::StateHash("Base Layer." + state.As<Json::Map>()["name"].As<std::string>()));
    }
    return hashes;
}

/// What the sample's simulation sent in one whole match, and the waits it asked to have answered.
struct Recording {
    std::vector<Entity::MatchKeyFrame> keyFrames;
    // Slots 0 to 10 are the user's side, with the keeper in slot 0, and slots 11 to 21 are the
    // opponent's.
    std::vector<std::vector<Entity::Action>> actions = std::vector<std::vector<Entity::Action>>(22);
    std::vector<std::vector<Entity::Frame>> movements = std::vector<std::vector<Entity::Frame>>(22);
    std::vector<Entity::BallFrame> ballFrames;
    std::vector<Entity::TeamFrame> teamFrames;
    // The kind of each wait in the order met, "GameOver" included, though that one is never
    // answered.
    std::vector<std::string> waits;
    /// The client's clock when the simulation first reported 20 and 30 clock seconds.
    double clockAt20 = -1, clockAt30 = -1;

    template <class Record>
    static void Drain(const ConcurrentQueue<Record>& queue, std::vector<Record>& into) {
        // An empty optional ends the loop. What the worker queues after that is left for the next
        // poll, and appending keeps the order in which it was sent.
        while (const std::optional<Record> record = queue.TryDequeue())
            into.push_back(*record);
    }

    // The queues are emptied one after another while the worker runs, so between two polls the
    // lists may not match: a key frame can be here before its movements are. Only the player's
    // team frames are kept.
    void Drain() {
        Drain(DataProvider::matchKeyFrameQueue, keyFrames);
        Drain(DataProvider::ballFrameQueue, ballFrames);
        Drain(DataProvider::playerTeamFrameQueue, teamFrames);
        for (int slot = 0; slot < 22; ++slot) {
            Drain(DataProvider::playerActionQueue[slot], actions[slot]);
            Drain(DataProvider::playerMovementQueue[slot], movements[slot]);
        }
    }
};

/// Runs the sample's simulation on its worker, beside the menu, and answers each wait: a key moment with `attack` or
/// `defense`, any other by continuing, until the wait after the final whistle.
Recording Play(ManualOperateType attack, ManualDefenseOperateType defense) {
    BootSample();
    // Play returns a value, so it cannot use the fatal ASSERT macros, which return nothing. A
    // failed check here is recorded and the run goes on.
    EXPECT_TRUE(RunUntilShown("menu_kick_off"));
    const Ref<EmulatorInput> input = EmulatorInput::GetInstance();
    input->SetInitializerJson(Initializer());
    CoreGameController::Start();
    Recording recording;
    // The text of the last wait answered. The same wait can still stand at the next poll and must
    // not be answered twice. Two waits in a row must therefore differ in more than their kind, as
    // three "MatchEvent" waits follow each other late in the match: an equal text would be passed
    // over until the time ran out.
    std::string answered;
    const bool ended = RunUntil([&] {
        recording.Drain();
        const float latest = DataProvider::latestTime;
        // Nothing presents the match here: let the worker run ahead as far as it likes, unless it paces itself.
        DataProvider::publishedMatchTime = latest;
        // Noted at the first poll that sees 20 seconds or more, so it is late by up to the time
        // between two polls.
        if (latest >= 20 && recording.clockAt20 < 0)
            recording.clockAt20 = Engine::Time::realtimeSinceStartup();
        if (latest >= 30 && recording.clockAt30 < 0)
            recording.clockAt30 = Engine::Time::realtimeSinceStartup();
        const std::string operation = DataProvider::operationJson;
        // A wait is a stopped simulation together with an operation's text; either one alone is
        // passed over.
        if (DataProvider::isRunning || operation.empty() || operation == answered)
            return false;
        const std::string kind = Json::Parse(operation).As<Json::Map>()["kind"].As<std::string>();
        recording.waits.push_back(kind);
        // The run ends here without Continue, so the worker is still waiting when Stop is called
        // below.
        if (kind == "GameOver")
            return true;
        // The choice is set before Continue, so that it is in place when the simulation goes on.
        if (kind == "ManualOperate")
            input->SetManualOperateType(attack);
        if (kind == "ManualDefenseOperate")
            input->SetManualDefenseOperateType(defense);
        answered = operation;
        DataProvider::Continue();
        return false;
    });
    EXPECT_TRUE(ended) << "the simulation reached " << DataProvider::latestTime.load();
    // The last poll emptied the queues before it looked at the wait, so records sent in between
    // are still there to be taken.
    recording.Drain();
    CoreGameController::Stop();
    // Stop is followed by a wait for the worker's end, so that the recording is not handed back
    // while the worker still runs.
    EXPECT_TRUE(RunUntil([] { return !CoreGameController::IsAlive(); }));
    return recording;
}

// An action without a start frame gives -1, before any time in the match: it matches no
// resumption, and after another action it fails the check that starts rise.
float StartOf(const Entity::Action& action) {
    const std::optional<Entity::Frame> start = action.ActionStartFrame();
    return start ? start->Time() : -1;
}

// The parameter answers the "ManualOperate" wait. The answer in defence is fixed by each test:
// Steal, Follow or Auto.
class SampleSimulation : public testing::TestWithParam<ManualOperateType> {};

// The same events, score and waits are expected whichever choice the parameter makes in attack.
TEST_P(SampleSimulation, PlaysTwoHalvesWithTheirSetPiecesAndKeyMoments) {
    // The sample boots once in a process.
    Testing::InOwnProcess([&] {
        using enum MatchEventType;
        const Recording match = Play(GetParam(), ManualDefenseOperateType::Steal);

        std::vector<MatchEventType> events;
        events.reserve(match.keyFrames.size());
        for (const auto& frame : match.keyFrames)
            events.push_back(frame.MatchEvent());
        // Even places hold the stoppages and odd ones the resumptions, up to the final whistle at
        // 14. The checks below pick their frames by these places.
        EXPECT_THAT(events,
                    testing::ElementsAre(NontimedKickOff, NormalPlayOn, CenterDirectFreeKick, NormalPlayOn, CornerKick,
                                         NormalPlayOn, GoalKick, NormalPlayOn, TimedKickOff, NormalPlayOn,
                                         NontimedKickOff, NormalPlayOn, ThrowIn, NormalPlayOn, GameOver));
        // Fatal, as the lines below read fixed places up to 14.
        ASSERT_EQ(match.keyFrames.size(), 15);
        for (size_t i = 1; i < match.keyFrames.size(); ++i)
            EXPECT_GT(match.keyFrames[i].Time(), match.keyFrames[i - 1].Time()) << i;
        const auto info = [&](size_t i) { return *match.keyFrames[i].MatchInfo(); };
        EXPECT_EQ(info(0).Stage(), Entity::MatchStage::FirstHalf);
        EXPECT_EQ(info(2).FoulType(), Entity::FoulType::YellowCard) << "a booking";
        EXPECT_EQ(info(8).PlayerScore(), 1) << "the key moment ends in a goal";
        // Each half plays a minute of added time, which its key frames announce; the second half's frames take the
        // first half's off the clock, which so starts again at 45 : 00.
        EXPECT_NEAR(match.keyFrames[10].Time(), 92, close);
        EXPECT_EQ(info(10).Stage(), Entity::MatchStage::SecondHalf);
        EXPECT_NEAR(match.keyFrames[14].Time(), 184, close);
        // The half's 90 clock seconds stand for 45 minutes, so 2 seconds are one minute. At 92 the
        // offset gives 92 - 2 = 90, which reads 45 : 00; the whistle at 184 gives 182, which reads
        // 91 minutes.
        for (size_t i = 0; i < match.keyFrames.size(); ++i) {
            EXPECT_EQ(info(i).StoppageTime(), 2) << i;
            EXPECT_EQ(info(i).DisplayTimeOffset(), i < 10 ? 0 : 2) << i;
        }
        // The substitution falls in the throw-in's stoppage: frame 12 still has the old line-up,
        // and frame 13, where play resumes, has the new one.
        EXPECT_FALSE(info(12).IsDeployed());
        EXPECT_TRUE(info(13).IsDeployed());
        int changed = 0;
        for (int slot = 0; slot < 22; ++slot)
            changed += info(13).ToAthleteId(slot) != info(12).ToAthleteId(slot);
        EXPECT_EQ(changed, 1) << "one athlete comes on";

        // It waits at each dead-ball frame after the opening one, as well as at the shots and the key moments.
        EXPECT_THAT(match.waits, testing::ElementsAre("MatchEvent", "Shoot", "MatchEvent", "Shoot", "MatchEvent",
                                                      "ManualDefenseOperate", "ManualOperate", "Shoot", "MatchEvent",
                                                      "MatchEvent", "MatchEvent", "GameOver"));
        // As many as the waits for a choice: one in defence and one in attack.
        EXPECT_EQ(std::ranges::count_if(match.teamFrames, [](const auto& f) { return f.IsManualOperateEnded(); }), 2);
    });
}

TEST_P(SampleSimulation, MarksEveryAthleteAtEachResumptionOfPlay) {
    // The sample boots once in a process.
    Testing::InOwnProcess([&] {
        const Recording match = Play(GetParam(), ManualDefenseOperateType::Follow);
        for (const auto& keyFrame : match.keyFrames) {
            if (keyFrame.MatchEvent() != MatchEventType::NormalPlayOn)
                continue;
            const float resumed = keyFrame.Time();
            std::vector<int> takers;
            for (int slot = 0; slot < 22; ++slot) {
                // The flag alone is not enough, since a slot has a marked action for each of the
                // resumptions; the time picks the one that belongs to this key frame.
                const auto marked = std::ranges::find_if(match.actions[slot], [&](const Entity::Action& action) {
                    return action.IsStartOnNormalPlayOn() && std::abs(StartOf(action) - resumed) < close;
                });
                // Fatal, because `marked` is dereferenced next.
                ASSERT_NE(marked, match.actions[slot].end()) << "slot " << slot << " at " << resumed;
                if (marked->IsWithBallAction())
                    takers.push_back(slot);
                const auto frame = std::ranges::find_if(match.movements[slot], [&](const Entity::Frame& f) {
                    return f.IsNormalPlayOnStart() && std::abs(f.Time() - resumed) < close;
                });
                EXPECT_NE(frame, match.movements[slot].end()) << "slot " << slot << " at " << resumed;
            }
            // Counted over both sides: one athlete of the 22 puts the ball back into play.
            EXPECT_EQ(takers.size(), 1) << "at " << resumed;
            EXPECT_THAT(takers, testing::Not(testing::Contains(0))) << "the user's keeper takes nothing";
        }
    });
}

TEST_P(SampleSimulation, SendsFramesEveryTenthAndActionsInTheController) {
    // The sample boots once in a process.
    Testing::InOwnProcess([&] {
        const Recording match = Play(GetParam(), ManualDefenseOperateType::Auto);
        const std::set<int> states = ControllerStates();
        // With no states every action would fail below, so an unreadable or empty controller stops
        // the test here with one failure.
        ASSERT_FALSE(states.empty());
        for (int slot = 0; slot < 22; ++slot) {
            const auto& frames = match.movements[slot];
            ASSERT_FALSE(frames.empty());
            EXPECT_NEAR(frames.front().Time(), 0, close);
            // The match ends at 184, so a stream may stop up to about 4 seconds before the
            // whistle.
            EXPECT_GE(frames.back().Time(), 180 - close);
            for (size_t i = 1; i < frames.size(); ++i)
                ASSERT_NEAR(frames[i].Time() - frames[i - 1].Time(), step, 1e-3) << "slot " << slot << " at " << i;

            const auto& actions = match.actions[slot];
            for (size_t i = 0; i < actions.size(); ++i) {
                const Entity::Action& action = actions[i];
                EXPECT_TRUE(states.contains(action.NameHash())) << "slot " << slot << " at " << StartOf(action);
                if (i > 0)
                    EXPECT_GT(StartOf(action), StartOf(actions[i - 1])) << "slot " << slot;
                if (action.IsWithBallAction())
                    EXPECT_TRUE(action.FirstBallOffset() && action.LastBallOffset()) << "slot " << slot;
                const ActionType type = ActionExtension::GetAthleteActionType(action);
                if (type == ActionType::ManualOperate)
                    EXPECT_LT(slot, 11) << "a choice for the user's carrier";
                if (type == ActionType::ManualDefenseOperate)
                    EXPECT_GE(slot, 11) << "a defence choice in the opponent's stream";
                // The action after a shot must start before the shot's last touch of the ball. It
                // reads the action before it, so it cannot be a slot's first.
                if (type == ActionType::PostShoot) {
                    EXPECT_GT(action.AthleteAction()->PostShootAction()->FlyDuration(), 0);
                    ASSERT_GT(i, 0);
                    EXPECT_LT(StartOf(action), ActionExtension::GetLastBallTime(actions[i - 1])) << "slot " << slot;
                }
                if (type == ActionType::Pass) {
                    // The ball frame that ends the flight carries its track.
                    const float kick = ActionExtension::GetLastBallTime(action);
                    const float arrival = kick + action.AthleteAction()->PassAction()->Duration();
                    EXPECT_TRUE(std::ranges::any_of(match.ballFrames,
                                                    [&](const Entity::BallFrame& ball) {
                                                        // The frame at the kick itself does not count, and
                                                        // the arrival has 0.3 s to spare: a pass kicked at
                                                        // 10 that flies for 1.2 s needs a tracked frame
                                                        // after 10 and before 11.5.
                                                        return ball.Time() > kick && ball.Time() < arrival + 0.3f &&
                                                               ball.BallTrackType() != Entity::BallTrackType::None;
                                                    }))
                        << "slot " << slot << " at " << StartOf(action);
                }
            }
        }
        // Every 0.1 s, but for the flights, which are told by their two ends.
        for (size_t i = 1; i < match.ballFrames.size(); ++i) {
            // The type of the earlier frame decides. After a Dribble frame at 10.0 the next must
            // come at 10.1, while after a flight's frame it may come much later, but never sooner
            // than a step.
            const float gap = match.ballFrames[i].Time() - match.ballFrames[i - 1].Time();
            ASSERT_GT(gap, step - 1e-3) << i;
            if (match.ballFrames[i - 1].Type() == Entity::BallFrameType::Dribble ||
                match.ballFrames[i - 1].Type() == Entity::BallFrameType::Internal)
                ASSERT_NEAR(gap, step, 1e-3) << i;
        }
    });
}

// GoogleTest allows only letters, digits and underscores in these names and needs them to differ,
// so each is the choice's number plus one.
INSTANTIATE_TEST_SUITE_P(Choices, SampleSimulation,
                         testing::Values(ManualOperateType::Shoot, ManualOperateType::SkillPass,
                                         ManualOperateType::CustomDribble, ManualOperateType::Auto),
                         [](const auto& info) { return std::to_string(static_cast<int>(info.param) + 1); });

TEST(SampleSimulationSlow, FallsBehindTheClockForAWhile) {
    // The sample boots once in a process.
    Testing::InOwnProcess([&] {
        ASSERT_EQ(setenv("QX_SAMPLE_SLOW_MATCH", "1", 1), 0);
        const Recording match = Play(ManualOperateType::Auto, ManualDefenseOperateType::Auto);
        // Cleared before the first fatal check, which would leave the function early.
        unsetenv("QX_SAMPLE_SLOW_MATCH");
        // A clock still at -1 was never noted, and the difference below would mean nothing. The 10
        // match seconds are 100 tenths of 0.2 s each, so 20 / 1.2 = 16.7 s, less half a second for
        // the polling; at the usual pace they would take 8.3 s.
        ASSERT_GE(match.clockAt20, 0);
        ASSERT_GE(match.clockAt30, 0);
        // Each tenth of the slow stretch waits for two tenths of the clock at the match's time scale.
        EXPECT_GT(match.clockAt30 - match.clockAt20, 10 * 2 / 1.2 - 0.5);
        // Falling behind must not keep the match from reaching its end.
        EXPECT_EQ(match.keyFrames.back().MatchEvent(), MatchEventType::GameOver);
    });
}

}
}
