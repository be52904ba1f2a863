#pragma once

#include "platform/engine/physics/cloth.h"
#include "platform/engine/render/skinned_mesh_renderer.h"
#include "platform/engine/scene/routine.h"

namespace qx {

/// The two goal nets' cloth and their renderers, which belong to the stadium scene. Main thread only.
class REFLECT GoalNetManager final : public Object {
public:
    /// At this "_AlphaCoefficient" or below a net counts as faded; 1 is opaque.
    static constexpr float FadedAlpha = 0.05f;

    GoalNetManager(const Ref<Engine::Cloth>& goalNet1, const Ref<Engine::Cloth>& goalNet2,
                   const Ref<Engine::SkinnedMeshRenderer>& goalNet1SkinMesh,
                   const Ref<Engine::SkinnedMeshRenderer>& goalNet2SkinMesh);

    /// Both nets still, at once.
    void InitGoalNet() { DisableGoalNet(); }
    /// Both nets' cloth on at once, billowing, then the camera shakes if it shows a replay's goal view.
    void EnableGoalNet();
    /// Both nets still at once.
    void DisableGoalNet();
    /// Two seconds of scaled time, then both nets fade still over half a second.
    Engine::Routine GoalNetFadding();
    /// Sets "_AlphaCoefficient" of both nets' own materials.
    void SetAlpha(float alpha);
    /// Either net is at FadedAlpha or below.
    bool IsTransparent() const;

private:
    Ref<Engine::Cloth> goalNet1;
    Ref<Engine::Cloth> goalNet2;
    Ref<Engine::SkinnedMeshRenderer> goalNet1MeshRenderer;
    Ref<Engine::SkinnedMeshRenderer> goalNet2MeshRenderer;
};

}
