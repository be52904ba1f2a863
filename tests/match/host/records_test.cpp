/*
 * Calls the host functions from simulation scripts and checks the records they leave in
 * DataProvider's queues. Most records are handed as raw bytes to flatc, so an independent reader
 * confirms their layout against the schema; others are read through their accessors. The queues
 * give records back in the order they were added, so the expectations follow the order of the
 * calls in the script. Later tests cover bad input, changes the worker makes to the match model,
 * and the record builder that scripts use directly.
 */
#include "match/host/records/player_action_and_frame_holder.h"
#include "match/host/records/record_conversions.h"
#include "platform/runtime/strings.h"
#include "support/match_models.h"
#include "support/match_worker.h"
#include "support/process.h"

namespace qx {
namespace {

using namespace Testing;
using testing::HasSubstr;

/// The next record of the queue as flatc reads it, without spaces and quotes.
template <class Record>
std::string NextAsJson(const ConcurrentQueue<Record>& queue) {
    // Takes the record out although the queue is const, so each call moves on to the next one and
    // the order of the expectations matters.
    const std::optional<Record> record = queue.TryDequeue();
    if (!record)
        return "no record";
    const auto bytes = record->ByteBuffer();
    const auto file = ScratchFolder() / "record.bin";
    WriteFile(file, std::string(bytes.Data().begin(), bytes.Data().end()));
    const std::string schema = QX_SOURCE_DIR "/src/match/host/records/match_frames.fbs";
    // One schema serves several record types, so the root type is named from Record. The
    // raw-binary option accepts bytes without a file identifier, and flatc names its output after
    // the input, hence record.json.
    const Finished run = RunCommand({"flatc", "--json", "--raw-binary", "--no-warnings", "--root-type",
                                     TypeOf<Record>()->FullName(), "-o", ScratchFolder(), schema, "--", file});
    EXPECT_EQ(run.status, 0) << run.output;
    std::string json = ReadFile(ScratchFolder() / "record.json");
    // Strips blanks and quotes inside string values as well. Whole floats then lose their
    // fraction: {X:3.0,Y:0.0} first becomes {X:3,Y:0.0} and then {X:3,Y:0}. A ".0" right before a
    // closing bracket of a list stays.
    std::erase_if(json, [](char c) { return c == ' ' || c == '\n' || c == '"'; });
    return Strings::Replace(Strings::Replace(json, ".0,", ","), ".0}", "}");
}

// The default athlete stands at (10, 5) and faces along x. Its animation name, Dive_2, is the key
// by which a save looks up its entry in SaveActionIK.
constexpr std::string_view actionPrelude = R"(
    local function v(x, y) return {x = x, y = y} end
    local function athlete(output, animation)
        return {position = v(10, 5), bodyDirection = v(1, 0), outputActionStatus = output,
                currentAnimation = animation or {animationInfo = {name = "Dive_2"}}}
    end
)";

// The helpers are Lua locals, visible only within their own chunk, so the body is appended to the
// same text.
void SimulateActions(std::string_view body) {
    Simulate(std::string(actionPrelude).append(body));
}

TEST(HostFunctions, BuildRecordsThatFlatcReads) {
    const ConsoleCapture console;
    // Covers loose but accepted input: numbers given as text, fields supplied by a metatable's
    // __index, and missing coordinates, which become 0. A call with too few arguments is logged
    // and skipped without stopping the script, unlike the calls with wrong types in
    // NonsenseRaisesAndQueuesNothing.
    Simulate(R"(
        FuncPlayerMovementEnqueue(3.9, {currentTime = "1.5"}, {position = {x = 1, y = 2}}, 0)
        local facing = setmetatable({}, {__index = function(_, key) return key == "x" and -1 or 0.5 end})
        FuncPlayerMovementEnqueue(5, setmetatable({}, {__index = {currentTime = 2}}),
            setmetatable({}, {__index = {position = {x = 3}, bodyDirection = facing}}), false)
        FuncBallFrameEnqueue(2, {x = 3, y = 4}, -1, "PassHigh", 1, 65538, 7, false)
        FuncBallFrameEnqueue(2.5, nil, 3, "shoot", 0, 0, 0, true)
        FuncBallFrameEnqueue(1, 2, 3, 4, 5, 6, 7)
        FuncAthleteEffectEnqueue(1, 2, 3, 4, 5, 6, 7, 8, 9)
        FuncAthleteEffectEnqueue(1, 2, 3, 4, 5, 6, 7, 8)
        FuncAthleteSkillEnqueue(1, 12, 77)
        FuncAthleteBuffEnqueue(1, 2, 3, 4, 5, 6, "a", "b", 9)
        FuncPlayerEnqueue() FuncDebugInfoEnqueue(1) FuncSetLatestTime(4) FuncSetLatestTime()
        bridge.DeployedEventEnqueue(8)
    )");
    // Slot 3.9 is cut to 3. The flag 0 counts as true, as it does in Lua, where only nil and false
    // are false.
    EXPECT_EQ(NextAsJson(DataProvider::playerMovementQueue[3]),
              "{Time:1.5,Position:{X:1,Y:2},Rotation:{X:0,Y:0},IsNormalPlayOnStart:true}");
    // The flag false does not show up: FlatBuffers leaves out fields that hold their default
    // value.
    EXPECT_EQ(NextAsJson(DataProvider::playerMovementQueue[5]), "{Time:2,Position:{X:3,Y:0},Rotation:{X:-1,Y:0.5}}");
    // The point's y becomes Z, as Y holds the height. A height of -1 is stored as 0.1, while the 3
    // of the next frame stays 3. The track type 65538 is 65536 + 2 and still yields a named kind,
    // so only its low bits count.
    EXPECT_EQ(NextAsJson(DataProvider::ballFrameQueue),
              "{Time:2,Type:PassHigh,CurveType:LeftCurve,BallTrackType:ShortRolling,Owner:7,Position:{X:3,Y:0.1,Z:4}}");
    // The lower-case "shoot" matches no ball type. The frame is queued without a type, and the
    // text is logged with its time.
    EXPECT_EQ(NextAsJson(DataProvider::ballFrameQueue), "{Time:2.5,Position:{X:0,Y:3,Z:0},IsNormalPlayOnStart:true}");
    // The third, fourth and fifth arguments do not reach the record.
    EXPECT_EQ(NextAsJson(DataProvider::athleteEffectQueue),
              "{Time:1,Id:2,InterceptRate:6,StealRate:7,InfluenceRate:8,SaveRate:9}");
    // Scripts count athletes on the field from 1 and records from 0, so 12 becomes 11. The missing
    // target comes out as -1, the record's "nobody".
    EXPECT_EQ(NextAsJson(DataProvider::athleteSkillQueue), "{Time:1,OnfieldId:11,SkillId:77,TargetOnfieldId:-1}");
    // The buff's id comes before the time in the call. The caster is lowered from 4 to 3, but the
    // athlete's id stays as given.
    EXPECT_EQ(NextAsJson(DataProvider::athleteBuffQueue),
              "{Time:2,BuffId:1,AthleteId:3,CasterOnfieldId:3,Value:5,State:6,SkillId:a,MarkedSkillId:b,Reserved2:9}");
    EXPECT_EQ(NextAsJson(DataProvider::deployedEventQueue), "{Time:8}");
    // Two ball frames and one effect were taken above, so nothing is left over from the calls that
    // lacked an argument.
    EXPECT_EQ(DataProvider::ballFrameQueue.Count() + DataProvider::athleteEffectQueue.Count(), 0);
    // The second call, without an argument, leaves the 4 in place.
    EXPECT_EQ(DataProvider::latestTime, 4);
    EXPECT_EQ(console.Count("2.5: shoot"), 1);
    EXPECT_EQ(console.Count("Argument exception in CSFuncBallFrameEnqueue"), 1);
}

TEST(HostFunctions, EachOutputGivesItsKindAndDetails) {
    // Pairs a Lua output with a part of the JSON it must produce. Ids drop by one, so onfieldId 4
    // gives StealAthlete 3. In an output, isStolen must be true itself: the number 1 does not
    // count, and the steal's details are then left out. A kind may be given by name or by number,
    // even as text, as with pass type '2'. In ManualOperate a missing next catcher is -1, while
    // catcher 1 becomes 0, the default, and disappears from the record.
    const std::pair<std::string, std::string> cases[] = {
        {"nil", "{}"},
        {"{name = 'Dance', manualDefenseResult = 3}", "{ManualDefenseResult:Foul}"},
        {"{name = 'ManualDefenseOperateFallback'}", "{}"},
        {"{name = 'ManualDefenseOperateEnd', manualDefenseResult = 1}",
         "{AthleteActionType:ManualDefenseOperateEnd,ManualDefenseResult:Success}"},
        {"{name = 'Dribble', isStolen = 1, stealPosition = v(1, 2), defenseSkillId = 'd', dribbleSkillId = ''}",
         "Dribble,DribbleAction:{}"},
        {"{name = 'Dribble', isStolen = true, stealPosition = v(1, 2), stealAthlete = {onfieldId = 4}, stealDuration = "
         "5,"
         "isFouled = true, foulAthlete = {onfieldId = 7}, foulDuration = 8, defenseSkillId = 'd', dribbleSkillId = 's',"
         "successProbability = 0.5, extraSuccessProbability = 0.25, dribbleAnimationType = 2}",
         "{IsStolen:true,StealPosition:{X:1,Y:2},StealAthlete:3,StealDuration:5,StealSkillId:d,IsFouled:true,"
         "FoulPosition:{X:0,Y:0},FoulAthlete:6,FoulDuration:8,FoulSkillId:d,SuccessProbability:0.5,"
         "DribbleAnimationType:Marseille,SkillId:s,ExtraDribbleSuccessProbability:0.25}"},
        {"{name = 'Pass', type = '2', targetAthlete = {onfieldId = 3}, isIntercepted = true, interceptPosition = v(1, "
         "2),"
         "interceptAthlete = {onfieldId = 13}, interceptDuration = 4, interceptSkillId = 'i', passBodyPartType = 5}",
         "Pass,PassAction:{TargetPosition:{X:0,Y:0},TargetAthlete:2,PassType:High,Duration:0.1,InterceptPosition:{X:1,"
         "Y:2},"
         "InterceptAthlete:12,InterceptDuration:4,InterceptSkillId:i,IsIntercepted:true,PassBodyPartType:5}"},
        {"{name = 'PreShoot', targetPosition = v(1, 2), targetPositionHeight = 3, shootSkillId = 's', blockSkillId = "
         "'b',"
         "isCenterDirectFreekick = true, wallLeftPosition = v(4, 5), wallRightPosition = v(6, 7), curveType = 2}",
         ":Shoot,ShootAction:{TargetPosition:{X:1,Y:2},TargetPositionHeight:3,SkillId:s,BlockSkillId:b,"
         "IsCenterDirectFreekick:true,WallLeftPosition:{X:4,Y:5},WallRightPosition:{X:6,Y:7},CurveType:RightCurve}"},
        {"{name = 'Shoot', shootResult = 'Miss', controlPosition = v(1, 2), flyDuration = 3, saveSkillId = 'k'}",
         "PostShoot,PostShootAction:{ShootResult:Miss,TargetPosition:{X:0,Y:0},ProjectedControlPosition:{X:1,Y:2},"
         "FlyDuration:3,SaveSkillId:k}"},
        {"{name = 'Catch', skillId = 1, passSkillId = 'p'}", "Catch,CatchAction:{SkillId:1,PassSkillId:p}"},
        {"{name = 'Intercept', threatLevel = 2}", "Intercept,InterceptAction:{ThreatLevel:B}"},
        {"{name = 'Foul', dribbleSkillId = 'd'}", "Steal,StealAction:{DribbleSkillId:d}"},
        {"{name = 'Save', shootResult = 'Catched', savePositionHeight = 2}",
         "{SavePosition:{X:0,Y:0},SavePositionHeight:2,IkGoal:RightFoot,ShootResult:Catched}"},
        {"{name = 'ManualDefenseOperate', isStealEnabled = true, defenderOnfieldId = 2}",
         "{IsStealEnabled:true,DefenderOnfieldId:1}"},
        {"{name = 'ManualOperate'}", "{Dribble:[],Pass:[],PassTargetAthlete:[],InstructionNextBallCatcher:-1,"
                                     "InstructionKeyPositions:[],AutoDribbleDirection:{X:0,Y:0}}"},
        {"{name = 'ManualOperate', dribbleList = {{index = 2, targetPosition = v(1, 2)}}, passTargetAthleteList = {1, "
         "12, 22},"
         "passList = {{onfieldId = 5, type = '', skillTargetAreaSize = v(3, 4), distanceScore = 6}},"
         "instructionNextBallCatcher = 1, instructionKeyPositions = {v(1, 2), v(3, 4)}}",
         "{DribbleCount:1,Dribble:[{Index:2,TargetPosition:{X:1,Y:2}}],PassCount:1,Pass:[{OnfieldId:4,TargetPosition:{"
         "X:0,Y:0},"
         "SkillTargetAreaCenter:{X:0,Y:0},SkillTargetAreaSize:{X:3,Y:4},DistanceScore:6}],PassTargetAthleteCount:3,"
         "PassTargetAthlete:[0,11,21],InstructionKeyPositions:[{X:1,Y:2},{X:3,Y:4}],"},
    };
    // The save case has the default animation Dive_2, so it finds 3 here, which the record shows
    // as RightFoot.
    std::string script = "SaveActionIK = {Dive_2 = 3}";
    // Every case goes to slot 21, in order, so the loop below can pair each record with its case
    // by position alone.
    for (const auto& [output, expected] : cases)
        script += " FuncPlayerEnqueue(21, athlete(" + output + "), 1)";
    const ConsoleCapture console;
    // Queued after all the cases and therefore read last. With no output but an athlete being
    // closed down, the action becomes a Move that marks 14 - 1 = 13.
    SimulateActions(script +
                    " local marker = athlete() marker.closing = {onfieldId = 14} FuncPlayerEnqueue(21, marker)");
    for (const auto& [output, expected] : cases)
        EXPECT_THAT(NextAsJson(DataProvider::playerActionQueue[21]), HasSubstr(expected)) << output;
    EXPECT_THAT(NextAsJson(DataProvider::playerActionQueue[21]), HasSubstr("Move,MoveAction:{MarkingAthlete:13}"));
    EXPECT_EQ(console.Count("unknown action: "), 1);
}

// Three actions share one start time, 10. The first two use the same animation table, changed
// between the calls; each record keeps the values from its own call.
TEST(HostFunctions, AnActionCarriesItsStateAndItsTouches) {
    SimulateActions(R"(
        local info = {name = "A_B_12", totalFrame = 30, firstTouch = 6, firstTouchBallPosition = v(0.2, 0.5),
                      firstTouchBallHeight = 0.1, lastTouch = 15, lastTouchBallPosition = v(1, 0)}
        local animation = {type = "BlendForward", hasBall = true, animationInfo = info, positionAdjustment = v(1, 0)}
        FuncPlayerEnqueue(0, athlete(nil, animation), 10, true)
        animation.type, animation.rotationAdjustment = "Other", math.pi / 2
        FuncPlayerEnqueue(0, athlete(nil, animation), 10)
        SaveActionIK = {}
        FuncPlayerEnqueue(0, athlete({name = "Save", shootResult = 0}, {animationInfo = {name = "A_B"}}), 10)
    )");
    using Entity::ActionExtension;
    const auto actions = DataProvider::playerActionQueue[0].TakeAll();
    ASSERT_EQ(actions.size(), 3);
    // "A_B_12" and "A_B" give the same hash, so the trailing number is not part of it here. The
    // second action has the same name as the first, but its changed animation type gives another
    // hash.
    EXPECT_EQ(actions[0].NameHash(), -1921280581);
    EXPECT_NE(actions[1].NameHash(), actions[0].NameHash());
    EXPECT_EQ(actions[2].NameHash(), actions[0].NameHash());
    EXPECT_TRUE(actions[0].IsWithBallAction() && actions[0].IsStartOnNormalPlayOn());
    EXPECT_FALSE(actions[1].IsStartOnNormalPlayOn());
    const auto firstOffset = actions[0].FirstBallOffset();
    // FAIL returns from the test, so the value is used below only when it is there.
    if (!firstOffset)
        FAIL() << "no first ball offset";
    // The first touch is frame 6 of 30, or 0.2 of the animation. In time each frame lasts a tenth
    // of a second, so the touches at frames 6 and 15 fall at 10 + 0.6 and 10 + 1.5.
    EXPECT_FLOAT_EQ(firstOffset->NormalizedTime(), 0.2f);
    EXPECT_FLOAT_EQ(ActionExtension::GetFirstBallTime(actions[0]), 10.6f);
    EXPECT_FLOAT_EQ(ActionExtension::GetLastBallTime(actions[0]), 11.5f);
    // The offset (0.2, 0.5) is relative to the athlete: its y points ahead and its x to the side.
    // Facing along x from (10, 5), this gives 10 + 0.5 and 5 - 0.2, with the height 0.1 in
    // between.
    EXPECT_LT(Engine::Vector3::Distance(ActionExtension::GetFirstBallPosition(actions[0]), {10.5f, 0.1f, 4.8f}), 1e-4);
    // The position adjustment moves the athlete from 10 to 11. The quarter turn swings the offset
    // (1, 0) from the side to straight ahead, which gives 12 and leaves the other coordinate at 5.
    EXPECT_LT(Engine::Vector3::Distance(ActionExtension::GetLastBallPosition(actions[1]), {12, 0, 5}), 1e-4);
    // Without touches the two look-ups differ: the first ball's time is 0, but asking for the last
    // one throws.
    EXPECT_EQ(ActionExtension::GetFirstBallTime(actions[2]), 0);
    EXPECT_THROW(ActionExtension::GetLastBallTime(actions[2]), InvalidOperationException);
    const auto athleteAction = actions[2].AthleteAction();
    if (!athleteAction)
        FAIL() << "no athlete action";
    const auto save = athleteAction->SaveAction();
    if (!save)
        FAIL() << "no save action";
    // SaveActionIK was emptied before this save, and an animation without an entry falls back to
    // both hands. Having no SaveActionIK table at all is an error, as the next test shows.
    EXPECT_EQ(save->IkGoal(), Entity::SaveIKGoal::BothHands);

    // The default action has a start frame but no athlete action, and reading a position from that
    // frame throws instead of giving a zero point.
    const Entity::Action none = ActionExtension::GetDefaultAction();
    EXPECT_FALSE(ActionExtension::hasAthleteAction(none));
    const auto noStart = none.ActionStartFrame();
    if (!noStart)
        FAIL() << "no start frame";
    EXPECT_THROW(Entity::EntityExtensions::GetPosition(*noStart), InvalidOperationException);
}

TEST(HostFunctions, NonsenseRaisesAndQueuesNothing) {
    // Valid slots run from 0 to 21, and 1e300 does not even fit an integer. Names are matched with
    // their case, so "high" is refused where "High" is a kind. The last call reads a field whose
    // __index function enqueues a skill, so a second record is built while the first is still half
    // written.
    SimulateActions(R"(
        for _, slot in ipairs{-1, 22, 1e300} do
            fails("slot", FuncPlayerEnqueue, slot, athlete())
            fails("slot", FuncPlayerMovementEnqueue, slot, {}, {})
        end
        fails("IndexOutOfRange", bridge.ClearFrameQueue, 22)
        fails("string expected", FuncAthleteSkillEnqueue, 1, 1, nil)
        fails("string expected", FuncBallFrameEnqueue, 1, {}, 1, nil, 1, 1, 1, 1)
        fails("currentTime", FuncPlayerMovementEnqueue, 0)
        fails("cannot read 'x': there is no table that holds 'x'", FuncPlayerMovementEnqueue, 0, {}, {bodyDirection = 1})
        fails("currentAnimation", FuncPlayerEnqueue, 0, {})
        fails("targetAthlete.onfieldId", FuncPlayerEnqueue, 0, athlete{name = "Pass", type = "High", targetAthlete = 3})
        fails("'high'", FuncPlayerEnqueue, 0, athlete{name = "Pass", type = "high"})
        fails("SaveActionIK", FuncPlayerEnqueue, 0, athlete{name = "Save"})
        fails("passList", FuncPlayerEnqueue, 0, athlete{name = "ManualOperate", passList = "all"})
        -- A record built from inside another's table, while that one is open.
        FuncPlayerEnqueue(1, athlete(setmetatable({name = "Dribble"}, {__index = function(_, key)
            if key == "successProbability" then FuncAthleteSkillEnqueue(1, 1, "inner") return 0.5 end
        end})))
    )");
    // Most of the failing calls above use slot 0. Its empty queues show that an error midway
    // leaves no partial record behind.
    EXPECT_EQ(DataProvider::playerActionQueue[0].Count() + DataProvider::playerMovementQueue[0].Count(), 0);
    // The inner record arrives whole, and so does the outer one below. Athlete 1 becomes 0, the
    // default, and is therefore missing from the text.
    EXPECT_EQ(NextAsJson(DataProvider::athleteSkillQueue), "{Time:1,SkillId:inner,TargetOnfieldId:-1}");
    EXPECT_THAT(NextAsJson(DataProvider::playerActionQueue[1]), HasSubstr("{SuccessProbability:0.5}"));
}

TEST(HostFunctionsThreads, AKeyMomentOverwritesAbilities) {
    // The model has to exist before the simulation starts, since the worker's look-up does not
    // create one.
    RunMatch("build()");
    // No athlete has the id 999, and that entry is passed over without stopping the one after it.
    // For athlete 5 the abilities are replaced as a whole: pass becomes 80, and steal, which the
    // table does not name, becomes 0.
    SimulateActions(R"(FuncPlayerEnqueue(0, athlete{name = "ManualOperate", athleteAbilities = {
        {id = 999}, {id = 5, abilities = {pass = 80}, highInterceptAddAbility = 3}}}))");
    RunMatch(R"(
        local abilities = Models.MatchInfoModel.GetInstance():GetAthleteById(5).Abilities
        same(abilities.Pass, 80) same(abilities.Steal, 0) same(abilities.HighInterceptAddAbility, 3)
    )");
}

TEST(HostFunctionsThreads, TheWorkerReachesTheModelOnlyThroughAthletesAndQuests) {
    RunMatch("build()");
    // Model properties can be neither read nor set from the worker, and an athlete's Name cannot
    // be read. Its Abilities can be written, and a quest condition state can be created.
    Simulate(R"(
        local model = clr.CoreGame.UI.Models.MatchInfoModel.GetInstance()
        fails("Unable to get property: IsAuto", function() return model.IsAuto end)
        fails("IsAuto can only be used on the main thread", function() model.IsAuto = true end)
        local athlete = model.GetAthleteById(5)
        fails("Unable to get property: Name", function() return athlete.Name end)
        athlete.Abilities.Pass = 70
        local state = clr.ActionLayer.QuestConditionState(true, 2)
        same(state.Count, 2)
    )");
    // Read back from the match side, which shows that the worker wrote to the model's own athlete
    // and not to a copy.
    RunMatch("same(Models.MatchInfoModel.GetInstance():GetAthleteById(5).Abilities.Pass, 70)");
}

// The first half leaves a key frame open on purpose: with only Time set, EndMatchKeyFrame refuses.
// Clear drops that state, and the same builder then makes a complete frame. Strings, vectors and
// inner tables must be finished before the table that refers to them is started, so creating one
// inside an open table raises. BallPosition is stored inside its table, so its Vector2 has to be
// created right before it is added.
TEST(ScriptRecords, MisuseRaisesAndTheBuilderWorksAfterAClear) {
    // The finished bytes are taken out before Clear, so the frame can still be read and enqueued
    // after it. An index past the end raises when the vector exists, but an empty MatchInfo
    // answers 0 for any index. Vectors are written from back to front: of the two points added to
    // DrawLine, (3, 4) comes first and ends up at index 1.
    Simulate(R"(
        local Info, Key = E.MatchInfo, E.MatchKeyFrame
        local text = b.CreateString("{}")
        fails("not finished", b.SizedByteArray)
        fails("not the offset of a table", b.Finish, text)
        fails("no MatchInfo is open", Info.AddIsGoal, b, true)
        fails("too large", Info.StartToAthleteIdVector, b, 2e9)
        Key.StartMatchKeyFrame(b)
        fails("nested", b.CreateString, "x")
        fails("nested", Info.StartMatchInfo, b)
        fails("not the offset of a MatchInfo", Key.AddMatchInfo, b, text)
        fails("not the offset of a string", Key.AddMatchStatsJson, b, -4)
        Key.AddTime(b, 1)
        fails("set already", Key.AddTime, b, 2)
        fails("field 2", Key.EndMatchKeyFrame, b)

        b.Clear()
        Info.StartPenaltyShootOutScoreVector(b, 1)
        fails("lacks 1", b.EndVector)
        fails("no vector of int", b.AddInt, 1)
        b.AddShort(2)
        fails("full", b.AddShort, 1)
        local kicks = b.EndVector()
        local ids = Info.CreateToAthleteIdVector(b, clr.array({7, 8}, clr.System.Int32))
        Info.StartMatchInfo(b)
        fails("just before", Info.AddBallPosition, b, ids)
        Info.AddBallPosition(b, E.Vector2.CreateVector2(b, 1, 2))
        Info.AddStage(b, E.MatchStage.SecondHalf)
        Info.AddToAthleteId(b, ids)
        Info.AddPenaltyShootOutScore(b, kicks)
        local info = Info.EndMatchInfo(b)
        b.Finish(Key.CreateMatchKeyFrame(b, 3, E.MatchEventType.CornerKick, info, b.CreateString("stats"), false, 0))
        fails("finished", b.CreateString, "x")
        local frame = Key.GetRootAsMatchKeyFrame(clr.FlatBuffers.ByteBuffer(clr.array(b.SizedByteArray())))
        b.Clear()
        bridge.MatchEnqueue(frame)

        same(frame.MatchInfo.ToAthleteId(1), 8)
        same(frame.TrainingCampSceneID, nil)
        fails("IndexOutOfRange", frame.MatchInfo.ToAthleteId, 2)
        fails("IndexOutOfRange", frame.MatchInfo.ToAthleteId, -1)
        same(Info().ToAthleteId(5), 0)
        for _, bytes in ipairs{"", "\4", ("\255"):rep(64), ("\0"):rep(64)} do
            fails("no MatchKeyFrame record", Key.GetRootAsMatchKeyFrame, clr.FlatBuffers.ByteBuffer(clr.array(bytes)))
        end

        E.DebugInfo.StartDrawLineVector(b, 2)
        E.Vector2.CreateVector2(b, 3, 4) E.Vector2.CreateVector2(b, 1, 2)
        local line = b.EndVector()
        E.DebugInfo.StartDebugInfo(b) E.DebugInfo.AddDrawLine(b, line)
        b.Finish(E.DebugInfo.EndDebugInfo(b))
        local debugInfo = E.DebugInfo.GetRootAsDebugInfo(clr.FlatBuffers.ByteBuffer(clr.array(b.SizedByteArray())))
        same(debugInfo.DrawLine(1).X, 3)
        bridge.DebugInfoEnqueue(debugInfo)
    )");
    // Only peeks, so the frame stays in the queue for NextAsJson further down. The reference taken
    // below points into this optional, which lives until the test ends.
    const std::optional<Entity::MatchKeyFrame> peeked = DataProvider::matchKeyFrameQueue.TryPeek();
    if (!peeked)
        FAIL() << "no key frame";
    const Entity::MatchKeyFrame& frame = *peeked;
    EXPECT_TRUE(Entity::MatchKeyFrameExtension::IsDeadBallEvent(frame));
    EXPECT_THAT(Entity::MatchKeyFrameExtension::GetToAthleteIdArray(frame).Items(), testing::ElementsAre(7, 8));
    // The frame is passed as the chunk's argument, which Lua reads through the three dots.
    RunUi("local frame = ... same(frame.Time, 3) same(frame:GetMatchStatsJsonBytes(), 'stats')", {Value::From(frame)});
    // The time, the ball position and the single kick 2, shown as Miss, come from the script
    // above. The false and the 0 passed at the end are defaults and do not appear.
    EXPECT_EQ(NextAsJson(DataProvider::matchKeyFrameQueue),
              "{Time:3,MatchEvent:CornerKick,MatchInfo:{BallPosition:{X:1,Y:2},Stage:SecondHalf,ToAthleteId:[7,8],"
              "PenaltyShootOutScore:[Miss]},MatchStatsJson:stats}");

    const auto holder = New<PlayerActionAndFrameHolder>();
    holder->Init();
    // An empty frame has time 0 and the event Invalid. A single frame gives just its event as the
    // name; from the second one on, each part carries its time in brackets.
    holder->matchKeyFrameList.Add({});
    EXPECT_EQ(holder->GetName(), "Invalid");
    holder->matchKeyFrameList.Add(frame);
    EXPECT_EQ(holder->GetName(), "[0]Invalid-[3]CornerKick");
    // Id 11 goes to the first opponent's list. The ids on either side of the valid range, -1 and
    // 22, raise nothing and add nothing there, and the look-up for 22 gives no list.
    for (const int id : {-1, 11, 22})
        holder->AddAction(id, {});
    EXPECT_EQ(holder->opponent1ActionList.Count(), 1);
    EXPECT_FALSE(holder->GetFrameListById(22));
}

}
}
