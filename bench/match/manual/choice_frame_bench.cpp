#include "match/cutscenes/camera/camera_ctrl.h"
#include "match/host/hub/game_hub.h"
#include "match/host/records/wire.h"
#include "match/hud/prefab_cache.h"
#include "match/manual/choice/manual_operate_button.h"
#include "match/manual/choice/manual_operate_dribble_view.h"
#include "match/manual/choice/manual_operate_panel.h"
#include "match/manual/choice/manual_operate_pass_view.h"
#include "match/manual/choice/manual_operate_selector.h"
#include "match/manual/choice/manual_operation_processor.h"
#include "match/manual/choice_pitch.h"
#include "platform/engine/canvas/events/event_system.h"
#include "platform/engine/canvas/events/graphic_raycaster.h"
#include "platform/engine/canvas/graphics/image.h"
#include "platform/engine/canvas/rect_transform.h"
#include "platform/engine/canvas/surface/canvas.h"
#include "platform/engine/input/input.h"
#include "platform/engine/render/camera.h"
#include "platform/engine/render/device/device.h"
#include "platform/engine/render/drawing.h"
#include "platform/engine/render/light.h"
#include "platform/engine/render/mesh_renderer.h"
#include "platform/engine/render/quality_settings.h"
#include "platform/engine/render/screen.h"
#include "platform/engine/scene/scene.h"
#include "platform/engine/scene/scene_manager.h"
#include "support/frames.h"
#include "support/match_models.h"
#include "support/shapes.h"
#include "support/timing.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace qx {
namespace {

using namespace Engine;
using Bench::Box;
namespace Wire = ::CoreGame::Entity;

constexpr int framesPerRound = 10;

/// A part of a template: a box of that size and colour under `parent`, at a local point.
Ref<SceneObject> Part(const std::string& name, const Ref<SceneObject>& parent, Vector3 half, Vector3 at, Color colour) {
    const auto object = New<SceneObject>(name);
    if (parent)
        object->transform()->SetParent(parent->transform(), false);
    object->transform()->localPosition(at);
    object->AddComponent<MeshFilter>()->sharedMesh = Box(half);
    const auto renderer = object->AddComponent<MeshRenderer>();
    renderer->sharedMaterial(New<Material>(Shader::Find(BuiltInShaders::Standard)));
    renderer->sharedMaterial()->color(colour);
    return object;
}

/// Three receivers ahead of the athlete on the ball, and the simulation's own dribble straight on.
Entity::ManualOperateAction Choice(const std::vector<int>& receivers) {
    flatbuffers::FlatBufferBuilder b(512);
    const Wire::Vector2 target(0, 12);
    const std::vector<flatbuffers::Offset<Wire::ManualPass>> passes{
        Wire::CreateManualPassDirect(b, receivers[1], &target, nullptr, nullptr, "Ground", 0, "", 1)};
    const Wire::Vector2 automatic(0, 5);
    return Entity::FinishRecord<Entity::ManualOperateAction>(
        b, Wire::CreateManualOperateActionDirect(b, false, false, 2, 1, 3, 0, nullptr, 1, &passes,
                                                 static_cast<int>(receivers.size()), &receivers, nullptr, -1, nullptr,
                                                 &automatic));
}

/// A lit pitch with 22 figures and the sun's shadow at 1280 by 720, seen from high behind the user's half, with an
/// open attack choice: the ring under the athlete on the ball with its trails and flying ball, the 3D selector, the
/// catch footprints, and the drag handle on an overlay canvas that takes the finger.
struct ChoicePitch {
    ChoicePitch() {
        // The field's outline comes from the sample's own rules.
        Testing::RunMatch("");
        QualitySettings::SetQualityLevel(2);
        Screen::SetResolution(1280, 720, false);
        const auto eye = New<SceneObject>("Camera");
        eye->tag("MainCamera");
        camera = eye->AddComponent<Camera>();
        camera->transform()->position({0, 30, -30});
        camera->transform()->LookAt(Vector3(0, 0, 8));
        const Ref<CameraCtrl> ctrl = eye->AddComponent<CameraCtrl>();
        ctrl->camera = camera;
        const auto sun = New<SceneObject>("Sun")->AddComponent<Light>();
        sun->shadows = LightShadows::Soft;
        sun->transform()->eulerAngles({50, -30, 0});
        objects = {eye, sun->sceneObject()};
        objects.push_back(Part("Pitch", nullptr, {60, 0.05f, 40}, {0, -0.1f, 0}, Color(0.2f, 0.55f, 0.25f, 1)));
        for (int athlete = 0; athlete < 22; ++athlete) {
            const int side = athlete / 11;
            const Vector3 at = athlete == 0 ? Vector3::zero() : Vector3((athlete % 11 - 5) * 4.0f, 0, side * 12.0f + 3);
            objects.push_back(Part("player" + std::to_string(athlete + 1), nullptr, {0.3f, 0.9f, 0.2f}, at,
                                   athlete < 11 ? Color::red() : Color::blue()));
            hub->RegisterPlayer(athlete, objects.back()->transform(), nullptr, nullptr);
        }
        ManualOperationProcessor::GetInstance()->ManualOperateAthleteId = 0;
        MakeTemplates();
        MakeCanvas();
        Open();
    }
    // What it made goes, so that the benchmarks after it do not draw its pitch too.
    ~ChoicePitch() {
        const std::vector<Ref<SceneObject>> roots = SceneManager::GetActiveScene()->Roots();
        for (const Ref<SceneObject>& root : roots)
            if (std::ranges::find(earlier, root) == earlier.end())
                EngineObject::DestroyImmediate(root);
        PrefabCache::ManualOperatePassTargetSelectorObj = nullptr;
        PrefabCache::ManualOperateDribbleSelectorObj = nullptr;
        PrefabCache::CatchFootPrint = nullptr;
        PrefabCache::PassSelector2D = nullptr;
    }

    void MakeTemplates() {
        const Ref<SceneObject> selector = New<SceneObject>("PassTargetSelector");
        const Ref<PassTargetSelector> script = selector->AddComponent<PassTargetSelector>();
        script->indicator = Part("Arrow", selector, {0.2f, 0.01f, 0.8f}, {}, Color(1, 0.9f, 0.2f, 1))->transform();
        script->line = Part("Line", selector, {0.05f, 0.01f, 0.05f}, {}, Color::white());
        script->targetPositionGo = Part("Target", selector, {0.5f, 0.01f, 0.5f}, {}, Color(1, 0.9f, 0.2f, 1));
        selector->SetActive(false);
        PrefabCache::ManualOperatePassTargetSelectorObj = selector;

        const Ref<SceneObject> cancel = Part("Cancel", nullptr, {2, 0.01f, 2}, {}, Color::red());
        const Ref<DribbleTargetSelector> ringScript = Testing::MakeDribbleRing(cancel);
        const Ref<SceneObject> ring = ringScript->sceneObject();
        ringScript->groundPassTrailObj =
            Part("GroundTrail", ringScript->indicator->sceneObject(), {0.5f, 0.01f, 5}, {0, 0, 5}, Color::white());
        ringScript->highPassTrailObj =
            Part("HighTrail", ringScript->indicator->sceneObject(), {0.5f, 0.01f, 5}, {0, 0, 5}, Color::white());
        ringScript->flyBallObj =
            Part("FlyBall", ringScript->groundPassTrailObj, {0.11f, 0.11f, 0.11f}, {}, Color::white());
        ringScript->unpressedWithBallCircle = Part("Unpressed", ring, {1, 0.01f, 1}, {}, Color::white());
        cancel->SetActive(false);
        ring->SetActive(false);
        PrefabCache::ManualOperateDribbleSelectorObj = ring;

        const Ref<SceneObject> footprints = New<SceneObject>("CatchFootPrint");
        for (int step = 0; step < 36; ++step)
            Part("FootPrint", footprints, {0.1f, 0.01f, 0.15f}, {step % 2 ? 0.15f : -0.15f, 0, 0.7f * step},
                 Color::white());
        footprints->SetActive(false);
        PrefabCache::CatchFootPrint = footprints;

        const Ref<SceneObject> handle = New<SceneObject>("PassSelector2D");
        handle->AddComponent<RectTransform>()->sizeDelta(Vector2(160, 160));
        handle->AddComponent<UI::Image>()->color(Color(1, 1, 1, 0.3f));
        handle->AddComponent<ManualOperateEventHandler>();
        handle->SetActive(false);
        PrefabCache::PassSelector2D = handle;
    }

    void MakeCanvas() {
        const Ref<SceneObject> events = New<SceneObject>("EventSystem");
        events->AddComponent<UI::EventSystem>();
        canvas = New<SceneObject>("Hud");
        canvas->AddComponent<UI::GraphicRaycaster>();
        objects.push_back(events);
        objects.push_back(canvas);
    }

    void Open() {
        panel->mainCamera = camera;
        view->manualOperateView = panel;
        dribble->manualOperateView = panel;
        panel->passView = view;
        panel->dribbleView = dribble;
        view->Init();
        dribble->Init();
        panel->ManualOperateAction = Choice({13, 16, 18});
        panel->ManualOperateAthletePosition = Vector3::zero();
        panel->ManualOperateAthleteObject = hub->GetPlayerTransform(0)->sceneObject();
        view->InitManualOperatePassStates();
        view->InitManualPassSelectorUI();
        dribble->InitManualOperateDribbleUI();
        view->ActivatedSelectorObjs();
        dribble->ActivatedSelectorObjs();
        // The interface's labels would keep the handle under the athlete; the camera stands still here.
        const Ref<RectTransform> handle = Cast<RectTransform>(view->passSelector2DObj->transform());
        handle->SetParent(canvas->transform(), false);
        const Vector3 athlete = camera->WorldToScreenPoint(Vector3::zero());
        start = Vector2(athlete.x, athlete.y);
        handle->position(Vector3(start.x, start.y, 0));
        putAway = {panel->sceneObject(), view->passSelector2DObj, dribble->DribbleSelectorObj(),
                   view->passTargetSelector, view->catchFootPrintsObj};
    }

    /// The finger's point at a frame: out from the athlete and round an arc over the three receivers, never back
    /// onto the cancel ring.
    Vector2 FingerAt(int frame) const {
        const float angle = 1.2f * std::sin(0.37f * static_cast<float>(frame));
        const float reach = 220 + 60 * std::sin(0.23f * static_cast<float>(frame));
        return start + Vector2(std::sin(angle), std::cos(angle)) * reach;
    }

    /// A frame drawn and waited for, with the finger moved on.
    void Frame() {
        Input::InjectTouch(0, TouchPhase::Moved, FingerAt(++frame));
        Testing::RunFrames();
        Drawing::CatchUp();
        Device::Get().Read(*Drawing::ScreenTexture(), {0, 0, 1, 1});
    }

    void SetChoiceShown(bool shown) {
        for (const Ref<SceneObject>& object : putAway)
            if (object)
                object->SetActive(shown);
        // Put away, the choice takes no drags either.
        panel->IsInOperating = shown;
    }

    const std::vector<Ref<SceneObject>> earlier = SceneManager::GetActiveScene()->Roots();
    Ref<GameHub> hub = New<SceneObject>("Hub")->AddComponent<GameHub>();
    Ref<ManualOperatePanel> panel = New<SceneObject>("Panel")->AddComponent<ManualOperatePanel>();
    Ref<ManualOperatePassView> view = panel->sceneObject()->AddComponent<ManualOperatePassView>();
    Ref<ManualOperateDribbleView> dribble = panel->sceneObject()->AddComponent<ManualOperateDribbleView>();
    Ref<Camera> camera;
    Ref<SceneObject> canvas;
    std::vector<Ref<SceneObject>> objects;
    std::vector<Ref<SceneObject>> putAway;
    Vector2 start;
    int frame = 0;
};

// A frame of an open attack choice while the finger drags from the handle: the target, the receiver, the catch
// route and its footprints, the trail with its flying ball and threat colour, and the cancel ring follow it. The
// baseline is the same frame, the finger moving too, with the choice put away.
void DraggedChoiceFrameAgainstThePutAwayChoice(benchmark::State& state) {
    ChoicePitch pitch;
    Input::InjectTouch(0, TouchPhase::Began, pitch.start);
    Testing::RunFrames();
    if (!pitch.panel->IsInOperating)
        return state.SkipWithError("The finger did not take the drag handle.");
    for (int warm = 0; warm < 10; ++warm)
        pitch.Frame();
    if (pitch.view->currentPassTargetIndex < 0 || !pitch.view->isBallFly)
        return state.SkipWithError("The drag shows no receiver.");
    // Each measured frame must have moved the target with the finger, or the ratio would hide that the drag got lost.
    int followed = 0;
    int measuredFrames = 0;
    const auto marker = [&] { return pitch.view->passTargetSelectorScript->targetPositionGo->transform()->position(); };
    Bench::ReportRatio(
        state,
        {.what = "a drawn 1280x720 frame of an open attack choice under a dragging finger",
         .against = "the same frame with the choice put away",
         .limit = 1.5},
        framesPerRound,
        [&] {
            pitch.SetChoiceShown(true);
            for (int frame = 0; frame < framesPerRound; ++frame) {
                const Vector3 before = marker();
                pitch.Frame();
                followed += marker() != before ? 1 : 0;
                ++measuredFrames;
            }
        },
        [&] {
            pitch.SetChoiceShown(false);
            for (int frame = 0; frame < framesPerRound; ++frame)
                pitch.Frame();
        });
    Bench::ReportCount(state, "measured frames whose target did not follow the finger",
                       static_cast<double>(measuredFrames - followed), 0);
    Input::InjectTouch(0, TouchPhase::Canceled, pitch.start);
}
QX_BENCHMARK(DraggedChoiceFrameAgainstThePutAwayChoice);

}
}
