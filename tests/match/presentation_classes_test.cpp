/*
 * Checks the presentation classes as scripts and the scene meet them: registered under their
 * script paths, sharing one instance, and consulting their patch slots. Two templates hold the
 * life-cycle rules, one for singletons that GetInstance hands out on request, the other for
 * components that register on waking; the tests run them over lists of classes. Another test walks
 * the whole registry, so a new patchable class is covered without being named here.
 */
#include "match/animation/animator/match_animator_ctrl.h"
#include "match/animation/ball/ball_action_executor.h"
#include "match/animation/layer/action_layer_utils.h"
#include "match/animation/players/player_action_executor.h"
#include "match/animation/players/player_upper_body_executor.h"
#include "match/animation/team/team_state_manager.h"
#include "match/cutscenes/camera/camera_ctrl.h"
#include "match/cutscenes/director/dead_ball_time_config.h"
#include "match/cutscenes/director/dead_ball_time_manager.h"
#include "match/cutscenes/replay/match_highlights_manager.h"
#include "match/cutscenes/replay/playback_center.h"
#include "match/host/clock/time_line.h"
#include "match/host/hub/game_event.h"
#include "match/host/hub/game_hub.h"
#include "match/hud/fight_menu_manager.h"
#include "match/hud/match_ui.h"
#include "match/manual/choice/manual_operation_processor.h"
#include "match/manual/gesture/finger_test.h"
#include "match/results/training_camp_match_view.h"
#include "match/scene/audio/audience_audio_manager.h"
#include "match/scene/audio/audio_manager.h"
#include "match/scene/audio/ui_sound_manager.h"
#include "match/scene/commentary/commentary_manager.h"
#include "match/scene/players/player_manager.h"
#include "match/scene/stadium/goal_net_manager.h"
#include "match/scene/stadium/slogan_and_flag_manager.h"
#include "match/scene/stadium/stadium_manager.h"
#include "platform/runtime/reflection/members.h"
#include "platform/runtime/reflection/registry.h"
#include "support/frames.h"
#include "support/patch_slots.h"

namespace qx {
namespace {

using namespace Engine;
using CoreGame::UI::Views::FightMenuManager;
using CoreGame::UI::Views::MatchUI;

// The path is the name scripts use: it leaves out the qx namespace, separates the others with dots
// and puts a plus sign before a nested class, as in BallAction+BallPass.
struct ScriptPath {
    const char* path;
    const Type* type;
};

TEST(MatchPresentationClasses, ScriptsFindEachSharedClassAtItsPath) {
    const ScriptPath table[] = {
        {"GameHub", TypeOf<GameHub>()},
        {"GameEvent", TypeOf<GameEvent>()},
        {"TimeLine", TypeOf<TimeLine>()},
        {"IBehaviorScheduler", TypeOf<IBehaviorScheduler>()},
        {"TeamStateManager", TypeOf<TeamStateManager>()},
        {"BallActionExecutor", TypeOf<BallActionExecutor>()},
        {"PlayerActionExecutor", TypeOf<PlayerActionExecutor>()},
        {"PlayerUpperBodyExecutor", TypeOf<PlayerUpperBodyExecutor>()},
        {"ActionLayerUtils", TypeOf<ActionLayerUtils>()},
        {"MatchAnimatorCtrl", TypeOf<MatchAnimatorCtrl>()},
        {"CoreGame.UI.Views.MatchUI", TypeOf<MatchUI>()},
        {"CoreGame.UI.Views.FightMenuManager", TypeOf<FightMenuManager>()},
        {"CoreGame.UI.Views.TrainingCampMatchView", TypeOf<CoreGame::UI::Views::TrainingCampMatchView>()},
        {"CameraCtrl", TypeOf<CameraCtrl>()},
        {"PlaybackCenter", TypeOf<PlaybackCenter>()},
        {"MatchHighlightsManager", TypeOf<MatchHighlightsManager>()},
        {"DeadBallTimeManager", TypeOf<DeadBallTimeManager>()},
        {"DeadBallTimeConfig", TypeOf<DeadBallTimeConfig>()},
        {"StadiumManager", TypeOf<StadiumManager>()},
        {"GoalNetManager", TypeOf<GoalNetManager>()},
        {"SloganAndFlagManager", TypeOf<SloganAndFlagManager>()},
        {"PlayerManager", TypeOf<PlayerManager>()},
        {"AudienceAudioManager", TypeOf<AudienceAudioManager>()},
        {"UISoundManager", TypeOf<UISoundManager>()},
        {"AudioManager", TypeOf<AudioManager>()},
        {"CommentaryManager", TypeOf<CommentaryManager>()},
        {"ManualOperationProcessor", TypeOf<ManualOperationProcessor>()},
        {"ManualDefenseOperationProcessor", TypeOf<ManualDefenseOperationProcessor>()},
        {"FingerTest", TypeOf<FingerTest>()},
        {"BallAction+BallPass", TypeOf<BallAction::BallPass>()},
        {"BallSegment", TypeOf<BallSegment>()},
        {"BallShoot", TypeOf<BallShoot>()},
        {"ShootPath", TypeOf<ShootPath>()},
    };
    for (const auto& [path, type] : table) {
        // Two nulls would compare equal below, so a type that is not there has to stop the test
        // here.
        ASSERT_TRUE(type) << path;
        EXPECT_EQ(Registry::Find(path), type) << path;
    }
}

// T needs a static GetInstance that makes the object when there is none. The destroy function may
// be null for a class that has no way to drop its instance; then only the sameness of two calls is
// checked.
template <class T>
void ExpectOneInstanceUntilDestroyed(void (*destroy)()) {
    // The same lines serve many classes, so the trace puts the class name into the failure
    // message.
    SCOPED_TRACE(TypeOf<T>()->FullName());
    const Ref<T> first = T::GetInstance();
    ASSERT_TRUE(first);
    EXPECT_EQ(T::GetInstance(), first);
    if (!destroy)
        return;
    destroy();
    const Ref<T> fresh = T::GetInstance();
    EXPECT_TRUE(fresh);
    // The old object is still held in first, so the new one cannot have been given its address and
    // the comparison means something.
    EXPECT_NE(fresh, first);
    EXPECT_EQ(T::GetInstance(), fresh);
}

TEST(MatchPresentationClasses, ProcessSingletonsAreMadeOnceUntilDropped) {
    ExpectOneInstanceUntilDestroyed<TeamStateManager>(&TeamStateManager::Destroy);
    ExpectOneInstanceUntilDestroyed<PlaybackCenter>(&PlaybackCenter::Destroy);
    ExpectOneInstanceUntilDestroyed<MatchHighlightsManager>(&MatchHighlightsManager::Destroy);
    ExpectOneInstanceUntilDestroyed<TimeLine>(&TimeLine::Destroy);
    // This class drops its instance through ClearInstance; the template takes any static function
    // without arguments, so the name makes no difference.
    ExpectOneInstanceUntilDestroyed<DeadBallTimeConfig>(&DeadBallTimeConfig::ClearInstance);
    // With no function to drop them, these three keep their instances after the test.
    ExpectOneInstanceUntilDestroyed<MatchAnimatorCtrl>(nullptr);
    ExpectOneInstanceUntilDestroyed<ManualOperationProcessor>(nullptr);
    ExpectOneInstanceUntilDestroyed<ManualDefenseOperationProcessor>(nullptr);
}

/// The component is there from its wake until it is destroyed; one destroyed after a newer one woke leaves that one.
template <class T>
void ExpectRegisteredWhileAwake() {
    SCOPED_TRACE(TypeOf<T>()->FullName());
    // Needs a process in which no earlier test has left an awake component of this class.
    EXPECT_FALSE(T::GetInstance());
    // The object is switched off before the component is added, because on an active one
    // AddComponent wakes it at once, as happens with older below.
    const Ref<SceneObject> hidden = New<SceneObject>();
    hidden->SetActive(false);
    ASSERT_TRUE(hidden->AddComponent<T>());
    EXPECT_FALSE(T::GetInstance());

    const Ref<T> older = New<SceneObject>()->AddComponent<T>();
    EXPECT_EQ(T::GetInstance(), older);
    const Ref<T> newer = New<SceneObject>()->AddComponent<T>();
    EXPECT_EQ(T::GetInstance(), newer);
    EngineObject::DestroyImmediate(older->sceneObject());
    EXPECT_EQ(T::GetInstance(), newer);
    // The hidden component never woke, so its end must not clear the newer one's registration
    // either.
    EngineObject::DestroyImmediate(hidden);
    EXPECT_EQ(T::GetInstance(), newer);
    EngineObject::DestroyImmediate(newer->sceneObject());
    EXPECT_FALSE(T::GetInstance());
}

TEST(MatchPresentationClasses, SceneComponentsRegisterWhenTheyWake) {
    ExpectRegisteredWhileAwake<GameHub>();
    ExpectRegisteredWhileAwake<BallActionExecutor>();
    ExpectRegisteredWhileAwake<CameraCtrl>();
    ExpectRegisteredWhileAwake<DeadBallTimeManager>();
    ExpectRegisteredWhileAwake<MatchUI>();
    ExpectRegisteredWhileAwake<FightMenuManager>();
    ExpectRegisteredWhileAwake<StadiumManager>();
    ExpectRegisteredWhileAwake<SloganAndFlagManager>();
    ExpectRegisteredWhileAwake<PlayerManager>();
    ExpectRegisteredWhileAwake<AudienceAudioManager>();
    ExpectRegisteredWhileAwake<CommentaryManager>();
}

/// An object of the class: by its constructor without arguments, or else by its first one, given zeros and nones; the
/// singleton of a class that has no constructor for scripts, and none for a class of static members.
Value MadeWithDefaults(const Type& type) {
    // The order of these cases matters: a class with a constructor of either kind gets a new
    // object, and only one with none is asked for its singleton.
    if (type.DefaultConstructor())
        return type.CreateInstance();
    if (type.Members().constructors.empty()) {
        const Method* get = type.FindMethod("GetInstance");
        // GetInstance counts only if it is static and takes no arguments, since it is invoked with
        // an empty list. Otherwise the result is an empty Value.
        return get && get->IsStatic() && get->Parameters().empty() ? get->InvokeStatic({}) : Value();
    }
    std::vector<Value> args;
    for (const Parameter& parameter : type.Members().constructors.front()->Parameters())
        args.push_back(parameter.type->DefaultValue());
    // A constructor goes through InvokeStatic, as there is no object yet to call it on, and the
    // result is the new object.
    return type.Members().constructors.front()->InvokeStatic(args);
}

// Scripts may replace any method that has a slot, in the interface's views and the manual operation's, the ones still
// to be written included: a slot that its method does not consult would take a patch and change nothing. The models
// have a test of their own, which builds them from the match's tables.
TEST(MatchPresentationClasses, EveryMethodOfAPatchableClassHonoursItsPatchSlot) {
    int viewCount = 0;
    for (const Type* type : Registry::AllTypes()) {
        if (!type->IsPatchable() || type->Namespace() == "CoreGame.UI.Models")
            continue;
        SCOPED_TRACE(type->FullName());
        ++viewCount;
        // A component cannot stand alone, so it is added to a new scene object, which is active
        // and therefore wakes it before its methods are called.
        const Value view = type->IsSubclassOf(TypeOf<Component>()) ? Value(New<SceneObject>()->AddComponent(type))
                                                                   : MadeWithDefaults(*type);
        // A fatal assertion inside the helper would end only the helper; this macro ends the walk
        // too, with the class named by the trace.
        ASSERT_NO_FATAL_FAILURE(Testing::ExpectEveryMethodHonoursItsPatchSlot(*type, view));
    }
    // Without this the test would pass if the registry or the filter let no class through.
    EXPECT_GE(viewCount, 2);
}

TEST(MatchPresentationClasses, TheHubMakesItsEventsWithIt) {
    const Ref<GameHub> hub = New<SceneObject>()->AddComponent<GameHub>();
    EXPECT_TRUE(hub->gameEvent);
    // A second hub has an event object of its own, so listeners of one hub are not on the other's.
    EXPECT_NE(New<SceneObject>()->AddComponent<GameHub>()->gameEvent, hub->gameEvent);
}

}
}
