#pragma once

#include "platform/engine/canvas/graphics/graphic.h"

namespace qx::Engine::UI {

/// A mesh modifier that has its graphic rebuilt when it is switched. ModifyMesh should do nothing unless IsActive.
class REFLECT WRAPPED BaseMeshEffect : public UIBehaviour, public IMeshModifier {
protected:
    BaseMeshEffect() = default;

    Ref<Graphic> graphic() const { return GetComponent<Graphic>(); }
    /// Marks the graphic's mesh for rebuilding, if there is a graphic.
    void SetGraphicDirty() const {
        if (const Ref<Graphic> target = graphic())
            target->SetVerticesDirty();
    }

    void OnEnable() override { SetGraphicDirty(); }
    void OnDisable() override { SetGraphicDirty(); }
};

}
