/*
 * Plays the sounds of a match from made-up clips and scripts and checks what is heard and said.
 * Each clip has a steady level, so one sample of the mix tells which clips sound together and how
 * loud. Sounds places the content and scripts, builds the pitch scene and adds the crowd and the
 * commentary to one object. A test then hands events straight to these components and advances
 * frames with Step or Spoken, because nothing is played until frames run. Each test runs in a
 * process of its own.
 */
#include "match/animation/maths/random.h"
#include "match/animation/team/team_state_manager.h"
#include "match/host/records/record_conversions.h"
#include "match/models/match_info_model.h"
#include "match/scene/audio/audience_audio_manager.h"
#include "match/scene/audio/audio_config.h"
#include "match/scene/audio/audio_manager.h"
#include "match/scene/audio/audio_player.h"
#include "match/scene/commentary/commentary_manager.h"
#include "match/scene/commentary/commentary_selector.h"
#include "match/scene/commentary/commentary_sentence.h"
#include "match/scene/commentary_pitch.h"
#include "platform/engine/audio/audio_source.h"
#include "platform/engine/audio/mixer.h"
#include "platform/engine/system/preferences.h"
#include "support/media_files.h"
#include "support/resources_content.h"

namespace qx {
namespace {

using namespace Engine;
using namespace Testing;
using Entity::MatchEventType;
using Entity::MatchStage;
using Entity::ShootResult;

// The expected levels follow from these volumes: commentary and base track play at half their
// level, the other crowd tracks at their full one. In ScoreCommentaryTable the first row and
// column stand for no goals, so a 0-0 gives "S00". Priorities decide which line survives when
// several come together.
constexpr std::string_view config = R"(return {
    AudioVolume = {BASE = 0.5, SONG = 1, REACTION = 1, OTHER = 1, NORMAL_PLAY_ON = 1, COMMENTARY = 0.5},
    Paths = {
        MatchAudioPath = "Assets/QuarrixRes/Game/Audio/Crowd/", AudienceScenePath = "test.Crowd",
        CommentatorConfigPath = "test.Commentators", CommentaryPath = "Assets/QuarrixRes/Game/Audio/Talk/",
        CommentaryScenePath = "test.Scenes",
    },
    ScoreCommentaryTable = {{"S00", "S01"}, {"S10", "S11"}, {"S20", "S21"}},
    CommentaryPriority = {ENTER_MATCH = 5, START_MATCH = 5, PASS = 1, SHOOT = 4, DRIBBLE = 2, STEAL = 2,
                          INTERCEPT = 2, HEROIC_MOMENT = 6},
    OtherConstants = {BallPassDistanceLowerLimit = 20},
})";

// Every scene has one clip of its own name, but those that start with "Missing".
constexpr std::string_view scenes = R"(return setmetatable({}, {__index = function(_, scene)
    if scene:find("^Missing") then return nil end
    return {sounds_T = {scene}, weight_T = {1}}
end}))";

// The crowd's table has no fallback for unknown names, unlike the commentary's scenes. Base has no
// play times and loops. HomeNonGoal and AwayNonGoal share a track as well as a clip, which lets a
// test find the track busy. NoTrack leaves out its track on purpose.
constexpr std::string_view crowdScenes = R"(
local function scene(track, sound, times) return {sound = {sound}, play_times = times or {}, track = track} end
return {
    Base = scene(1, "base"), Song = scene(2, "song", {1}), Goal = scene(3, "goal", {1}),
    HomeGoal = scene(3, "homegoal", {1}), AwayGoal = scene(3, "awaygoal", {1}), HomeNonGoal = scene(3, "moan", {1}),
    AwayNonGoal = scene(3, "moan", {1}), KickLight = scene(4, "light", {1}), KickNormal = scene(4, "kick", {1}),
    KickHeavy = scene(4, "kick", {1}), NormalPlayOn = scene(5, "resume", {2}), Whistle = scene(4, "whistle", {1}),
    AnnounceGoal = scene(4, "kick", {1}), NoTrack = {sound = {"kick"}},
})";

/// Clips of 0.2 s, each of its own steady level.
const std::vector<std::pair<std::string, int16_t>> talk = {
    {"1stHalfStart", 1000},
    {"ThrowInGet", 1100},
    {"1stHalfEndResult", 1200},
    {"S00", 1300},
    {"1stHalfEndNormal", 1400},
    {"2ndEnd", 1500},
    {"FinalResult", 1600},
    {"ResultDraw", 1700},
    {"SummaryDraw", 1800},
    {"EndNoWin", 1900},
    {"DravimorP", 2000},
    {"DravimorN", 2100},
    {"GoalNormal", 2200},
    {"GoalAnalysisNormal", 2300},
    {"GoalSummaryEasy", 2400},
    {"PassToMate", 2500},
    {"PenaltyGoalWithRightDirection", 2600},
    {"AskelN", 2700},
    {"13_003", 2800},
    {"GoalSummaryAmazing", 2900},
    {"PassRight", 3000},
    {"DribbleAlongLeft", 3100},
    {"DribbleNormal", 3200},

    {"ResultWinPKFiveMore", 3400},
    {"SummaryLost", 3500},
};
// The levels differ from each other and stay below those of the talk, so a sum can be read back:
// 500 + 1400 is the away goal together with a spoken clip of 2800 at half volume.
const std::vector<std::pair<std::string, int16_t>> crowdClips = {{"base", 100},     {"song", 200},     {"goal", 300},
                                                                 {"homegoal", 400}, {"awaygoal", 500}, {"moan", 600},
                                                                 {"light", 700},    {"kick", 800},     {"resume", 900}};

// Builds the files in memory. Each sound is WAV data under an .mp3 name, and the .meta file next
// to it names the real format.
ContentFiles Clips() {
    ContentFiles files;
    const auto add = [&](const std::string& path, int16_t level, double seconds) {
        files.emplace_back(path, SteadyWav(seconds, level, 8000));
        files.emplace_back(path + ".meta", R"({"as": ".wav"})");
    };
    // The folder T matches the CommentarySubPath of the commentator that Sounds sets up; if one
    // changes, the other must too.
    for (const auto& [clip, level] : talk)
        add("bundled/Game/Audio/Talk/T/" + clip + ".mp3", level, 0.2);
    // The base clip is 2 s long so that tests can watch it loop. The others end after 0.3 s, which
    // is 9 frames, so 15 frames are enough to clear a track.
    for (const auto& [clip, level] : crowdClips)
        add("bundled/Game/Audio/Crowd/" + clip + ".mp3", level, clip == "base" ? 2 : 0.3);
    return files;
}

// Gives the level in the file, before any volume is applied. A name that is not in the list gives
// 0, the same as silence.
int16_t LevelOf(const std::string& clip) {
    for (const auto& [name, level] : talk)
        if (name == clip)
            return level;
    return 0;
}

/// The match scene with its sounds, in a process of its own: the sound tables are read once in a process.
struct Sounds {
    // The order matters: clips and scripts must be in place before the Init calls read the tables,
    // and these come before the model. Pass another config to leave entries out, or hasCrowd =
    // false to hear the commentary alone.
    explicit Sounds(std::string_view build = "build()", std::string_view audioConfig = config, bool hasCrowd = true) {
        UseContent(Clips());
        PlaceScript("coregame.AudioConfig", audioConfig);
        // The T in CommentarySceneTab selects the keys sounds_T and weight_T that the scenes
        // script gives for each scene.
        PlaceScript("test.Commentators", R"(return {Marbel = {CommentaryPlayerName = "test.Names",
            CommentaryFillIn = "test.FillIn", Has2px = 0, CommentarySceneTab = "T", CommentarySubPath = "T/"}})");
        PlaceScript("test.Scenes", scenes);
        // Askel has no passionate clip, only a normal one, so his name can be heard only as
        // "AskelN".
        PlaceScript("test.Names", R"(return {Dravimor = {passion = {"DravimorP"}, normal = {"DravimorN"}},
            Askel = {passion = {}, normal = {"AskelN"}}})");
        // The half-time line gets the score filled in behind its first clip, which is why "S00"
        // follows "1stHalfEndResult" in the full-time test.
        PlaceScript("test.FillIn", R"(return {["1stHalfEndResult"] = {fillin_type = 2, fillin_position = 1},
            GoalNormal = {fillin_type = 1, fillin_position = 0}})");
        PlaceScript("test.Crowd", crowdScenes);
        UiEnv();
        // Before the model, whose building puts the sample's modules first.
        AudioConfig::Init();
        AudienceAudioSelector::Init();
        CommentarySelector::Init();
        // The pitch is optional so that it can be built here, after the scripts, and not before
        // the body of the constructor.
        pitch.emplace(build);
        const Ref<SceneObject> sound = New<SceneObject>("Sound");
        // Without the crowd the member stays null, and the mix holds speech only. Tests that pass
        // false must not touch it.
        if (hasCrowd)
            crowd = sound->AddComponent<AudienceAudioManager>();
        commentary = sound->AddComponent<CommentaryManager>();
        RunFrames();
    }

    /// Runs frames and mixes what each frame plays, so that the mix keeps pace with the clock; gives the last sample.
    static int Step(int frames = 1) {
        // One frame lasts 1/30 s, so this is the number of samples that all channels need for it.
        std::vector<int16_t> samples(Mixer::SampleRate / 30 * Mixer::Channels);
        for (int frame = 0; frame < frames; ++frame) {
            RunFrames();
            Mixer::Mix(samples);
        }
        // The last sample of the last frame is enough because a clip does not change its level
        // while it plays.
        return samples.back();
    }
    /// The clips spoken to their end over that many frames, in order.
    std::vector<std::string> Spoken(int frames = 90) const {
        // Compares lastVoice before and after each frame and notes every change. The earlier value
        // is copied, since the reference taken after the step would change along with the member.
        // The same clip ending twice in a row is no change and appears once. At 0.2 s a clip takes
        // about 6 frames, so the default of 90 has room for the eight clips of the full-time test.
        std::vector<std::string> spoken;
        for (int frame = 0; frame < frames; ++frame) {
            const std::optional<std::string> before = commentary->lastVoice;
            Step();
            const std::optional<std::string>& after = commentary->lastVoice;
            if (after && after != before)
                spoken.push_back(*after);
        }
        return spoken;
    }
    // Hands the commentary a match event directly, without going through the hub. Statistics are
    // JSON text; left empty, the record has no such field.
    void Event(MatchEventType event, MatchStage stage, std::string_view statistics = "") const {
        flatbuffers::FlatBufferBuilder builder;
        // FlatBuffers does not allow nested building, so the match information and the string are
        // finished before the key frame that refers to them.
        const auto info = Entity::Wire::CreateMatchInfo(builder, Entity::Wire::FoulType::Invalid, nullptr, 0, 0, 0, 0,
                                                        0, 0, static_cast<Entity::Wire::MatchStage>(stage));
        const auto stats = statistics.empty() ? 0 : builder.CreateString(statistics.data(), statistics.size());
        commentary->OnMatchEvent(Entity::FinishRecord<Entity::MatchKeyFrame>(
            builder, Entity::Wire::CreateMatchKeyFrame(builder, 0, static_cast<Entity::Wire::MatchEventType>(event),
                                                       info, stats)));
    }

    // As a member it exists before the body of the constructor runs, so warnings given while the
    // scene is being set up are counted as well.
    ConsoleCapture console;
    std::optional<CommentaryPitch> pitch;
    Ref<AudienceAudioManager> crowd;
    Ref<CommentaryManager> commentary;
};

TEST(Commentary, SpeaksEachSentenceClipAfterClipAtItsVolumeAndDropsWhatRanksLower) {
    Testing::InOwnProcess([] {
        Preferences::SetFloat("keyAudioGlobalVolume", 0.5f);
        const Sounds match("build()", config, false);
        match.Event(MatchEventType::NontimedKickOff, MatchStage::FirstHalf);
        match.Event(MatchEventType::NormalPlayOn, MatchStage::FirstHalf);
        // Of lower priority than the sentence that is open: lost.
        match.commentary->AppendScene("PassToMate", 1, true);
        // 1000 x 0.5 x 0.5 = 250, a quarter of the level in the file. One frame is enough for the
        // first clip to sound.
        EXPECT_EQ(Sounds::Step(), LevelOf("1stHalfStart") / 4) << "clip x commentary volume x global volume";
        EXPECT_EQ(match.Spoken(), std::vector<std::string>{"1stHalfStart"});
        // The first sentence has been spoken to its end, so a throw-in, which ranks with PASS at
        // priority 1, now gets its line.
        match.Event(MatchEventType::ThrowIn, MatchStage::FirstHalf);
        EXPECT_EQ(match.Spoken(), std::vector<std::string>{"ThrowInGet"});
        // The half ends; at full time the match stands level. A throw-in line of the same frame is taken over.
        match.Event(MatchEventType::ThrowIn, MatchStage::FirstHalf);
        match.Event(MatchEventType::NontimedKickOff, MatchStage::SecondHalf);
        match.Event(MatchEventType::GameOver, MatchStage::SecondHalf);
        // The level of 1200 / 4 = 300 shows that the half-time line sounds at once; the throw-in
        // line would have given 275.
        EXPECT_EQ(Sounds::Step(), LevelOf("1stHalfEndResult") / 4);
        // Both events came in the same frame, and their lines are spoken one after the other:
        // first the half-time result with the score, then the end of the match.
        EXPECT_EQ(match.Spoken(), (std::vector<std::string>{"1stHalfEndResult", "S00", "1stHalfEndNormal", "2ndEnd",
                                                            "FinalResult", "ResultDraw", "SummaryDraw", "EndNoWin"}));
        // With the sentence finished, nothing is left in the mix.
        EXPECT_EQ(Sounds::Step(), 0);
        // The same clip twice in a row is said once.
        match.commentary->AppendScene("ThrowInGet", 1, true);
        match.commentary->AppendScene("ThrowInGet", 1, true);
        match.commentary->AppendScene("EndNoWin", 1, true);
        EXPECT_EQ(match.Spoken(), (std::vector<std::string>{"ThrowInGet", "EndNoWin"}));
        EXPECT_THAT(match.console.Errors(), testing::IsEmpty());
    });
}

TEST(Commentary, SwitchedOffItBuildsSentencesAndLeavesOnlyTheCrowd) {
    Testing::InOwnProcess([] {
        Preferences::SetString("keyIsPlayCommentaryAudio", "Stop");
        const Sounds match;
        match.crowd->OnOpening();
        match.Event(MatchEventType::ThrowIn, MatchStage::FirstHalf);
        // Base clip 100 x volume 0.5 = 50. The delay of the second track is 0.5 s, or 15 frames,
        // so after 10 frames only one is heard.
        EXPECT_EQ(Sounds::Step(10), 50) << "the first base track alone";
        // The sentence is still built when the voice is off; only speaking it is left out, so
        // lastVoice stays empty.
        EXPECT_TRUE(match.commentary->currentSentence);
        EXPECT_EQ(match.commentary->lastVoice, std::nullopt);
        // Frame 16 is past the delay, and the two tracks add up to 50 + 50.
        EXPECT_EQ(Sounds::Step(6), 100) << "the second joins after as many seconds as its volume";
        // Another 3 s go beyond the clip's 2 s, so a track that did not loop would have fallen
        // silent.
        EXPECT_EQ(Sounds::Step(90), 100) << "both loop";
    });
}

// A retried match starts again through the hub, which opens the crowd's sound a second time while its base still loops
// from the first opening: the busy first track drops the sound, and neither track starts over.
TEST(CrowdSound, ASecondOpeningLeavesTheLoopingBaseTracksPlayingOn) {
    Testing::InOwnProcess([] {
        const Sounds match;
        match.crowd->OnOpening();
        // 200 frames are more than 6 s, so both tracks have looped several times before the second
        // opening.
        EXPECT_EQ(Sounds::Step(200), 100) << "both base tracks";
        const auto position = [&](const Ref<AudioPlayer>& player) {
            return player->GetComponent<AudioSource>()->time();
        };
        const float first = position(match.crowd->audienceBgAudioPlayer);
        const float second = position(match.crowd->audienceBg2AudioPlayer);
        match.crowd->OnOpening();
        EXPECT_EQ(match.console.Count("Base sound track has already started"), 1);
        // Past the delay of the second track: a delayed copy started again would have set it back to its start.
        EXPECT_EQ(Sounds::Step(20), 100);
        const float loop = match.crowd->audienceBgAudioPlayer->ClipLength();
        // 20 frames are 0.67 s. The remainder by the clip's length allows for a loop in between,
        // and the margin of 0.05 s is one and a half frames. A track that had started over would
        // be at another place in the clip.
        EXPECT_NEAR(position(match.crowd->audienceBgAudioPlayer), std::fmod(first + 20 / 30.0f, loop), 0.05f);
        EXPECT_NEAR(position(match.crowd->audienceBg2AudioPlayer), std::fmod(second + 20 / 30.0f, loop), 0.05f);
        EXPECT_THAT(match.console.Errors(), testing::IsEmpty());
    });
}

TEST(Commentary, AShootOutIsJudgedByTheStatisticsAndSaysNoFullTimeLine) {
    // The model has the user 1-2 down; with the shoot-out's goals the statistics have him 5-4 up.
    Testing::InOwnProcess([] {
        const Sounds match("build():SetMatchResultData({statistics = {player = Sample.statistics(1), opponent = "
                           "Sample.statistics(2)}})",
                           config, false);
        // Set before the shoot-out events, because the result line expected below is the one for
        // more than five kicks.
        TeamStateManager::GetInstance()->PenaltyShootOutKickTimes(6);
        match.Event(MatchEventType::PenaltyShootOut, MatchStage::PenaltyShootout);
        // Goals of the match and of the shoot-out are added for each side: 1 + 4 = 5 against 1 + 3
        // = 4.
        match.Event(MatchEventType::GameOver, MatchStage::GameOver,
                    R"({"player": {"score": 1, "penaltyScore": 4}, "opponent": {"score": 1, "penaltyScore": 3}})");
        // The two sources show side by side: the result line follows the statistics and is a win,
        // while the summary follows the model's 1-2 and is a defeat. "2ndEnd" from the ordinary
        // full time is missing.
        EXPECT_EQ(match.Spoken(),
                  (std::vector<std::string>{"FinalResult", "ResultWinPKFiveMore", "SummaryLost", "EndNoWin"}));
        // Statistics without the shoot-out's goals give no result line, and a warning.
        match.Event(MatchEventType::PenaltyShootOut, MatchStage::PenaltyShootout);
        // The player has no shoot-out score and the opponent no entry at all. Only the result line
        // falls away; the other three are still spoken.
        match.Event(MatchEventType::GameOver, MatchStage::GameOver, R"({"player": {"score": 1}})");
        EXPECT_EQ(match.Spoken(), (std::vector<std::string>{"FinalResult", "SummaryLost", "EndNoWin"}));
        EXPECT_EQ(match.console.Count("The match statistics lack a side's score or shoot-out score"), 1);
        EXPECT_THAT(match.console.Errors(), testing::IsEmpty());
    });
}

TEST(Commentary, AUsersGoalIsAnalysedForTheUsersSideWhenTheOpponentIsAtHome) {
    // The user leads 1-0 away from home, and scores again: two ahead.
    Testing::InOwnProcess([] {
        // The description has to change before build() makes the model from it. Home 2 puts the
        // opponent at home, so a goal by the user is an away goal for the crowd.
        const Sounds match(R"(description.baseInfo.home = 2
            build():SetMatchResultData({statistics = {player = Sample.statistics(1), opponent = Sample.statistics(0)}}))");
        // The second round starts as a penalty, so that the check for Normal at its end shows that
        // the shoot type is really set back.
        for (const auto shootType : {CommentaryManager::ShootType::Normal, CommentaryManager::ShootType::Penalty}) {
            match.commentary->lastShootType = shootType;
            TeamStateManager::GetInstance()->Shooter(1);
            // The opponent's keeper is athlete 15, the shooter athlete 2 (slot 1).
            match.commentary->OnBallShootResult(ShootResult::Goal, 0.5f, 15, 2, Vector3(1, 0.5f, 55), Vector2(3, 0));
            // Away goal 500 x 1 plus 2800 x 0.5 = 1900. Only the first round is checked, because
            // which clip comes first depends on the kind of shot.
            if (shootType == CommentaryManager::ShootType::Normal)
                EXPECT_EQ(Sounds::Step(), 500 + LevelOf("13_003") / 2) << "the crowd's away goal and the first clip";
            const std::vector<std::string> spoken = match.Spoken(150);
            // Other lines are spoken around the analysis, so only its presence and the absence of
            // the line for a draw are checked.
            EXPECT_THAT(spoken, testing::Contains("GoalAnalysisNormal"));
            EXPECT_THAT(spoken, testing::Not(testing::Contains("GoalAnalysisDraw")));
            EXPECT_EQ(match.commentary->largestScoreGap, 0) << "the opponent has not led";
            EXPECT_EQ(match.commentary->lastShootType, CommentaryManager::ShootType::Normal);
        }
        EXPECT_THAT(match.console.Errors(), testing::IsEmpty());
    });
}

TEST(Commentary, APassSaysItsLineWhenItLeavesTheFootOrCallsTheReceiverAtTheCatch) {
    Testing::InOwnProcess([] {
        const Sounds match("build()", config, false);
        // Builds the passer's action from (0, 0) with the target given, facing +y. That facing
        // makes a target at +x a pass to the right.
        const auto pass = [&](Vector2 target) {
            flatbuffers::FlatBufferBuilder b;
            const Entity::Wire::Vector2 position(0, 0), facing(0, 1), to(target.x, target.y);
            const auto start = Entity::Wire::CreateFrame(b, 0, &position, &facing);
            const auto details = Entity::Wire::CreatePassAction(b, &to, 2);
            // Frame and pass details are finished before this builder opens its table, as
            // FlatBuffers cannot nest them. The table is closed by Finish before the action is
            // created around it.
            Entity::Wire::AthleteActionBuilder athlete(b);
            athlete.add_AthleteActionType(Entity::Wire::ActionType::Pass);
            athlete.add_PassAction(details);
            const auto action = Entity::Wire::CreateAction(b, 0, 0, start, athlete.Finish());
            return Entity::FinishRecord<Entity::Action>(b, action);
        };
        // Slot 1 is athlete 2, who acts in the events below, so he stands where his action starts.
        match.pitch->Place(1, 0, 0);
        // 12 m square: a line, and no name.
        match.commentary->OnPlayerEvent(2, pass(Vector2(12, 0)));
        // The line is only prepared by the action: three frames pass without a sentence until
        // OnBallPassed comes.
        Sounds::Step(3);
        EXPECT_FALSE(match.commentary->currentSentence) << "nothing until the ball leaves the foot";
        match.commentary->OnBallPassed({});
        EXPECT_EQ(match.Spoken(20), std::vector<std::string>{"PassRight"});
        EXPECT_FALSE(match.commentary->isNeedCallCatchAthlete);
        // 9 m forward: the receiver's name at the catch.
        match.commentary->OnPlayerEvent(2, pass(Vector2(0, 9)));
        match.commentary->OnBallPassed({});
        Sounds::Step();
        // The pass itself only raises the flag. The name is said when the catch arrives.
        EXPECT_TRUE(match.commentary->isNeedCallCatchAthlete);
        flatbuffers::FlatBufferBuilder b;
        const Entity::Wire::Vector2 position(0, 9), facing(0, 1);
        const auto start = Entity::Wire::CreateFrame(b, 0, &position, &facing);
        Entity::Wire::AthleteActionBuilder athlete(b);
        athlete.add_AthleteActionType(Entity::Wire::ActionType::Catch);
        const auto catchAction = Entity::Wire::CreateAction(b, 0, 0, start, athlete.Finish());
        // The catch is by athlete 2 at the pass's target, and his name has only a normal clip.
        match.commentary->OnPlayerEvent(2, Entity::FinishRecord<Entity::Action>(b, catchAction));
        EXPECT_EQ(match.Spoken(20), std::vector<std::string>{"AskelN"});
        EXPECT_THAT(match.console.Errors(), testing::IsEmpty());
    });
}

TEST(Commentary, TheFourthDribbleInARowAlongTheLeftTouchlineIsSaid) {
    Testing::InOwnProcess([] {
        const Sounds match("build()", config, false);
        // Builds a dribble at the given point, facing the goal that the user attacks. At x -32 it
        // runs along the left touchline.
        const auto dribble = [&](Vector2 at) {
            flatbuffers::FlatBufferBuilder b;
            const Entity::Wire::Vector2 position(at.x, at.y), facing(0, 1);
            const auto start = Entity::Wire::CreateFrame(b, 0, &position, &facing);
            Entity::Wire::AthleteActionBuilder athlete(b);
            athlete.add_AthleteActionType(Entity::Wire::ActionType::Dribble);
            const auto action = Entity::Wire::CreateAction(b, 0, 0, start, athlete.Finish());
            return Entity::FinishRecord<Entity::Action>(b, action);
        };
        // No frame runs between the four dribbles, so their lines are collected before any is
        // spoken.
        for (const float y : {-20.0f, -15.0f, -10.0f})
            match.commentary->OnPlayerEvent(2, dribble(Vector2(-32, y)));
        EXPECT_EQ(match.commentary->alongLeftTimes, 3);
        match.commentary->OnPlayerEvent(2, dribble(Vector2(-32, -5)));
        // The line for the touchline uses up the count, so the next dribble starts at 1 again
        // instead of repeating it at once.
        EXPECT_EQ(match.commentary->alongLeftTimes, 0);
        // The earlier ones may have said "DribbleNormal", at random.
        EXPECT_EQ(match.Spoken(30).back(), "DribbleAlongLeft");
        match.commentary->OnPlayerEvent(2, dribble(Vector2(-32, 0)));
        EXPECT_EQ(match.commentary->alongLeftTimes, 1);
        // Anything else in between starts the count again.
        match.commentary->OnPlayerEvent(2, Entity::ActionExtension::GetDefaultAction());
        match.commentary->OnPlayerEvent(2, dribble(Vector2(-32, 5)));
        // A count that ignored the other action would stand at 2 here.
        EXPECT_EQ(match.commentary->alongLeftTimes, 1);
        EXPECT_THAT(match.console.Errors(), testing::IsEmpty());
    });
}

TEST(Commentary, MissingScriptDataIsOneWarningAndNoSound) {
    Testing::InOwnProcess([] {
        // No commentator and no priorities: the scene is skipped, with a warning, and nothing raises.
        const Sounds match("build()", R"(return {AudioVolume = {COMMENTARY = 1}, Paths = {
            CommentaryScenePath = "test.Scenes", AudienceScenePath = "test.Crowd",
            MatchAudioPath = "Assets/QuarrixRes/Game/Audio/Crowd/"}})");
        // This warning comes from the setup in the constructor. The counts of 1 also make sure
        // that a missing entry is not reported again and again.
        EXPECT_EQ(match.console.Count("coregame.AudioConfig has no entry CommentatorConfigPath in Paths"), 1);
        match.Event(MatchEventType::ThrowIn, MatchStage::FirstHalf);
        // A throw-in looks up the priority of PASS, so that is the entry reported missing.
        EXPECT_EQ(match.console.Count("coregame.AudioConfig has no entry PASS in CommentaryPriority"), 1);
        match.commentary->AppendScene("ThrowInGet", 1, true);
        // The scenes script answers to this name, but its clips are found through the
        // commentator's scene tab, and this configuration names no commentator.
        EXPECT_EQ(match.console.Count("The commentary has no scene ThrowInGet"), 1);
        match.commentary->AppendName(1, 1, true);
        EXPECT_EQ(match.console.Count("card comment data not found, baseId = Dravimor cid = Dravimor"), 1);
        // Two ways to have no sound: a scene that the table does not contain, and one that is
        // there but names no track.
        match.crowd->DealScene("MissingScene");
        match.crowd->DealScene("NoTrack");
        EXPECT_EQ(match.console.Count("The crowd has no sound for the scene MissingScene"), 1);
        EXPECT_EQ(match.console.Count("The crowd has no sound for the scene NoTrack"), 1);
        match.crowd->OnPass({});
        EXPECT_EQ(match.console.Count("has no entry BallPassDistanceLowerLimit"), 1);
        EXPECT_EQ(match.Spoken(10), std::vector<std::string>{});
        // Missing data is reported as warnings, so the list of errors has to stay empty.
        EXPECT_THAT(match.console.Errors(), testing::IsEmpty());
    });
}

TEST(CrowdSound, BusyTracksDropASoundUnlessAGoalForcesItAndExtraPlayersAreReused) {
    Testing::InOwnProcess([] {
        const Sounds match;
        const Ref<AudienceAudioManager> crowd = match.crowd;
        // Both scenes use the reaction track, so the second finds it busy and is dropped. A level
        // of 600 is one moan; two would give 1200.
        crowd->DealScene("HomeNonGoal");
        crowd->DealScene("AwayNonGoal");
        EXPECT_EQ(match.console.Count("Reaction sound track is occupied"), 1);
        EXPECT_EQ(Sounds::Step(), 600);
        crowd->DealScene("HomeGoal");
        EXPECT_EQ(Sounds::Step(), 400) << "the goal cut the moan";
        // The goal's clip lasts 9 frames, so after 15 more both it and the moan it replaced must
        // be silent.
        EXPECT_EQ(Sounds::Step(15), 0) << "and the cut routine played no more";

        for (int kick = 0; kick < 3; ++kick)
            crowd->DealScene("KickNormal");
        // Kicks do not wait for each other: each of the three gets its own player in the same
        // frame, and the levels add up to 2400.
        EXPECT_EQ(Sounds::Step(), 3 * 800);
        EXPECT_TRUE(AudioManager::GetPlayer("audienceOther_2"));
        Sounds::Step(15);
        // Once the clips have ended, the players are vacant and not removed, so the next kick
        // takes one of them: still 3 in all, 2 left free.
        EXPECT_EQ(crowd->vacantOtherPlayers.Count(), 3);
        crowd->DealScene("KickNormal");
        EXPECT_EQ(crowd->audienceOtherPlayers.Count(), 3);
        EXPECT_EQ(crowd->vacantOtherPlayers.Count(), 2);

        BallAction::BallPass pass;
        pass.endPosition = Vector3(15, 0, 0);
        // Lets the kick before it run out, so that the next sample holds the pass alone.
        Sounds::Step(15);
        crowd->OnPass(pass);
        EXPECT_EQ(Sounds::Step(), 700) << "a 15 m pass sounds light below the limit of 20";
        // Only the height of the start changes, so the silence after this pass comes from that and
        // not from its length.
        pass.startPosition.y = 1.5f;
        Sounds::Step(15);
        crowd->OnPass(pass);
        EXPECT_EQ(Sounds::Step(), 0) << "a pass from above 1 m sounds not";
        EXPECT_THAT(match.console.Errors(), testing::IsEmpty());
    });
}

}
}
