/*
 * Builds the fixture for tests of the pass and dribble choices: a wire record of the options on
 * offer, and a small scene in which they can be shown and touched. A test describes its passes as
 * recipes, turns them into an action record with MakeChoice, constructs a PassPitch and hands the
 * record to Open, which starts both views. Touches are then made from world points through the
 * fixture's camera, and the marker's position can be read back. Part of the state lives outside
 * the fixture, in the prefab cache and two singletons, so construction fills it and destruction
 * clears the templates and the pending operation.
 */
#pragma once

#include "match/cutscenes/camera/camera_ctrl.h"
#include "match/host/emulator_input.h"
#include "match/host/hub/game_hub.h"
#include "match/host/records/wire.h"
#include "match/hud/prefab_cache.h"
#include "match/manual/choice/manual_operate_dribble_view.h"
#include "match/manual/choice/manual_operate_panel.h"
#include "match/manual/choice/manual_operate_pass_view.h"
#include "match/manual/choice/manual_operate_selector.h"
#include "match/manual/choice/manual_operation_processor.h"
#include "platform/engine/animator/animator.h"
#include "platform/engine/canvas/events/event_data.h"
#include "platform/engine/render/camera.h"
#include "support/match_models.h"

#include <optional>
#include <string>
#include <vector>

// A key moment on a bare pitch, for the tests of the pass and dribble choices.
namespace qx::Testing {

using namespace Engine;
using Entity::PassType;
namespace Wire = ::CoreGame::Entity;

// One pass option in plain values, which MakeChoice turns into a wire record.
struct PassRecipe {
    int onfieldId = 0;
    Vector2 target;
    // Decides whether the pass has an area at all: without a centre, areaSize is ignored and both
    // fields are left out of the record.
    std::optional<Vector2> areaCentre;
    Vector2 areaSize;
    int skillAreaType = 0;
    std::string skillId;
    float distanceScore = 0;
};

/// `autoDribble` is the simulation's own direction; a dribble skill adds a dribble option.
inline Entity::ManualOperateAction MakeChoice(const std::vector<int>& receivers, const std::vector<PassRecipe>& passes,
                                              Vector2 autoDribble = {0, 5}, const std::string& dribbleSkill = "",
                                              bool shootEnabled = false) {
    flatbuffers::FlatBufferBuilder b(512);
    // FlatBuffers can't nest unfinished tables, so the passes and dribbles are written first and
    // the action then refers to them by offset.
    std::vector<flatbuffers::Offset<Wire::ManualPass>> offsets;
    for (const PassRecipe& pass : passes) {
        const Wire::Vector2 target(pass.target.x, pass.target.y);
        // The zeros are mere placeholders for a missing centre, since a null pointer is passed in
        // that case. The locals may go out of scope after each round because the create call
        // copies them into the buffer.
        const Wire::Vector2 centre(pass.areaCentre ? pass.areaCentre->x : 0, pass.areaCentre ? pass.areaCentre->y : 0);
        const Wire::Vector2 size(pass.areaSize.x, pass.areaSize.y);
        offsets.push_back(Wire::CreateManualPassDirect(b, pass.onfieldId, &target, pass.areaCentre ? &centre : nullptr,
                                                       pass.areaCentre ? &size : nullptr, "Ground", pass.skillAreaType,
                                                       pass.skillId.c_str(), pass.distanceScore));
    }
    std::vector<flatbuffers::Offset<Wire::ManualDribble>> dribbles;
    // The list holds one dribble or none. Its target is fixed at (0, 5) and doesn't follow
    // `autoDribble`.
    if (!dribbleSkill.empty()) {
        const Wire::Vector2 target(0, 5);
        dribbles.push_back(Wire::CreateManualDribbleDirect(b, 0, &target, 0.5f, dribbleSkill.c_str()));
    }
    const Wire::Vector2 automatic(autoDribble.x, autoDribble.y);
    // The counts are taken from the same vectors that are written, so they can't disagree with the
    // lists. Two passes and no dribble skill, for example, give counts of 2 and 0.
    return Entity::FinishRecord<Entity::ManualOperateAction>(
        b, Wire::CreateManualOperateActionDirect(b, shootEnabled, false, 2, 1, 3, static_cast<int>(dribbles.size()),
                                                 &dribbles, static_cast<int>(passes.size()), &offsets,
                                                 static_cast<int>(receivers.size()), &receivers, nullptr, -1, nullptr,
                                                 &automatic));
}

/// The dribble ring's template: its indicator, the aim 5 m ahead of it, and `cancel` under it as the cancel meshes.
inline Ref<DribbleTargetSelector> MakeDribbleRing(const Ref<SceneObject>& cancel) {
    const Ref<SceneObject> ring = New<SceneObject>("DribbleSelector");
    const Ref<DribbleTargetSelector> script = ring->AddComponent<DribbleTargetSelector>();
    script->indicator = New<SceneObject>("Indicator")->transform();
    script->indicator->SetParent(ring->transform());
    script->targetDirectionIndicator = New<SceneObject>("Aim")->transform();
    script->targetDirectionIndicator->SetParent(script->indicator);
    // Set after parenting, so the 5 m are measured from the indicator: turning the indicator
    // swings the aim round it on a circle of that radius.
    script->targetDirectionIndicator->localPosition(Vector3(0, 0, 5));
    cancel->transform()->SetParent(ring->transform(), false);
    // The animator is added here, so the caller passes a bare object.
    script->cancelMeshesAnimator = cancel->AddComponent<Animator>();
    return script;
}

/// A pitch with the user's athlete on the ball at the centre, team-mates where the case puts them, a match camera
/// high behind the user's half, and the pass view with its panel and ring.
struct PassPitch {
    Ref<GameHub> hub = New<SceneObject>("Hub")->AddComponent<GameHub>();
    // Must stay declared before the two views, whose initialisers add them to this panel's object;
    // members are initialised in declaration order.
    Ref<ManualOperatePanel> panel = New<SceneObject>("Panel")->AddComponent<ManualOperatePanel>();
    Ref<ManualOperatePassView> view = panel->sceneObject()->AddComponent<ManualOperatePassView>();
    Ref<ManualOperateDribbleView> dribble = panel->sceneObject()->AddComponent<ManualOperateDribbleView>();
    Ref<Camera> camera;
    Ref<PassTargetSelector> selectorTemplate;

    // Each mate is an id and a world position. Id 0 is taken by the user's athlete, so mates need
    // other ids.
    explicit PassPitch(const std::vector<std::pair<int, Vector3>>& mates) {
        // The field's outline comes from the sample's own rules.
        RunMatch("");
        const Ref<CameraCtrl> ctrl = New<SceneObject>("Camera")->AddComponent<CameraCtrl>();
        camera = ctrl->sceneObject()->AddComponent<Camera>();
        ctrl->camera = camera;
        panel->mainCamera = camera;
        camera->transform()->position(Vector3(0, 40, -40));
        // From 40 up, looking at a point 50 ahead on the ground, the camera tilts down by about 39
        // degrees.
        camera->transform()->LookAt(Vector3(0, 0, 10));
        hub->RegisterPlayer(0, New<SceneObject>("player1")->transform(), nullptr, nullptr);
        for (const auto& [id, at] : mates) {
            // Object names count from 1 and ids from 0, so id 3 becomes "player4", in line with
            // "player1" for id 0.
            const Ref<Transform> mate = New<SceneObject>("player" + std::to_string(id + 1))->transform();
            mate->position(at);
            hub->RegisterPlayer(id, mate, nullptr, nullptr);
        }
        // The same id that the user's athlete is registered under and that Open looks up.
        ManualOperationProcessor::GetInstance()->ManualOperateAthleteId = 0;

        // The 3D selector's template: an arrow, a line for the footprints and the target marker.
        const Ref<SceneObject> selector = New<SceneObject>("PassTargetSelector");
        selectorTemplate = selector->AddComponent<PassTargetSelector>();
        selectorTemplate->indicator = New<SceneObject>("Arrow")->transform();
        selectorTemplate->indicator->SetParent(selector->transform());
        selectorTemplate->line = New<SceneObject>("Line");
        selectorTemplate->line->transform()->SetParent(selector->transform());
        selectorTemplate->targetPositionGo = New<SceneObject>("Target");
        selectorTemplate->targetPositionGo->transform()->SetParent(selector->transform());
        selector->SetActive(false);
        PrefabCache::ManualOperatePassTargetSelectorObj = selector;

        // The ring, whose cancel meshes are the cancel ring of a drag.
        const Ref<SceneObject> ring = MakeDribbleRing(New<SceneObject>("Cancel"))->sceneObject();
        ring->SetActive(false);
        PrefabCache::ManualOperateDribbleSelectorObj = ring;

        // The links run both ways: each view reaches the panel, and the panel reaches both views.
        view->manualOperateView = panel;
        dribble->manualOperateView = panel;
        panel->passView = view;
        panel->dribbleView = dribble;
    }

    // The cache slots and singletons outlive the fixture, so without this the next test would
    // start with this one's templates and last operation type.
    ~PassPitch() {
        PrefabCache::ManualOperatePassTargetSelectorObj = nullptr;
        PrefabCache::ManualOperateDribbleSelectorObj = nullptr;
        EmulatorInput::GetInstance()->ClearManualOperateType();
        ManualOperationProcessor::GetInstance()->CleanManualOperate();
        ManualOperationProcessor::GetInstance()->LastManualOperateType = ManualOperateType::Invalid;
    }

    // Shows a choice. The panel gets the action, position and athlete before the views are
    // initialised; the zero position matches the athlete, whom the constructor leaves where he was
    // created.
    void Open(const Entity::ManualOperateAction& action) {
        panel->ManualOperateAction = action;
        panel->ManualOperateAthletePosition = Vector3::zero();
        panel->ManualOperateAthleteObject = hub->GetPlayerTransform(0)->sceneObject();
        view->InitManualOperatePassStates();
        view->InitPassTargetSelectorObj();
        view->InitPassTargetIndicators();
        dribble->InitManualOperateDribbleUI();
    }

    // Read it only after Open, as the constructor doesn't set passTargetSelectorScript.
    Vector3 Marker() const { return view->passTargetSelectorScript->targetPositionGo->transform()->position(); }

    // Makes a pointer event over a world point by projecting it through the match camera and
    // dropping the depth. The point (0, 0, 10), which the camera looks at, lands in the middle of
    // the picture.
    Ref<UI::PointerEventData> FingerAt(Vector3 world) const {
        const auto event = New<UI::PointerEventData>();
        const Vector3 screen = camera->WorldToScreenPoint(world);
        event->position = Vector2(screen.x, screen.y);
        return event;
    }
};

}
