/*
 * Takes its canvas on start and schedules the destruction of its own object.
 */
#include "match/results/settlement/match_break.h"

#include "match/cutscenes/camera/camera_ctrl.h"
#include "platform/engine/canvas/surface/canvas.h"
#include "platform/engine/render/camera.h"
#include "platform/engine/scene/waits.h"

namespace qx::CoreGame::UI::Views {

void MatchBreak::Start() {
    PATCHABLE();
    canvas = GetComponent<Engine::Canvas>();
    StartRoutine(delayDestroy());
}

void MatchBreak::setCamera() {
    PATCHABLE();
    // The canvas is fetched in Start, so an earlier call does nothing.
    if (!canvas)
        return;
    if (canvas->renderMode() == Engine::RenderMode::ScreenSpaceCamera && canvas->worldCamera())
        return;
    const Ref<CameraCtrl> ctrl = CameraCtrl::GetInstance();
    canvas->renderMode(Engine::RenderMode::ScreenSpaceCamera);
    // Without a CameraCtrl the camera becomes null; the check above then lets a later call try
    // again.
    canvas->worldCamera(ctrl ? ctrl->camera : nullptr);
}

namespace {

// The delay is copied when the routine is created, so changing durableTime afterwards has no
// effect.
Engine::Routine DelayDestroySteps(Ref<MatchBreak> self, float seconds) {
    co_yield New<Engine::WaitForSeconds>(seconds);
    Engine::EngineObject::Destroy(self->sceneObject());
}

}

Engine::Routine MatchBreak::delayDestroy() {
    PATCHABLE();
    return DelayDestroySteps(this, durableTime);
}

}
