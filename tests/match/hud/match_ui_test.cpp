/*
 * Drives the match facade with hand-built event records and checks when it lets the simulation
 * continue, how a match ends, how athletes are looked up and how its script is called. The fixture
 * builds the sample match, fills the hub's slots and starts the facade; each test then calls the
 * handlers directly. Releases are read back from the captured log, where a moment is announced
 * before the release itself. Much of the state involved is shared between tests, so the fixture
 * resets it at the end.
 */
#include "match/hud/match_ui.h"

#include "app/components/lua_behaviour.h"
#include "match/animation/team/team_state_manager.h"
#include "match/host/bridge/data_provider.h"
#include "match/host/clock/time_line.h"
#include "match/host/emulator_input.h"
#include "match/host/hub/game_hub.h"
#include "match/host/records/wire.h"
#include "match/manual/choice/manual_operation_processor.h"
#include "match/models/match_base_info.h"
#include "match/models/match_info_model.h"
#include "match/models/team/athlete.h"
#include "match/models/team/skill_ids.h"
#include "match/models/team/team.h"
#include "platform/engine/frame/time.h"
#include "support/frames.h"
#include "support/match_models.h"

#include <string>
#include <vector>

namespace qx {
namespace {

using namespace Engine;
using namespace Testing;
using CoreGame::UI::Models::MatchInfoModel;
using CoreGame::UI::Views::MatchUI;
using Entity::MatchEventType;
namespace Wire = Entity::Wire;

/// A key frame at a clock time, with slot i holding athlete i + 1.
Entity::MatchKeyFrame Frame(MatchEventType type, float time, int playerScore = 0, int opponentScore = 0) {
    flatbuffers::FlatBufferBuilder builder;
    std::vector<int> ids;
    ids.reserve(22);
    for (int slot = 0; slot < 22; ++slot)
        ids.push_back(slot + 1);
    // A FlatBuffers table cannot be started while another is open, so the parts are finished from
    // the inside out: ids, match info, then the key frame that refers to it.
    const auto athletes = builder.CreateVector(ids);
    const auto info = Wire::CreateMatchInfo(builder, Wire::FoulType::Foul, nullptr, 0, 0, playerScore, opponentScore, 0,
                                            0, Wire::MatchStage::FirstHalf, true, false, 0, 4, false, 0, athletes);
    return Entity::FinishRecord<Entity::MatchKeyFrame>(
        builder, Wire::CreateMatchKeyFrame(builder, time, static_cast<Wire::MatchEventType>(type), info));
}

// A shoot action carrying a skill id; the tests use the id to tell the scripted shot, "F04c", from
// an ordinary one with an empty id.
Entity::Action Shot(const std::string& skillId, float goalProbability = 0.4f) {
    flatbuffers::FlatBufferBuilder builder;
    // The string has to be written before the ShootActionBuilder opens its table, because
    // FlatBuffers does not allow nested writes.
    const auto skill = builder.CreateString(skillId);
    Wire::ShootActionBuilder shoot(builder);
    shoot.add_GoalProbability(goalProbability);
    shoot.add_SkillId(skill);
    const auto shootOffset = shoot.Finish();
    const auto athlete = Wire::CreateAthleteAction(builder, Wire::ActionType::Shoot, Wire::ManualDefenseResult::None, 0,
                                                   0, 0, shootOffset);
    return Entity::FinishRecord<Entity::Action>(builder,
                                                Wire::CreateAction(builder, 0, 0, Wire::CreateFrame(builder), athlete));
}

// A buff record for an athlete id. In the buff test, state 0 marks the given skill on the athlete
// and state 1 takes the mark away.
Entity::AthleteBuff Buff(int athleteId, int state, const std::string& markedSkillId) {
    flatbuffers::FlatBufferBuilder builder;
    const auto skill = builder.CreateString("S01");
    const auto marked = builder.CreateString(markedSkillId);
    return Entity::FinishRecord<Entity::AthleteBuff>(
        builder, Wire::CreateAthleteBuff(builder, 1, 7, athleteId, 0, 0.5f, state, skill, marked));
}

/// The sample's match built, a hub whose slots hold athletes 1 to 22, and the facade started, without an interface
/// root: what the facade decides shows in its own state, the models, the mailbox and the log.
class Facade : public testing::Test {
protected:
    // The hub and facade members exist before this body runs. The frame comes last, so that the
    // facade starts with the model built and the athletes already in the hub's slots.
    Facade() {
        RunMatch("return build()");
        hub->matchInfo = Frame(MatchEventType::NormalPlayOn, 0).MatchInfo().value_or(Entity::MatchInfo());
        RunFrames(1);
    }

public:
    ~Facade() override {
        // The mailbox, clock, manual input and time scale are not owned by the fixture and would
        // carry over into the next test.
        DataProvider::Reset();
        TimeLine::Destroy();
        EmulatorInput::GetInstance()->ClearManualOperateType();
        ManualOperationProcessor::GetInstance()->CleanManualOperate();
        Time::timeScale(1);
    }

protected:
    /// The moments of "DataProvider continue on <moment>", in order, each of which the release itself followed.
    std::vector<std::string> Releases() const {
        const std::vector<std::string> messages = console.Messages();
        std::vector<std::string> moments;
        constexpr std::string_view prefix = "DataProvider continue on ";
        for (size_t index = 0; index < messages.size(); ++index) {
            const size_t at = messages[index].find(prefix);
            if (at == std::string::npos)
                continue;
            std::string moment = messages[index].substr(at + prefix.size());
            // Line ends are cut off so that a moment compares equal to its plain name.
            while (!moment.empty() && (moment.back() == '\n' || moment.back() == '\r'))
                moment.pop_back();
            // The very next message must be the release, meaning it has the text without "on" and
            // a moment. "continue on ShootStart" followed by such a message gives "ShootStart";
            // followed by another announcement, or by nothing, it gives "ShootStart (not
            // released)", which fails the list comparisons.
            const bool released = index + 1 < messages.size() &&
                                  messages[index + 1].find("DataProvider continue") != std::string::npos &&
                                  messages[index + 1].find(prefix) == std::string::npos;
            moments.push_back(released ? moment : moment + " (not released)");
        }
        return moments;
    }

    // Members are initialised in declaration order, so the capture is listening before the hub and
    // the facade are created.
    const ConsoleCapture console;
    const Ref<GameHub> hub = New<SceneObject>("Hub")->AddComponent<GameHub>();
    const Ref<MatchUI> ui = New<SceneObject>("MatchUI")->AddComponent<MatchUI>();
};

TEST_F(Facade, OnlyDeadBallFramesAfterTheFirstFifthOfASecondReleaseTheSimulation) {
    struct Case {
        float time;
        MatchEventType event;
        bool released;
    };
    // The log is never cleared between cases, so the expected number is a running total; it ends
    // at 3.
    int expected = 0;
    // The limit itself does not count: 0.2 holds the simulation and 0.21 releases it. The cases at
    // 3 s show that a late time is not enough without a dead-ball event.
    for (const Case& c : {Case{0.2f, MatchEventType::ThrowIn, false}, Case{0.21f, MatchEventType::ThrowIn, true},
                          Case{0.1f, MatchEventType::CornerKick, false}, Case{3, MatchEventType::CornerKick, true},
                          Case{3, MatchEventType::Substitution, true}, Case{3, MatchEventType::NormalPlayOn, false},
                          Case{3, MatchEventType::PrepareToKickOff, false}, Case{3, MatchEventType::GameOver, false}}) {
        ui->OnMatchEvent(Frame(c.event, c.time), MatchEventType::NormalPlayOn);
        expected += c.released;
        EXPECT_EQ(static_cast<int>(Releases().size()), expected) << static_cast<int>(c.event) << " at " << c.time;
    }
    EXPECT_EQ(Releases(), std::vector<std::string>(expected, "MatchEvent"));
}

TEST_F(Facade, EveryReleaseLogsItsMomentFirstAndTheScriptedShotIsNeverReleased) {
    // Slots count from 0 and athlete ids from 1, so these are athletes 15 and 4. The handlers for
    // shots and saves take slots, while those for manual operations take ids.
    const int opponentSlot = 14;
    const int userSlot = 3;
    const Ref<MatchInfoModel> model = MatchInfoModel::GetInstance();
    model->IsAuto(false);

    ui->OnMatchEvent(Frame(MatchEventType::GoalKick, 10), MatchEventType::NormalPlayOn);
    ui->OnShootStart(opponentSlot, {}, {}, Shot(""));
    ui->OnShootStart(userSlot, {}, {}, Shot("F04c"));
    // The scripted shot is not released, yet its shooter is still recorded: slot 3 gives athlete
    // 4.
    EXPECT_EQ(ui->shootAthleteId, userSlot + 1);
    ui->OnShootStart(userSlot, {}, {}, Shot("")) /* the user's own shot: the touch layer takes it */;
    ui->OnSaveOperationStart(opponentSlot, Shot(""));
    EXPECT_TRUE(ui->inSaveOperation) << "a save under the user's control waits for the gesture";
    // Set as though the gesture had been made, so that the end of the ball's flight has both the
    // flag and the save state to clear.
    EmulatorInput::GetInstance()->SetIsManualSave(true);
    ui->OnShootBallFlyEnd(opponentSlot, Entity::ShootResult::Miss);
    EXPECT_FALSE(ui->inSaveOperation);
    EXPECT_FALSE(EmulatorInput::GetInstance()->GetIsManualSave());

    // With automatic play on, the same calls no longer wait for the user: an ordinary shot and a
    // save release at once, while the scripted shot still does not.
    model->IsAuto(true);
    ui->OnShootStart(userSlot, {}, {}, Shot("F04c"));
    ui->OnShootStart(userSlot, {}, {}, Shot(""));
    ui->OnSaveOperationStart(opponentSlot, Shot(""));
    EXPECT_FALSE(ui->inSaveOperation);
    ui->OnManualOperateStart(userSlot + 1, userSlot + 1, Shot(""), nullptr);
    // Automatic play answers a manual operation with Auto straight away instead of leaving the
    // choice open.
    EXPECT_EQ(EmulatorInput::GetInstance()->manualOperateType.load(), ManualOperateType::Auto);
    ui->OnManualDefenseOperateStart(userSlot + 1, userSlot + 1, Shot(""), nullptr, opponentSlot);
    EXPECT_EQ(EmulatorInput::GetInstance()->manualDefenseOperateType.load(), ManualDefenseOperateType::Auto);

    // The first two entries come from the goal kick and the opponent's shot under manual play, the
    // other four from automatic play. A manual defence announces the same moment as a manual
    // operation, hence the repeated last name.
    EXPECT_EQ(Releases(), (std::vector<std::string>{"MatchEvent", "ShootStart", "ShootStart", "SaveOperationStart",
                                                    "ManualOperateStart", "ManualOperateStart"}));
}

TEST_F(Facade, ANonTimedKickOffHidesTheNameForTwoScaledSecondsFromTheFirstOne) {
    // At scale 2 the two scaled seconds pass in one real second.
    Time::timeScale(2);
    ui->OnMatchEvent(Frame(MatchEventType::NontimedKickOff, 0), MatchEventType::Invalid);
    EXPECT_TRUE(ui->hidePlayerNameInCurrentStage);
    RunSeconds(0.5);
    ui->OnMatchEvent(Frame(MatchEventType::NontimedKickOff, 0), MatchEventType::Invalid);
    // 0.95 real seconds after the first kick-off are 1.9 scaled ones, so the name is still hidden.
    // The next step reaches 1.1, or 2.2 scaled; had the second kick-off restarted the count, the
    // name would stay hidden until 1.5.
    RunSeconds(0.45);
    EXPECT_TRUE(ui->hidePlayerNameInCurrentStage);
    RunSeconds(0.15);
    EXPECT_FALSE(ui->hidePlayerNameInCurrentStage) << "the first routine ends it";
}

TEST_F(Facade, TheEndOfTheMatchRunsOncePerMatchAndGivesBackTheModesOfItsType) {
    const Ref<MatchInfoModel> model = MatchInfoModel::GetInstance();
    ui->OnGameOver();
    EXPECT_TRUE(ui->hasShownGameOverUI);
    // Automatic play is flipped after the first end, so a second end that gave the mode back again
    // would show as a change.
    model->IsAuto(!model->IsAuto());
    const bool changed = model->IsAuto();
    ui->OnSkipMatch();
    EXPECT_EQ(model->IsAuto(), changed) << "a second end does nothing";
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.000001f) << "but the scene all but stops";

    for (const char* type : {"arena", "ladder", "friend"}) {
        // The match type is passed to the script as its argument, and the description is rebuilt
        // with both stored modes set, so that each type has something to give back.
        RunMatch("description.baseInfo.matchType = ...; description.baseInfo.isAuto = 1; "
                 "description.baseInfo.isAccelerate = 2; build()",
                 {Value(std::string(type))});
        // Without this reset the end would still count as shown and giving up would leave the
        // modes alone.
        ui->ResetOnGameRetry();
        const Ref<MatchInfoModel> rebuilt = MatchInfoModel::GetInstance();
        // Both modes start switched off, so a true value afterwards must come from the end of the
        // match: automatic play for arena, acceleration for ladder, neither for friend.
        rebuilt->IsAuto(false);
        rebuilt->IsAccelerate(false);
        ui->OnGiveUpMatch();
        EXPECT_EQ(rebuilt->IsAuto(), std::string(type) == "arena") << type;
        EXPECT_EQ(rebuilt->IsAccelerate(), std::string(type) == "ladder") << type;
        EXPECT_FLOAT_EQ(Time::timeScale(), 0.000001f);
        // The scale is raised again so that the next type's slowdown is measured afresh.
        Time::timeScale(1);
    }
}

TEST_F(Facade, LooksUpAthletesByTheirSideAndScoresWithTwoBlanksAroundTheDash) {
    const Ref<MatchInfoModel> model = MatchInfoModel::GetInstance();
    // The opponent's first id is the border: ids from 1 up to the one before it belong to the
    // player's side, and 0 and negative ids to nobody.
    const int opponentStart = model->OpponentTeam()->StartId();
    EXPECT_FALSE(ui->IsPlayer(0));
    EXPECT_FALSE(ui->IsPlayer(-1));
    EXPECT_TRUE(ui->IsPlayer(1));
    EXPECT_TRUE(ui->IsPlayer(opponentStart - 1));
    EXPECT_FALSE(ui->IsPlayer(opponentStart));
    EXPECT_EQ(ui->GetAthlete(1), model->PlayerTeam()->Athletes()[0]);
    EXPECT_EQ(ui->GetAthlete(opponentStart), model->OpponentTeam()->Athletes()[0]);
    EXPECT_FALSE(ui->GetAthlete(0));
    // 30 lies beyond the 22 athletes, and the lookup gives null instead of failing.
    EXPECT_FALSE(ui->GetAthleteObject(30));
    EXPECT_EQ(ui->ScoreForScoreBar(), "0  -  0");
}

TEST_F(Facade, BuffsMarkAndUnmarkSkillsOnce) {
    const Ref<CoreGame::UI::Models::Athlete> athlete = ui->GetAthlete(2);
    ui->OnAthleteBuff(Buff(2, 0, "M1"));
    ui->OnAthleteBuff(Buff(2, 0, "M1"));
    EXPECT_TRUE(athlete->MarkedSkillSet()->Contains("M1"));
    // An empty skill id changes nothing. A single removal is then enough despite the two marks
    // before it, because marks form a set and are not counted.
    ui->OnAthleteBuff(Buff(2, 0, ""));
    ui->OnAthleteBuff(Buff(2, 1, "M1"));
    EXPECT_FALSE(athlete->MarkedSkillSet()->Contains("M1"));
    ui->OnAthleteBuff(Buff(0, 0, "M1")) /* nobody */;
}

TEST_F(Facade, SuccessColoursCompareTheWidenedProbability) {
    const Color orange(1, 0.1176f, 0, 1), yellow(1, 0.953f, 0, 1), green(0.0235f, 0.9647f, 0, 1);
    // Widened to double, 0.3f is about 0.30000001 and so above 0.3, while 0.7f is about 0.69999999
    // and so below 0.7. Both therefore come out yellow.
    for (const auto& [probability, colour] :
         {std::pair{0.2999f, orange}, std::pair{0.3f, yellow}, std::pair{0.7f, yellow}, std::pair{0.7001f, green}})
        EXPECT_EQ(ui->CalcSuccessColor(probability), colour) << probability;
}

TEST_F(Facade, ScriptsAreCalledWithTheirTableAndAFailingOneStopsNoRelease) {
    const Ref<LuaBehaviour> script = ui->sceneObject()->AddComponent<LuaBehaviour>();
    // UpdateStatisticsData counts the frame before it raises, so a count of 1 proves that it ran
    // and that its error did not hold back the release. The dialog functions record their keys
    // with a prefix telling which of the two was called.
    script->lua(UiTable(R"({
        frames = 0, dialogs = {},
        UpdateStatisticsData = function(self, frame) self.frames = self.frames + 1; error("broken statistics") end,
        ShowDialogByTranslateKey = function(self, key) table.insert(self.dialogs, "t:" .. tostring(key)) end,
        ShowDialogByLanguageKey = function(self, key) table.insert(self.dialogs, "l:" .. key) end,
        onShowMatchTips = function(self) self.tips = true end,
        CheckAndRequestGalleryAuthorization = function(self, callback) if self.grant then callback() end end,
    })"));
    ui->luaMatchUI = script;
    ui->OnMatchEvent(Frame(MatchEventType::ThrowIn, 5), MatchEventType::NormalPlayOn);
    EXPECT_EQ(script->lua()->Get<int>("frames"), 1);
    EXPECT_EQ(Releases(), std::vector<std::string>{"MatchEvent"});

    ui->OnShowMatchTips();
    ui->OnHideMatchTips() /* missing: skipped */;
    EXPECT_TRUE(script->lua()->Get<bool>("tips"));
    ui->OnShowLadderRuleDialog();
    ui->OnShowNoRecordInfoDialog();
    ui->OnShowOpenSkipDialog();
    EXPECT_EQ(RunUi("local t = ... return table.concat(t.dialogs, ',')", {script->lua()}).As<std::string>(),
              "l:ladderRule,l:noRecordInfo,t:");

    // The answer is true when the script runs the callback. The table has no grant field at first,
    // so the callback is not run and the result is false.
    EXPECT_FALSE(ui->CheckAndRequestGalleryAuthorization());
    script->lua()->Set("grant", true);
    EXPECT_TRUE(ui->CheckAndRequestGalleryAuthorization());
    ui->luaMatchUI = nullptr;
    EXPECT_FALSE(ui->CheckAndRequestGalleryAuthorization()) << "without the script";
}

TEST_F(Facade, TheFacadeGoesWithItsSceneAndTakesTheModelsAlong) {
    EXPECT_EQ(MatchUI::GetInstance(), ui);
    EXPECT_EQ(ui->matchInfoModel, MatchInfoModel::GetInstance());
    // Immediate destruction takes effect within the call, so the checks need no frame in between.
    // Asking for the instance afterwards gives null and does not create a new facade.
    SceneObject::DestroyImmediate(ui->sceneObject());
    EXPECT_FALSE(MatchUI::GetInstance());
    EXPECT_FALSE(MatchInfoModel::Built());
}

}
}
