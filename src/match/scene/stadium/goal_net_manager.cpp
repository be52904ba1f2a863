/*
 * Switches the cloth of the two goal nets on and off, at once or by a delayed fade, and sets or
 * reads their transparency through the renderers' materials. Any net or renderer may be missing;
 * each method tests it and carries on with the other.
 */
#include "match/scene/stadium/goal_net_manager.h"

#include "match/cutscenes/camera/camera_ctrl.h"
#include "platform/engine/scene/waits.h"

namespace qx {

using namespace Engine;

namespace {

constexpr float FadeDelay = 2;
constexpr float FadeTime = 0.5f;
constexpr float Billow = 50;

}

GoalNetManager::GoalNetManager(const Ref<Cloth>& goalNet1, const Ref<Cloth>& goalNet2,
                               const Ref<SkinnedMeshRenderer>& goalNet1SkinMesh,
                               const Ref<SkinnedMeshRenderer>& goalNet2SkinMesh)
    : goalNet1(goalNet1), goalNet2(goalNet2), goalNet1MeshRenderer(goalNet1SkinMesh),
      goalNet2MeshRenderer(goalNet2SkinMesh) {}

void GoalNetManager::EnableGoalNet() {
    for (const Ref<Cloth>& net : {goalNet1, goalNet2})
        if (net) {
            // A fade time of 0 switches the cloth on without a transition.
            net->SetEnabledFading(true, 0);
            net->randomAcceleration = {Billow, Billow, Billow};
        }
    if (const Ref<CameraCtrl> camera = CameraCtrl::GetInstance())
        camera->CheckGoalViewCameraShake();
}

void GoalNetManager::DisableGoalNet() {
    for (const Ref<Cloth>& net : {goalNet1, goalNet2})
        if (net)
            net->SetEnabledFading(false, 0);
}

Routine GoalNetManager::GoalNetFadding() {
    // The routine belongs to the stadium; a net destroyed meanwhile tests false.
    const Ref<Cloth> first = goalNet1;
    const Ref<Cloth> second = goalNet2;
    // After the wait only the local references are used, so the routine does not need the manager
    // by then. Fading starts after 2 seconds and takes 0.5, which ends it about 2.5 seconds after
    // the start.
    co_yield New<WaitForSeconds>(FadeDelay);
    for (const Ref<Cloth>& net : {first, second})
        if (net)
            net->SetEnabledFading(false, FadeTime);
}

void GoalNetManager::SetAlpha(float alpha) {
    for (const Ref<SkinnedMeshRenderer>& net : {goalNet1MeshRenderer, goalNet2MeshRenderer})
        if (net)
            if (const Ref<Material> material = net->material())
                material->SetFloat("_AlphaCoefficient", alpha);
}

// One net at or below FadedAlpha is enough for true. Missing renderers or materials are passed
// over, so with neither net the answer is false.
bool GoalNetManager::IsTransparent() const {
    for (const Ref<SkinnedMeshRenderer>& net : {goalNet1MeshRenderer, goalNet2MeshRenderer})
        if (net)
            if (const Ref<Material> material = net->sharedMaterial())
                if (material->GetFloat("_AlphaCoefficient") <= FadedAlpha)
                    return true;
    return false;
}

}
