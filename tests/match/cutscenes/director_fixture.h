/*
 * Builds a small match scene in memory, so that tests can queue dead ball scenes and step through
 * them frame by frame. SceneJson writes scene configurations, which DirectorScene joins into one
 * asset and serves as bundled content before it creates the director that reads them. Tests then
 * add scenes with Add, run frames and watch Running or FramesUntilChange. CallCounter sits in a
 * method's patch slot to show what reached the interface, and KeyFrame packs match events into the
 * wire format. The configuration, resources and data provider are static state, so they are
 * cleared before a scene is built, and the configuration and data provider again after it.
 */
#pragma once

#include "match/animation/animator/match_animator.h"
#include "match/cutscenes/director/dead_ball_time_character_ctrl.h"
#include "match/cutscenes/director/dead_ball_time_manager.h"
#include "match/cutscenes/director/dead_ball_time_object_ctrl.h"
#include "match/host/bridge/data_provider.h"
#include "match/host/clock/time_line.h"
#include "match/host/hub/game_hub.h"
#include "match/host/records/wire.h"
#include "match/hud/match_ui.h"
#include "platform/engine/animator/animator.h"
#include "platform/engine/animator/animator_controller.h"
#include "platform/engine/render/camera.h"
#include "platform/engine/scene/scene_object.h"
#include "platform/runtime/reflection/registry.h"
#include "resources/res_manager.h"
#include "support/frames.h"
#include "support/resources_content.h"

#include <fmt/format.h>

#include <stdexcept>

namespace qx::Testing {

using Engine::Animator;
using Engine::SceneObject;
using Engine::Vector2;
using Engine::Vector3;

/// Counts the calls of one patchable method of the match interface while it lives.
class CallCounter final : public Object, public IPatch {
public:
    // The method is looked up by name among the reflected members, and this object goes into its
    // patch slot. The name must be one that the type lists, since the slot is reached through the
    // method found.
    explicit CallCounter(const char* name) {
        for (const Method* candidate : TypeOf<CoreGame::UI::Views::MatchUI>()->Members().methods)
            if (candidate->Name() == name)
                method = candidate;
        method->Slot()->Set(Ref<IPatch>(this));
    }
    // The slot is emptied, not put back to what it held before, so two counters on the same method
    // must not overlap. Release does the same early and leaves the count readable.
    ~CallCounter() override { method->Slot()->Set(nullptr); }
    void Release() { method->Slot()->Set(nullptr); }
    Value RunPatch(const Method&, std::span<Value>) override {
        ++calls;
        return Value();
    }
    int calls = 0;

private:
    const Method* method = nullptr;
};

/// States that play once for the given seconds.
inline Ref<Engine::AnimatorController> ControllerOf(std::vector<std::pair<std::string, float>> states,
                                                    bool withFov = false) {
    // The first state is the one that the animator starts in, so the list must not be empty.
    Engine::AnimatorControllerLayer base{.name = "Base Layer", .defaultState = states.front().first};
    base.states = List<Engine::AnimatorState>();
    for (const auto& [name, seconds] : states) {
        const auto clip = New<Engine::AnimationClip>();
        clip->name(name);
        clip->length = seconds;
        clip->isLooping = false;
        base.states.Add({.name = name, .motion = clip});
    }
    const auto controller = New<Engine::AnimatorController>();
    // The rig's controller asks for this parameter; the figures' controllers go without it.
    if (withFov)
        controller->parameters(Array<Engine::AnimatorControllerParameter>{{.name = "fov", .defaultFloat = 0.8f}});
    controller->layers(Array<Engine::AnimatorControllerLayer>{base});
    return controller;
}

/// A configured scene: characters as "role:state:x:z[:i]" with i for interacting, camera states and their fields
/// of view.
inline std::string SceneJson(int type, std::vector<std::string> characters, std::vector<std::string> cameras,
                             const std::string& extra = R"("rotations": [0, 90, 180, 270])") {
    std::string text = fmt::format(R"({{"$type": {}, "characterActions": [)", type);
    for (size_t i = 0; i < characters.size(); ++i) {
        int role = 0;
        char state[32] = {};
        float x = 0, z = 0;
        char flag = 0;
        // The width 31 leaves room for the closing zero in the buffer of 32. Fields that are
        // missing keep their zeros, so a text without the last part is not interacting.
        // "2:Walk:1:0:i" gives role 2, state Walk, x 1, z 0 and interacting; z is written out as
        // the position's "y".
        std::sscanf(characters[i].c_str(), "%d:%31[^:]:%f:%f:%c", &role, state, &x, &z, &flag);
        text += fmt::format(
            R"({}{{"action": "{}", "position": {{"x": {}, "y": {}}}, "characterType": {}, "interact": {}}})",
            i ? "," : "", state, x, z, role, flag == 'i' ? "true" : "false");
    }
    text += R"(], "cameraActions": [)";
    std::string fovs;
    for (size_t i = 0; i < cameras.size(); ++i) {
        text += fmt::format(R"({}"{}")", i ? "," : "", cameras[i]);
        // One field of view for each camera state, 10 apart: three states get 40, 50 and 60, so a
        // test can tell from the value which one is active.
        fovs += fmt::format("{}{}", i ? "," : "", 40 + 10 * static_cast<int>(i));
    }
    text += fmt::format(R"(], "fovs": [{}])", fovs);
    // An empty extra leaves out the rotations too, as the default for them is part of it.
    if (!extra.empty())
        text += ", " + extra;
    return text + "}";
}

/// A match scene with its hub out of the opening, the director with a camera rig, and the 25 characters, over a
/// configuration of the given scenes, or without the configuration's file.
class DirectorScene : public testing::Test {
protected:
    explicit DirectorScene(const std::vector<std::string>& scenes = {}, const std::string& holderExtra = {},
                           bool hasConfigFile = true) {
        // Both must be cleared before the new content goes in, or the director could read the
        // scenes of an earlier test.
        ResManager::UnloadAllRes(true);
        DeadBallTimeConfig::ClearInstance();
        std::string holder = R"({"type": "DeadBallTimeConfigHolder", "ballConfigs": ["Self", "Origin"], "scenes": [)";
        for (size_t i = 0; i < scenes.size(); ++i)
            holder += (i ? "," : "") + scenes[i];
        holder += "]" + (holderExtra.empty() ? std::string() : ", " + holderExtra) + "}";
        // Without the configuration's file the same text goes in under another name, so the
        // content is not empty but the expected path is missing.
        UseContent(
            {{hasConfigFile ? "bundled/Game/Config/DeadBallTimeConfigure.asset" : "bundled/Game/Config/Other.asset",
              holder}});
        DataProvider::Reset();
        DataProvider::isRunning = false;
        DataProvider::latestTime = 0;
        hub = New<SceneObject>("GameHub")->AddComponent<GameHub>();
        ui = New<SceneObject>("MatchUI")->AddComponent<CoreGame::UI::Views::MatchUI>();
        director = New<SceneObject>("Director")->AddComponent<DeadBallTimeManager>();
        const Ref<SceneObject> rigObject = New<SceneObject>("CameraRig");
        // These are the states that the configurations can name for a camera. Each lasts one
        // second, and any other name has no state to play.
        rigObject->AddComponent<Animator>()->runtimeAnimatorController(
            ControllerOf({{"Idle", 1}, {"CamA", 1}, {"CamB", 1}, {"CamC", 1}}, true));
        rig = rigObject->AddComponent<DeadBallTimeCameraCtrl>();
        rig->dummy_camera = New<SceneObject>("dummy_camera")->transform();
        rig->dummy_camera->SetParent(rigObject->transform());
        rig->dummy_camera->localPosition({0, 5, -10});
        rig->dummy_target = New<SceneObject>("dummy_target")->transform();
        rig->dummy_target->SetParent(rigObject->transform());
        container = New<SceneObject>("cameraContainer")->transform();
        const Ref<SceneObject> cameraObject = New<SceneObject>("Main Camera");
        // The camera hangs under the container, so moving or turning the container carries the
        // camera with it.
        cameraObject->transform()->SetParent(container);
        camera = cameraObject->AddComponent<Engine::Camera>();
        rig->cameraContainer = container;
        rig->mainCamera = camera;
        director->cameraCtrl = rig;
        for (int id = 0; id < 25; ++id) {
            const auto name = GameHub::GetPlayerNameById(id);
            // A constructor cannot use the ASSERT macros, which return from the function, so a
            // missing name is thrown instead.
            if (!name)
                throw std::logic_error(fmt::format("The hub has no name for athlete {}.", id));
            const Ref<SceneObject> figure = New<SceneObject>(*name);
            // Cheer lasts two seconds, longer than any one camera state, so a scene that stops
            // after a single camera clip was not ended by its cheering figure.
            figure->AddComponent<Animator>()->runtimeAnimatorController(
                ControllerOf({{"A01", 1}, {"Cheer", 2}, {"Walk", 1}}));
            figure->AddComponent<MatchAnimator>();
            // Figures are added in order of id, so figures[3] is the figure of athlete 3.
            figures.push_back(figure->AddComponent<DeadBallTimeCharacterCtrl>());
        }
        // The first frame runs with the whole scene in place and the hub still in its opening; the
        // opening is ended after it.
        RunFrames();
        hub->isOpening = false;
        clock = TimeLine::GetInstance();
    }

public:
    ~DirectorScene() override {
        for (const auto& figure : figures)
            Engine::EngineObject::Destroy(figure->sceneObject());
        Engine::EngineObject::Destroy(container->sceneObject());
        Engine::EngineObject::Destroy(rig->sceneObject());
        Engine::EngineObject::Destroy(director->sceneObject());
        Engine::EngineObject::Destroy(hub->sceneObject());
        Engine::EngineObject::Destroy(ui->sceneObject());
        // The frame runs before the resets, so whatever the objects still do in it meets the data
        // provider and configuration that they were using.
        RunFrames();
        DataProvider::Reset();
        DeadBallTimeConfig::ClearInstance();
    }

protected:
    SceneConfig Config(DeadBallTimeSceneType type) {
        SceneConfig sc;
        // EXPECT is used because ASSERT cannot leave a function that returns a value. On failure
        // the test goes on with the configuration as the call left it.
        EXPECT_TRUE(director->config->GetNextSceneConfig(type, sc));
        return sc;
    }
    bool Add(DeadBallTimeSceneType type, Vector2 at, Array<int> ids, float delay = 0, bool allowSkip = true) {
        // The director takes the skip flag before the delay, the reverse of the order in Add.
        return director->AddDeadBallTimeScene(Config(type), at, ids, allowSkip, delay, false);
    }
    /// The number of the scene that runs, 0 when none does.
    int Running() const { return director->isExecuting ? director->currentScene.sceneNO : 0; }
    /// Frames until the running scene changes, at most `limit`.
    int FramesUntilChange(int limit = 200) {
        // The gap between two scenes counts as a change, since Running is 0 there. From a running
        // scene this stops at the gap, and one more frame is needed to reach the next scene.
        const int from = Running();
        for (int frame = 1; frame <= limit; ++frame) {
            RunFrames();
            if (Running() != from)
                return frame;
        }
        // No change within the limit. Callers that need to know that a scene ended must check for
        // a result above 0.
        return -1;
    }

    Ref<GameHub> hub;
    Ref<CoreGame::UI::Views::MatchUI> ui;
    Ref<DeadBallTimeManager> director;
    Ref<DeadBallTimeCameraCtrl> rig;
    Ref<Engine::Transform> container;
    Ref<Engine::Camera> camera;
    std::vector<Ref<DeadBallTimeCharacterCtrl>> figures;
    Ref<TimeLine> clock;
};

/// A key frame with a line-up, scores, stage and foul.
inline Entity::MatchKeyFrame KeyFrame(Entity::MatchEventType type, const std::vector<int>& toAthleteId = {},
                                      int playerScore = 0, int opponentScore = 0,
                                      Entity::MatchStage stage = Entity::MatchStage::FirstHalf,
                                      Entity::FoulType foul = Entity::FoulType::Invalid, int fouler = -1,
                                      bool deployed = false) {
    namespace Wire = Entity::Wire;
    flatbuffers::FlatBufferBuilder builder;
    // The vector has to be finished before the table that refers to it is begun, as FlatBuffers
    // does not allow nested building. An empty list is still written as a vector, not left out.
    const auto ids = builder.CreateVector(toAthleteId);
    const auto info =
        Wire::CreateMatchInfo(builder, static_cast<Wire::FoulType>(foul), nullptr, 0, 0, playerScore, opponentScore, 0,
                              0, static_cast<Wire::MatchStage>(stage), true, false, 0, fouler, deployed, 0, ids);
    // The casts carry the enum's number over, so the entity and wire enums must number their
    // values alike.
    return Entity::FinishRecord<Entity::MatchKeyFrame>(
        builder, Wire::CreateMatchKeyFrame(builder, 1, static_cast<Wire::MatchEventType>(type), info));
}

}
