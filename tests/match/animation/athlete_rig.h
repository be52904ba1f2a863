#pragma once

#include "match/animation/animator/action_hash_map.h"
#include "match/host/singletons.h"

#include "athlete_records.h"
#include "match/animation/animator/match_animator.h"
#include "match/animation/animator/runtime_animation_clip_loader.h"
#include "match/animation/players/player_action_executor.h"
#include "match/animation/players/player_state_handler.h"
#include "match/animation/team/team_state_manager.h"
#include "match/host/bridge/data_provider.h"
#include "match/host/clock/time_line.h"
#include "platform/engine/animator/animator_controller.h"
#include "support/frames.h"

#include <initializer_list>

namespace qx::Testing {

/// A controller whose base layer holds a looping 1 s state of each name, each with its "_d" copy and the parameter
/// "duplicate" that asks for those, and the clip table that names them, loaded.
inline Ref<Engine::AnimatorController> LoopingController(std::initializer_list<const char*> names) {
    const auto holder = New<AnimationClipListHolder>();
    Engine::AnimatorControllerLayer base{.name = "Base Layer", .defaultState = *names.begin()};
    base.states = List<Engine::AnimatorState>();
    for (const char* name : names) {
        const auto clip = New<Engine::AnimationClip>();
        clip->name(name);
        clip->length = 1;
        clip->isLooping = true;
        base.states.Add({.name = name, .motion = clip});
        base.states.Add({.name = std::string(name) + "_d", .motion = clip});
        holder->baseLayerClips.Add(
            {.nameHash = Engine::StateHash(std::string("Base Layer.") + name), .name = name, .totalFrame = 30});
    }
    RuntimeAnimationClipLoader::GetInstance()->LoadClips(holder);
    const auto controller = New<Engine::AnimatorController>();
    controller->parameters(Array<Engine::AnimatorControllerParameter>{
        {.name = "duplicate", .type = Engine::AnimatorControllerParameterType::Bool}});
    controller->layers(Array<Engine::AnimatorControllerLayer>{base});
    return controller;
}

/// One athlete, "player1" (slot 0), with a small controller of looping states, each with its "_d" copy, and the
/// clip table that names them. Tests step it by hand on a running match clock that
/// they set.
class AthleteRig : public testing::Test {
protected:
    static constexpr int slot = 0;

    AthleteRig() {
        // The state table is made once, from the clips of that time: this rig's clips make it afresh.
        ProcessSingleton<ActionHashMap>::Drop();
        const Ref<Engine::AnimatorController> controller =
            LoopingController({"A01", "B_R001", "B_R006", "P01", "S01", "G01"});
        animator->runtimeAnimatorController(controller);
        athlete->AddComponent<MatchAnimator>();
        executor = athlete->AddComponent<PlayerActionExecutor>();
        DataProvider::ClearActionQueue(slot);
        while (DataProvider::playerMovementQueue[slot].TryDequeue()) {
        }
        TimeLine::GetInstance()->TLStart();
        Now(0);
        RunFrames();
    }

public:
    ~AthleteRig() override {
        DataProvider::ClearActionQueue(slot);
        while (DataProvider::playerMovementQueue[slot].TryDequeue()) {
        }
        TimeLine::Destroy();
        ProcessSingleton<ActionHashMap>::Drop();
        // The athlete's actions told the team's state of its shots, catches and owners, which the next test would
        // find: a shot still in flight holds off the clock's suspension.
        TeamStateManager::Destroy();
    }

protected:
    static void Now(float time) { TimeLine::GetInstance()->SetTimeByForce(time); }
    static void Queue(const ActionRecipe& recipe) { DataProvider::PlayerEnqueue(slot, MakeAction(recipe)); }

    /// The executor's step at `time`, then the animator's evaluation.
    void StepAt(float time) {
        Now(time);
        executor->UpdateFunction();
        animator->Update(std::max(time - lastStep, 0.0f));
        lastStep = time;
    }
    int StateHash() const { return animator->GetCurrentAnimatorStateInfo(0).fullPathHash; }
    static int Path(const std::string& state) { return Engine::StateHash("Base Layer." + state); }

    const Ref<Engine::SceneObject> athlete = New<Engine::SceneObject>("player1");
    const Ref<Engine::Animator> animator = athlete->AddComponent<Engine::Animator>();
    Ref<PlayerActionExecutor> executor;
    float lastStep = 0;
};

}
