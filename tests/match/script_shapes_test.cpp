/*
 * Checks what Lua scripts see of the match's host types: which overloads, static values and fields
 * they reach, how tables convert on assignment, and whether methods consult their patch slots.
 * Most tests hand a Lua chunk to RunUi, with host objects passed as chunk arguments and read back
 * through `...`; the assertions then run inside the chunk. Where the Lua view alone would not
 * prove enough, the test also checks from C++. Static instances and installed patches outlive a
 * chunk, so the tests that rely on them clear them before finishing.
 */
#include "match/cutscenes/camera/camera_ctrl.h"
#include "match/cutscenes/director/dead_ball_time_manager.h"
#include "match/cutscenes/replay/match_highlights_manager.h"
#include "match/hud/athlete_labels.h"
#include "match/manual/choice/manual_operate_panel.h"
#include "match/manual/choice/manual_operate_pass_view.h"
#include "match/manual/choice/manual_operate_selector.h"
#include "match/manual/gesture/shoot_panels.h"
#include "platform/engine/scene/scene_object.h"
#include "platform/runtime/reflection/registry.h"
#include "support/frames.h"
#include "support/patch_slots.h"
#include "support/uiworld_scripts.h"

namespace qx {
namespace {

using namespace Engine;
using namespace CoreGame::UI::Views;
using Testing::RunUi;

// The expected scales are the sixth argument divided by 180: 198 gives 1.1 and 171 gives 0.95,
// compared with a tolerance because they are not exact in binary. A call with two arguments fits
// no overload and must raise an error naming the derived type. The last call goes through the base
// type with the builder as explicit self; its 180 gives exactly 1, which also shows that the scale
// is replaced and not multiplied onto the earlier 1.1.
TEST(MatchScriptShapes, ABuilderTakesEveryOverloadOfItsBase) {
    RunUi(R"(
        local builder = CS.Engine.SceneObject("model"):AddComponent(typeof(CS.NormalTimePlayerBuilder))
        builder:ReplaceMesh(nil, nil, nil, nil, nil, 198, false)
        assert(math.abs(builder.transform.localScale.x - 1.1) < 1e-5, builder.transform.localScale.x)
        local cardModel = CS.Engine.SceneObject("card"):AddComponent(typeof(CS.CardModelUIPlayerBuilder))
        cardModel:ReplaceMesh(nil, nil, nil, nil, nil, 171, false)
        assert(math.abs(cardModel.transform.localScale.y - 0.95) < 1e-5)
        fails("invalid arguments to NormalTimePlayerBuilder.ReplaceMesh", function() builder:ReplaceMesh(1, 2) end)
        assert(CS.PlayerBuilder.ReplaceMesh)
        CS.PlayerBuilder.ReplaceMesh(builder, nil, nil, nil, nil, nil, 180, false)
        same(builder.transform.localScale.z, 1)
    )");
}

// TryGetValue reaches Lua with two results, the found flag and then the value, so `select(2, ...)`
// skips the flag. Host arrays keep their zero-based index and their Length, unlike Lua tables.
TEST(MatchScriptShapes, StaticValuesReadAsValues) {
    // Must exist before the chunk runs, since the chunk expects the static `instance` to be this
    // very component.
    const Ref<CameraCtrl> camera = New<SceneObject>("camera")->AddComponent<CameraCtrl>();
    RunUi(R"(
        local camera = ...
        same(CS.UpperBodyLayerAction.EMPTY.actionName, "Empty")
        assert(math.abs(CS.UpperBodyLayerAction.EMPTY.transitionPercent - 0.96) < 1e-6)
        same(CS.HeadIKAction.LEFT_ROTATE, CS.Engine.Quaternion.Euler(0, -60, 0))
        same(CS.HeadIKAction.RIGHT_ROTATE_BACK, CS.Engine.Quaternion.Euler(0, 75, 0))
        local param = CS.DeadBallTimeManager.FindCharacterParam
        same(param.Random.type, CS.FindCharacterType.Random)
        same(param.CloseToHero.type, CS.FindCharacterType.CloseToHero)
        same(type(CS.CameraParameters.northGate), "userdata")
        local found, pole = CS.CameraParameters.northGate:TryGetValue("westPole")
        assert(found)
        same(pole, CS.Engine.Vector3(-3.66, 0, 55))
        same(select(2, CS.CameraParameters.southGate:TryGetValue("center")).z, -55)
        same(CS.CameraParameters.firstKickOffCameraMoveActions.Length, 1)
        same(CS.CameraParameters.firstKickOffCameraMoveActions[0].Length, 3)
        same(CS.CameraCtrl.instance, camera)
        same(CS.CameraCtrl.GetInstance, nil)
        local config = CS.CoreGame.UI.Models.SimulatedMatchHighlightConfig
        same(select(2, config.positionWeightConfig:TryGetValue(CS.CoreGame.UI.Models.AthletePosition.F)), 8)
        same(config.positionWeightConfig.Count, 4)
        same(select(2, config.roleToPosition:TryGetValue(26)), CS.CoreGame.UI.Models.AthletePosition.GK)
    )",
          {camera});
    // Destroys the owning scene object at once, so the next check can see `instance` read as nil
    // while the local `camera` is still in scope.
    EngineObject::DestroyImmediate(camera->sceneObject());
    RunUi("same(CS.CameraCtrl.instance, nil)");
}

// Called with a dot, the method takes its first argument as self, so a bare 10 must fail, while
// passing the selector explicitly works. Ids 10 and 0 share one clip name here; 11 gets another.
TEST(MatchScriptShapes, ASelectorSpeaksOfAPlayerWithoutHisName) {
    RunUi(R"(
        local selector = CS.CommentarySelector("nobody")
        same(selector:GetFillinNameAudio(10), "13_003")
        same(selector:GetFillinNameAudio(11), "13_004")
        -- An operation of a selector needs one.
        assert(not pcall(CS.CommentarySelector.GetFillinNameAudio, 10))
        same(CS.CommentarySelector.GetFillinNameAudio(selector, 0), "13_003")
    )");
}

// `rawget` bypasses metatables, so the nil shows what the table itself holds and no lookup is
// triggered by asking.
TEST(MatchScriptShapes, TheCrowdsManagerIsNoMenuClassButItsSelectorIs) {
    RunUi(R"(
        -- An unknown name reads as a namespace.
        same(rawget(CS.AudienceAudioManager, "UnderlyingSystemType"), nil)
        fails("can not find the host type", vesper.private_accessible, "AudienceAudioManager")
        local selector = CS.AudienceAudioSelector()
        same(type(selector.ContainsScene), "function")
    )");
    // The type is registered on the host side, so the failure in the chunk is not due to a missing
    // registration.
    EXPECT_TRUE(Registry::Find("AudienceAudioManager"));
}

// Each type is opened with `private_accessible` before its fields are read. Assigning {3, 1, 3} to
// `includeCharacter` drops the duplicate and orders the rest, leaving a count of 2 with 1 at index
// 0. The recorder's arrays have 22 entries, so 21 is the last valid index.
TEST(MatchScriptShapes, DeclaredFieldsAreReachable) {
    const Ref<MatchHighlightsManager> highlights = MatchHighlightsManager::GetInstance();
    const Ref<DeadBallTimeManager> director = New<SceneObject>("director")->AddComponent<DeadBallTimeManager>();
    RunUi(R"(
        local highlights, director = ...
        vesper.private_accessible(CS.MatchHighlightsManager)
        for _, name in ipairs {"playbackClips", "matchHighlightsInfo", "goalScorers", "deadBallTimeScenes",
                                "highlightsTypes", "highlightsIdx", "deadBallSceneLength", "goalClipToCelebrateDBT",
                                "selection"} do
            same(highlights[name].Count, 0)
        end
        same(highlights.currentIdx, -1)
        same(highlights.playbackWithCelebrateDBTIndex, -1)
        vesper.private_accessible(CS.DeadBallTimeManager)
        same(director.buffer.Count, 0)
        same(director.includeCharacter.Count, 0)
        director.includeCharacter = {3, 1, 3}
        same(director.includeCharacter.Count, 2)
        same(director.includeCharacter[0], 1)
        vesper.private_accessible(CS.DeadBallTimeConfig)
        local config = CS.DeadBallTimeConfig.GetInstance()
        assert(config.scenes and config.sceneIdx and config.starGoalScenes and config.starGoalSceneIdx)
        assert(config.supportRoleActions)
        same(CS.DeadBallTimeConfig._currConfig, CS.DeadBallTimeConfig.CurrentConfig())
        vesper.private_accessible(CS.PlaybackCenter.PlaybackRecorder)
        local recorder = CS.PlaybackCenter.GetInstance().recorder
        same(recorder.actionQueues.Length, 22)
        same(recorder.frameQueues[21].Count, 0)
        same(recorder.ballActionQueue.Count, 0)
        same(recorder.isStartActionReady.Length, 22)
    )",
          {highlights, director});
    EngineObject::DestroyImmediate(director->sceneObject());
    // The manager is a singleton and not part of the director's scene object, so it needs its own
    // teardown to keep its state out of later tests.
    MatchHighlightsManager::Destroy();
}

// `startNormalizedTime` has a fixed length of 22: a shorter table fills it from the front, and one
// with 23 entries is refused. `toAthleteIdArray` takes its length from the table instead. Lua's
// second entry, 0.5, lands at host index 1.
TEST(MatchScriptShapes, AClipBuiltFromATableKeepsItsRecordsByTheirNames) {
    const Value clip = RunUi(R"(
        local clip = CS.PlaybackClip()
        clip.startNormalizedTime = {0.25, 0.5}
        clip.toAthleteIdArray = {7, 8, 9}
        same(clip.startNormalizedTime.Length, 22)
        same(clip.startNormalizedTime[1], 0.5)
        same(clip.actions.Length, 22)
        same(clip.frames[0].Count, 0)
        same(clip.ballActions.Count, 0)
        same(clip.startActions.Length, 22)
        local long = {}
        for i = 1, 23 do long[i] = 0 end
        fails("cannot take 23", function() clip.startNormalizedTime = long end)
        return clip
    )");
    const PlaybackClip& read = clip.As<PlaybackClip>();
    // Still 0.5 although the chunk later tried to assign 23 zeros, so a refused table leaves the
    // earlier contents untouched.
    EXPECT_EQ(read.startNormalizedTime[1], 0.5f);
    // Index 2 lies past the two entries supplied and stays zero.
    EXPECT_EQ(read.startNormalizedTime[2], 0);
    EXPECT_EQ(read.toAthleteIdArray, (std::vector<int>{7, 8, 9}));
}

// Returns how often the counting patch ran during one call of the method, or -1 if there is no
// such method or it has no slot. That keeps "cannot be patched" apart from 0, "has a slot but did
// not consult it".
int CallsThroughSlot(const Type* type, std::string_view name, Value self, std::vector<Value> args) {
    const Method* method = nullptr;
    // Overloads are told apart by argument count only, not by type; if several fit, the last one
    // listed is used.
    for (const Method* candidate : type->Members().methods)
        if (candidate->Name() == name && candidate->Parameters().size() == args.size())
            method = candidate;
    if (!method || !method->Slot())
        return -1;
    return Testing::CallWithCountingPatch(*method, std::move(self), args).patchRuns;
}

TEST(MatchScriptShapes, TheOperationsAndRoutinesOfThePatchConventionConsultTheirSlots) {
    struct Case {
        const Type* type;
        const char* name;
        std::vector<Value> args;
    };
    // Each argument list must be as long as the method's parameter list, or the lookup finds
    // nothing and the case yields -1.
    const Case cases[] = {
        {TypeOf<DribbleTargetSelector>(), "StopAnimator", {}},
        {TypeOf<DribbleTargetSelector>(), "SetWithBallCircleColor", {Value::From(Color(1, 0, 0, 1))}},
        {TypeOf<DribbleTargetSelector>(), "ActivatedSelectorObjs", {}},
        {TypeOf<ManualDefenseOperatePanel>(), "SetRingColorByProbability", {0.5f, nullptr, Entity::ThreatLevel::A}},
        {TypeOf<ManualDefenseOperatePanel>(), "StartCountDown", {}},
        {TypeOf<ManualDefenseOperatePanel>(), "DelayOperateEnd", {ManualDefenseOperateType::Auto, 0.5f}},
        {TypeOf<ManualDefenseOperatePanel>(), "RemoveAthleteName", {3}},
        {TypeOf<ManualOperatePanel>(), "StartFirstManualOperateInstruction", {1.0f}},
        {TypeOf<ManualOperatePanel>(), "DelayedShowSkillZoneOnTraining", {nullptr}},
        {TypeOf<ManualOperatePanel>(), "EnablePassInstructionObjects", {}},
        {TypeOf<ManualOperatePanel>(), "DisablePassInstructionObjects", {}},
        {TypeOf<ManualOperatePassView>(), "ShowTailAndCastSkill", {}},
        {TypeOf<PlayerShootPanelView>(), "EndAutoShoot", {}},
        {TypeOf<SaveOperationPanelView>(), "EndAutoSave", {}},
    };
    for (const Case& test : cases) {
        // Names the method in a failure message, as all cases share the same expectation line.
        SCOPED_TRACE(test.name);
        // A new component for each case keeps one call's effects from reaching the next.
        const Value component = New<SceneObject>()->AddComponent(test.type);
        EXPECT_EQ(CallsThroughSlot(test.type, test.name, component, test.args), 1);
    }
    // Kept out of the table because this object is created directly and not added to a scene
    // object as a component.
    EXPECT_EQ(CallsThroughSlot(TypeOf<AthleteLabelData>(), "GetDisplayId", New<AthleteLabelData>(), {}), 1);
}

// One SetRingColor call must reach the replacement three times, which shows that calls made inside
// the host code go through the slot too, not just calls from scripts. The replacement receives the
// panel as its first argument and hands `threat` back as the result. The patch is removed with nil
// before the count is compared, so a wrong count cannot leave it installed for other tests.
TEST(MatchScriptShapes, TheDefencePanelsRingColourGoesThroughItsSlot) {
    const Ref<ManualDefenseOperatePanel> panel = New<SceneObject>()->AddComponent<ManualDefenseOperatePanel>();
    RunUi(R"(
        local panel = ...
        local rings = 0
        vesper.hotfix(CS.ManualDefenseOperatePanel, "SetRingColorByProbability", function(self, p, ring, threat)
            rings = rings + 1
            return threat
        end)
        vesper.private_accessible(CS.ManualDefenseOperatePanel)
        panel:SetRingColor()
        vesper.hotfix(CS.ManualDefenseOperatePanel, "SetRingColorByProbability", nil)
        same(rings, 3)
    )",
          {panel});
}

}
}
