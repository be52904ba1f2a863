/*
 * Drives the director through its queue: adding, starting, ending, skipping and refusing scenes,
 * and handing over to the highlights. A scene that is added waits, starts on a later frame and
 * ends by its camera, by a skip or by an end signal with its number; the next one follows after a
 * frame with nothing running. The tests follow this through the running scene's number, the
 * queue's length and the clock's freeze counter, which must come back to 0 once when play resumes.
 * All of them use the same set of configured scenes, in which some lack data on purpose.
 */
#include "director_fixture.h"
#include "match/cutscenes/camera/camera_ctrl.h"
#include "match/cutscenes/replay/match_highlights_manager.h"
#include "match/models/constants/constants.h"
#include "platform/engine/maths/quaternion.h"

#include <cmath>

namespace qx::Testing {
namespace {

using SceneType = DeadBallTimeSceneType;

// The first number is the scene's type, which must match the enum value that a test asks for. The
// characters listed fix how many athlete ids a test has to pass: one for Goal, three for
// HandShake.
std::vector<std::string> QueueScenes() {
    return {
        SceneJson(7, {"1:Cheer:0:0"}, {"CamA"}),
        SceneJson(4, {"1:Walk:0:0", "2:Walk:1:0:i", "9:Walk:2:0"}, {"CamA", "CamB", "CamC"}),
        SceneJson(28, {"0:Walk:0:0", "0:Walk:1:0"}, {"CamB"}),
        SceneJson(29, {"0:Walk:0:0"}, {"CamA"}, ""),
        // Nothing ends this one: no camera, and its character sends no end signal.
        SceneJson(10, {"0:Cheer:0:0"}, {}),
        // The rig has no such state.
        SceneJson(15, {"1:Cheer:0:0"}, {"NoSuchState"}),
        // Each lacks something that a scene reads.
        SceneJson(12, {"1:Cheer:0:0"}, {"CamA"}, R"("rotations": [0, 90])"),
        SceneJson(13, {"1:Cheer:0:0"}, {"CamA"}, R"("rotations": [0, 0, 0, 0], "items": [0])"),
        R"({"$type": 11, "rotations": [0, 0, 0, 0], "cameraActions": ["CamA", "CamB"], "fovs": [40]})",
        // The departing athlete's figure.
        SceneJson(33, {"10:Walk:0:0"}, {"CamA"}),
    };
}

class DirectorQueue : public DirectorScene {
protected:
    DirectorQueue() : DirectorScene(QueueScenes()) {}
};

TEST_F(DirectorQueue, ScenesPlayInQueueOrderEachAfterThePreviousCameraEndsAndPlayComesBackOnce) {
    director->UpdateMatchEvent(KeyFrame(Entity::MatchEventType::NormalPlayOn, {}), Entity::MatchEventType::ThrowIn);
    clock->TLStart();
    clock->TLFreeze();
    ASSERT_TRUE(Add(SceneType::Goal, {0, 0}, Array<int>{3}));
    ASSERT_TRUE(Add(SceneType::HandShake, {0, 0}, Array<int>{1, 2, 14}));
    ASSERT_TRUE(Add(SceneType::Goal, {0, 0}, Array<int>{4}));
    // Each accepted scene takes the current index as its number and moves it on by one. If the
    // index was 5, the three scenes are 5, 6 and 7 and the index now stands at 8.
    const int first = director->sceneIndex - 3;
    EXPECT_EQ(Running(), 0) << "a scene waits for the next frame";
    RunFrames(2);
    EXPECT_EQ(Running(), first);
    EXPECT_EQ(director->QueuedSceneCount(), 2);
    // Figures that take no part are parked at a height of -100, so a height above -1 is enough to
    // show that the hero was placed.
    const Vector3 heroAt = figures[3]->transform()->position();
    EXPECT_GT(heroAt.y, -1) << "the hero is on the pitch";
    EXPECT_FLOAT_EQ(figures[5]->transform()->position().y, -100) << "the others are out of sight";
    // One second of camera, then the next scene on the following frame.
    const int frames = FramesUntilChange();
    // One second of clip at 1.2 times the speed takes 0.83 s, which is 25 frames at 30 a second.
    // The tolerance allows between 21 and 29.
    EXPECT_NEAR(frames / 30.0, 1.0 / 1.2, 0.15) << "the camera's clip runs in scaled time";
    EXPECT_EQ(Running(), 0) << "between two scenes";
    RunFrames();
    EXPECT_EQ(Running(), first + 1);
    EXPECT_EQ(clock->FreezeCounter(), 1) << "held until the last scene";
    // The handshake has three camera states, about 75 frames, which stays within the default limit
    // of 200.
    FramesUntilChange();
    RunFrames();
    EXPECT_EQ(Running(), first + 2);
    FramesUntilChange();
    EXPECT_EQ(Running(), 0);
    EXPECT_EQ(director->QueuedSceneCount(), 0);
    EXPECT_EQ(clock->FreezeCounter(), 0) << "released once, after the third";
    EXPECT_FALSE(director->skipCheck);
}

TEST_F(DirectorQueue, TheSceneCameraFollowsTheRigWithItsFieldsOfView) {
    ASSERT_TRUE(Add(SceneType::HandShake, {0, 0}, Array<int>{1, 2, 14}));
    RunFrames(2);
    // The first state's 40 becomes 26; the next two become 32.5 and 39.
    EXPECT_FLOAT_EQ(camera->fieldOfView, 40 * 0.65f);
    EXPECT_LT((container->position() - rig->dummy_camera->position()).magnitude(), 1e-4f);
    const Vector3 aim = (rig->dummy_target->position() - container->position()).normalized();
    // Within about 2.6 degrees of the target.
    EXPECT_GT(Vector3::Dot(container->forward(), aim), 0.999f);
    std::vector<float> seen;
    // A value is noted when it differs from the last one, so three entries mean two changes. The
    // loop stops with the scene, which keeps a later change of the camera out of the list, and 90
    // frames are more than the roughly 75 that the scene needs.
    for (int frame = 0; frame < 90 && director->isExecuting; ++frame) {
        if (seen.empty() || seen.back() != camera->fieldOfView)
            seen.push_back(camera->fieldOfView);
        RunFrames();
    }
    ASSERT_EQ(seen.size(), 3u) << "one field of view per camera action";
    EXPECT_FLOAT_EQ(seen[1], 50 * 0.65f);
    EXPECT_FLOAT_EQ(seen[2], 60 * 0.65f);
}

TEST_F(DirectorQueue, SkipsTakeEffectOnlyOnceOnARunningSkippableScene) {
    clock->TLStart();
    director->TryToSkipDeadBallTimeScene(0); // nothing runs
    // The last argument forbids skipping, so the skip two lines on must leave the scene running.
    ASSERT_TRUE(Add(SceneType::Goal, {0, 0}, Array<int>{3}, 0, false));
    RunFrames(2);
    director->TryToSkipDeadBallTimeScene(0);
    EXPECT_NE(Running(), 0) << "this scene may not be skipped";
    // The scene plays to its end here, so the second half starts with nothing running.
    FramesUntilChange();

    clock->TLFreeze();
    ASSERT_TRUE(Add(SceneType::Goal, {0, 0}, Array<int>{3}));
    ASSERT_TRUE(Add(SceneType::HandShake, {0, 0}, Array<int>{1, 2, 14}));
    ASSERT_TRUE(Add(SceneType::Goal, {0, 0}, Array<int>{4}));
    RunFrames(2);
    const int first = Running();
    director->TryToSkipDeadBallTimeScene(0.5f);
    director->TryToSkipDeadBallTimeScene(0.5f);
    // This one has no delay and would end the scene at once if it were taken, so the next check
    // shows that a pending skip shuts out later ones.
    director->TryToSkipDeadBallTimeScene(0);
    EXPECT_EQ(Running(), first) << "the skip waits its delay, and the second and third are ignored";
    // The delay also runs in scaled time: 0.5 s at 1.2 times the speed takes 0.42 s, and 0.1 s is
    // added as a margin.
    RunSeconds(0.5 / 1.2 + 0.1);
    EXPECT_EQ(Running(), 0);
    EXPECT_EQ(director->QueuedSceneCount(), 0) << "the rest of the sequence is dropped";
    EXPECT_EQ(clock->FreezeCounter(), 0);
    RunFrames(60);
    EXPECT_EQ(Running(), 0) << "the dropped scenes never run";
    director->TryToSkipDeadBallTimeScene(0);
    // The counter is already 0, and a release with no scene behind it must not move it.
    director->RestoreNormalMatchInSeconds(0);
    EXPECT_EQ(clock->FreezeCounter(), 0) << "a skip with nothing running changes nothing";
}

TEST_F(DirectorQueue, AnEndSignalOfAnotherSceneIsIgnored) {
    ASSERT_TRUE(Add(SceneType::ShootMiss, {0, 0}, Array<int>{3}));
    RunFrames(2);
    const int running = Running();
    // The signal carries the number of the scene it belongs to, so a late one from the previous
    // scene cannot end the current one. The numbers on both sides of the running one are tried.
    director->OnDeadBallTimeActionsDone(running - 1);
    director->OnDeadBallTimeActionsDone(running + 1);
    EXPECT_EQ(Running(), running);
    // Four seconds, well past the end of the two-second cheer, so the figure's clip running out
    // does not end the scene either.
    RunFrames(120);
    EXPECT_EQ(Running(), running) << "nothing ends this scene";
    director->OnDeadBallTimeActionsDone(running);
    EXPECT_EQ(Running(), 0);
    // A second signal for a scene that has already ended must pass without harm.
    director->OnDeadBallTimeActionsDone(running);
}

TEST_F(DirectorQueue, AScenePlacesItsCharactersByTheQuadrantsRotationOrFacesItsTarget) {
    struct Case {
        Vector2 at;
        float yaw;
    };
    // With the default rotations the entries are picked as follows: (0, 0) takes the first, (-1,
    // 0) the second, (0, -1) the third and (1, -1) the fourth. A point with x = 0 therefore goes
    // with the positive side at z = 0 but with the negative side at z = -1.
    for (const Case& c : {Case{{0, 0}, 0}, Case{{0, -1}, 180}, Case{{1, -1}, 270}, Case{{-1, 0}, 90}}) {
        ASSERT_TRUE(Add(SceneType::Goal, c.at, Array<int>{3}));
        RunFrames(2);
        EXPECT_NEAR(director->currentScene.sceneRotation.y, c.yaw, 1e-3) << c.at.x << "," << c.at.y;
        // Ends the scene at once, so the next case starts with nothing running or queued.
        director->RestoreNormalMatchInSeconds(0);
    }
    // This scene is configured without rotations, so its direction comes from its target and not
    // from a quadrant. The second coordinate of the place is z on the pitch.
    ASSERT_TRUE(Add(SceneType::SubstitutionDown, {10, 20}, Array<int>{10}));
    RunFrames(2);
    const Vector3 facing = Engine::Quaternion::Euler(director->currentScene.sceneRotation) * Vector3::forward();
    const Vector3 toCorner = (Constants::ExitCorner - Vector3{10, 0, 20}).normalized();
    EXPECT_GT(Vector3::Dot(facing, toCorner), 0.9999f) << "the substitution goes off towards the exit corner";
    director->RestoreNormalMatchInSeconds(0);

    // Created after the earlier scenes were added, so their calls are not in the count.
    const CallCounter told("OnDeadBallTime");
    const int before = director->sceneIndex;
    ASSERT_TRUE(Add(SceneType::Goal, {0, 0}, Array<int>{3}, -1));
    EXPECT_EQ(told.calls, 1) << "a negative delay still tells the interface";
    RunFrames(3);
    EXPECT_EQ(Running(), 0) << "but queues nothing";
    // The number is used up although the scene is never queued.
    EXPECT_EQ(director->sceneIndex, before + 1);
}

TEST_F(DirectorQueue, ScenesThatCannotBePlayedAreRefusedWithNothingDone) {
    const ConsoleCapture console;
    const CallCounter told("OnDeadBallTime");
    const int before = director->sceneIndex;
    // The four goals fail on their ids: no array, two ids for one character, 25 when the last id
    // is 24, and a negative id.
    EXPECT_FALSE(Add(SceneType::Goal, {0, 0}, nullptr));
    EXPECT_FALSE(Add(SceneType::Goal, {0, 0}, Array<int>{3, 4}));
    EXPECT_FALSE(Add(SceneType::Goal, {0, 0}, Array<int>{25}));
    EXPECT_FALSE(Add(SceneType::Goal, {0, 0}, Array<int>{-1}));
    // (1, -1) needs the fourth rotation and the scene has two; (-1, 1) needs the second, which is
    // there.
    EXPECT_FALSE(Add(SceneType::SaveSuccessComplain, {1, -1}, Array<int>{3})) << "its quadrant has no rotation";
    EXPECT_TRUE(Add(SceneType::SaveSuccessComplain, {-1, 1}, Array<int>{3})) << "this quadrant has one";
    EXPECT_FALSE(Add(SceneType::SaveFail, {0, 0}, Array<int>{3})) << "an item without its index";
    EXPECT_FALSE(Add(SceneType::SaveSuccessCheer, {0, 0}, Array<int>{})) << "a camera action without its field of view";
    EXPECT_EQ(console.Count("lacks entries of rotations"), 1);
    EXPECT_EQ(console.Count("Dead ball time scene 13 lacks entries of itemIdx"), 1);
    EXPECT_EQ(console.Count("Dead ball time scene 11 lacks entries of fovs"), 1);
    // The one call and the one number used belong to the accepted scene, so the refused ones
    // neither told the interface nor moved the index.
    EXPECT_EQ(told.calls, 1);
    EXPECT_EQ(director->sceneIndex, before + 1);
}

TEST_F(DirectorQueue, AFigureThatNeverRegisteredIsLeftOutAndTheSceneStillEnds) {
    // Both of the director's entries for athlete 3 are emptied, which leaves it as if that figure
    // had never reported in.
    director->characterCtrls[3] = nullptr;
    director->animators[3] = nullptr;
    const ConsoleCapture console;
    ASSERT_TRUE(Add(SceneType::HandShake, {0, 0}, Array<int>{3, 2, 14}));
    RunFrames(2);
    EXPECT_NE(Running(), 0);
    EXPECT_EQ(console.Count("Dead ball time character not registered: 3"), 1);
    EXPECT_TRUE(figures[2]->isExecuting);
    // FramesUntilChange gives -1 when the scene never ends, so a positive result proves that the
    // absent figure does not hold it up.
    EXPECT_GT(FramesUntilChange(), 0) << "the camera ends it";
    EXPECT_EQ(Running(), 0);
}

TEST_F(DirectorQueue, ACameraStateTheRigLacksRunsUntilASkip) {
    clock->TLStart();
    clock->TLFreeze();
    ASSERT_TRUE(Add(SceneType::GKFreeKickCommand, {0, 0}, Array<int>{3}));
    RunFrames(2);
    const int running = Running();
    // Five seconds, several times the length of a camera clip.
    RunFrames(150);
    EXPECT_EQ(Running(), running);
    director->TryToSkipDeadBallTimeScene(0);
    // With no delay the skip takes effect within the call; no frame runs before this check.
    EXPECT_EQ(Running(), 0);
    EXPECT_EQ(clock->FreezeCounter(), 0);
}

TEST_F(DirectorQueue, ASubstitutionSceneDressesTheFiguresAnewHoweverItEnds) {
    director->UpdateMatchEvent(KeyFrame(Entity::MatchEventType::NormalPlayOn, {1, 2, 3}),
                               Entity::MatchEventType::Substitution);
    // Set up after the match event, so any dressing that the event itself causes is not counted.
    const CallCounter dressed("UpdateMeshAndKit");
    ASSERT_TRUE(Add(SceneType::SubstitutionUp, {0, 0}, Array<int>{5, 10}));
    RunFrames(2);
    FramesUntilChange();
    EXPECT_EQ(dressed.calls, 1) << "at its end";

    ASSERT_TRUE(Add(SceneType::SubstitutionUp, {0, 0}, Array<int>{5, 10}));
    RunFrames(2);
    director->TryToSkipDeadBallTimeScene(0);
    EXPECT_EQ(dressed.calls, 2) << "skipped while it runs";

    ASSERT_TRUE(Add(SceneType::Goal, {0, 0}, Array<int>{3}));
    // This scene is still waiting when the skip comes and never runs, yet its dressing must
    // happen, or the figures would keep their old look.
    ASSERT_TRUE(Add(SceneType::SubstitutionDown, {5, 5}, Array<int>{10}));
    RunFrames(2);
    director->TryToSkipDeadBallTimeScene(0);
    EXPECT_EQ(dressed.calls, 3) << "dropped from the queue by a skip";
    RunFrames(2);
    // Nothing is running or queued now, so another skip must not dress the figures again.
    director->TryToSkipDeadBallTimeScene(0);
    EXPECT_EQ(dressed.calls, 3);
}

TEST_F(DirectorQueue, ADownerWithoutADepartingAthleteMakesTheSceneRefused) {
    // The scene's character of role 10 is looked up through this field. With -1 the lookup still
    // returns an array, and it is the -1 in it that makes the director refuse the scene.
    director->downOnfieldId = -1;
    const SceneConfig sc = Config(SceneType::SetBallIndirectFreeKick);
    const Array<int> ids = director->GetCharacterIdsByConfig(sc, 4, DeadBallTimeManager::FindCharacterParam::Random());
    ASSERT_TRUE(ids);
    EXPECT_EQ(ids[0], -1);
    EXPECT_FALSE(director->AddDeadBallTimeScene(sc, {0, 0}, ids, true, 0, false));
    director->downOnfieldId = 10;
    EXPECT_EQ(director->GetCharacterIdsByConfig(sc, 4, DeadBallTimeManager::FindCharacterParam::Random())[0], 10);
}

// The highlights take the director as they find it: scenes of the match still queued there are dropped before the
// first entry, and the end of the highlights points the match camera at the centre of the pitch.
TEST_F(DirectorQueue, TheHighlightsClearTheQueueFirstAndEndWithTheCameraOnTheCentre) {
    // The highlights manager is a single shared instance, so one left by another test is removed
    // first, and this test removes its own at the end.
    MatchHighlightsManager::Destroy();
    const Ref<CameraCtrl> matchCamera = camera->sceneObject()->AddComponent<CameraCtrl>();
    clock->TLStart();
    ASSERT_TRUE(Add(SceneType::HandShake, {0, 0}, Array<int>{1, 2, 14}));
    ASSERT_TRUE(Add(SceneType::HandShake, {0, 0}, Array<int>{1, 2, 14}));
    // Queued at the end of the next frame, and started in the one after.
    RunFrames();
    ASSERT_EQ(director->QueuedSceneCount(), 2);
    ASSERT_EQ(Running(), 0);
    const Ref<MatchHighlightsManager> highlights = MatchHighlightsManager::GetInstance();
    int ends = 0;
    highlights->matchHighlightsPlaybackEndCallback += [&] { ++ends; };
    // Nothing of a kept kind played, so the summary ends as it starts.
    highlights->PlaybackWholeGameMatchHighlights(30);
    // Checked before another frame runs: the queue is dropped within the playback call itself.
    EXPECT_FALSE(director->isExecuting);
    EXPECT_EQ(director->QueuedSceneCount(), 0);
    EXPECT_EQ(ends, 1);
    // The look at the centre is a fresh start for the broadcast spot, which counts the ball's segments from it.
    EXPECT_EQ(matchCamera->ballSegNumFromKickOff, 0);
    // Enough for a queued scene to start, which takes two frames at most.
    RunSeconds(1);
    EXPECT_EQ(Running(), 0) << "nothing queued comes back";
    MatchHighlightsManager::Destroy();
    Engine::EngineObject::Destroy(matchCamera);
}

TEST_F(DirectorQueue, AKeptSceneComesBackWholeInTheHighlightsAndEndsThem) {
    MatchHighlightsManager::Destroy();
    clock->TLStart();
    // The negative delay keeps both scenes from playing now, so what runs later can come from the
    // highlights alone.
    ASSERT_TRUE(Add(SceneType::Goal, {3, 4}, Array<int>{3}, -1));
    ASSERT_TRUE(Add(SceneType::HandShake, {0, 0}, Array<int>{1, 2, 14}, -1));
    const Ref<MatchHighlightsManager> highlights = MatchHighlightsManager::GetInstance();
    ASSERT_EQ(highlights->SavedSceneCount(), 1) << "only the celebration is of a kind that the highlights keep";
    // The kept scene holds on to the number it got when it was added, and the playback below must
    // run it under that same number.
    const int number = highlights->SavedSceneNO(0);
    RunFrames(2);
    EXPECT_EQ(Running(), 0) << "a negative delay queues nothing, but the scene is kept";
    int ends = 0;
    highlights->matchHighlightsPlaybackEndCallback += [&] { ++ends; };
    highlights->PlaybackWholeGameMatchHighlights(30);
    RunFrames(2);
    ASSERT_EQ(Running(), number);
    // The athlete and the place must come back with the scene, not just its type.
    EXPECT_EQ(director->currentScene.characterActions[0].id, 3);
    EXPECT_FLOAT_EQ(director->currentScene.scenePosition.x, 3);
    // The test started the clock but never froze it, so this hold comes from the playback, which
    // has to release it again by the end.
    EXPECT_EQ(clock->FreezeCounter(), 1) << "held while the kept scene plays";
    FramesUntilChange();
    EXPECT_EQ(ends, 1) << "its camera's end is the summary's";
    EXPECT_FALSE(highlights->InMatchHighlightsPlayback());
    EXPECT_EQ(clock->FreezeCounter(), 0);
    MatchHighlightsManager::Destroy();
}

}
}
