/*
 * Keeps the quality level that the scripts set and changes the screen resolution. A change
 * normally runs as a routine over two frame ends, hosted by a component on the "ContinuedCamera"
 * object, with the other cameras switched off in between. The level and the first-change flag are
 * static and atomic.
 */
#include "foundation/quality/quality_manager.h"

#include "foundation/helpers/scene_helpers.h"
#include "foundation/logging/log.h"
#include "foundation/platform/plat_dependant.h"
#include "platform/engine/render/camera.h"
#include "platform/engine/render/screen.h"
#include "platform/engine/scene/waits.h"

namespace qx {

using namespace Engine;
using MatchConstants::QualityLevel;

void QualityManager::SetLevel(const std::optional<std::string>& deviceLevel) {
    // The comparison is exact, so "High" and none both give Low. Invalid is never stored here,
    // which is how GetLevel knows that no level was set.
    _currQualityLevel = deviceLevel == "high"     ? QualityLevel::High
                        : deviceLevel == "middle" ? QualityLevel::Middle
                                                  : QualityLevel::Low;
}

int QualityManager::GetLevel() {
    if (const QualityLevel level = _currQualityLevel; level != QualityLevel::Invalid)
        return static_cast<int>(level);
    Log::Error("[QualityManager] 调用GetLevel 接口时 还没有进行初始化 SetLevel 调用");
    return static_cast<int>(QualityLevel::Low);
}

int QualityManager::GetTotalMemory() {
    return PlatDependant::GetTotalMemory();
}

void QualityManager::OnChanageResolution(int width, int height, bool fullscreen) {
    // The exchange sets the flag and reads its old value in one step, so a later call changes
    // nothing, even with another size.
    if (!hasChangedResolution.exchange(true))
        SetQualityResolution(width, height, fullscreen);
}

void QualityManager::SetQualityResolution(int width, int height, bool fullscreen) {
    const Ref<SceneObject> continued = SceneObject::Find("ContinuedCamera");
    // A routine needs a component to run on, so each change adds one to the object.
    const Ref<DontDestroyMono> host = continued ? continued->AddComponent<DontDestroyMono>() : nullptr;
    if (host) {
        host->StartRoutine(ChangeBehind(continued->GetComponent<Camera>(), width, height, fullscreen));
        return;
    }
    if (continued)
        Log::Error("OnChanageResolution ====> DontDestroyMono is null");
    else
        Log::Error("OnChanageResolution ====> ContinuedCamera is null");
    // Without a host the change is made at once, and no camera is switched off.
    Screen::SetResolution(width, height, fullscreen);
}

// Parameters are taken by value because the routine runs on after its caller has returned.
Routine QualityManager::ChangeBehind(Ref<Camera> continued, int width, int height, bool fullscreen) {
    co_yield New<WaitForEndOfFrame>();
    // The list is kept across the wait, so the cameras switched off are the ones switched on
    // again.
    const Array<Ref<Camera>> cameras = Camera::allCameras();
    // A size that is refused must not leave the cameras off.
    Screen::SetResolution(width, height, fullscreen);
    for (const Ref<Camera>& camera : cameras)
        if (camera != continued)
            camera->enabled(false);
    co_yield New<WaitForEndOfFrame>();
    for (const Ref<Camera>& camera : cameras)
        if (camera)
            camera->enabled(true);
}

}
