#pragma once

#include "platform/engine/canvas/graphics/vertex_helper.h"
#include "platform/engine/canvas/surface/canvas.h"
#include "platform/engine/canvas/surface/canvas_renderer.h"
#include "platform/engine/canvas/surface/canvas_updates.h"

namespace qx::Engine::UI {

/// Changes the mesh of the graphic on its scene object, in the order of the components.
class REFLECT IMeshModifier {
public:
    virtual ~IMeshModifier() = default;
    virtual void ModifyMesh(const Ref<VertexHelper>& mesh) = 0;
};

/// The same for the material. Modifiers of both kinds are asked even when they are disabled.
class REFLECT IMaterialModifier {
public:
    virtual ~IMaterialModifier() = default;
    virtual Ref<Material> GetModifiedMaterial(const Ref<Material>& baseMaterial) = 0;
};

/// Something drawn on a canvas. Changes only mark it dirty: mesh and material are rebuilt once, before drawing.
class REFLECT WRAPPED Graphic : public UIBehaviour, public ICanvasElement {
public:
    PROPERTY static Ref<Material> defaultGraphicMaterial() { return Material::BuiltIn(BuiltInShaders::UI); }

    PROPERTY SERIALIZED Color color() const { return ownColor; }
    void color(Color value) { SetShapeSetting(ownColor, value); }
    /// Reads as the default material while it has none of its own.
    PROPERTY SERIALIZED Ref<Material> material() const { return ownMaterial ? ownMaterial : defaultMaterial(); }
    void material(const Ref<Material>& value);
    PROPERTY Ref<Material> defaultMaterial() const { return defaultGraphicMaterial(); }
    /// The material after the modifiers.
    PROPERTY Ref<Material> materialForRendering() const;
    /// Plain white unless overridden.
    PROPERTY virtual Ref<Texture> mainTexture() const;
    /// Whether touches hit it.
    bool raycastTarget = true;

    /// The nearest one on or above its scene object.
    PROPERTY Ref<Canvas> canvas() const { return GetComponentInParent<Canvas>(true); }
    PROPERTY Ref<CanvasRenderer> canvasRenderer() const { return sceneObject()->EnsureComponent<CanvasRenderer>(); }

    // An inactive graphic ignores these, and is all dirty when it is enabled.
    virtual void SetAllDirty();
    virtual void SetLayoutDirty();
    virtual void SetVerticesDirty();
    virtual void SetMaterialDirty();
    void Rebuild(CanvasUpdate step) override;

    /// Gives the rectangle the size of what it shows.
    virtual void SetNativeSize() {}
    /// Whether the point is in the rectangle, and the groups and filters on and above it let a touch through.
    virtual bool Raycast(Vector2 screenPoint, const Ref<Camera>& eventCamera);
    /// The nearest point on a grid of the canvas's pixels through the pivot.
    Vector2 PixelAdjustPoint(Vector2 point) const;

    /// These fade the canvas renderer's colour, and take over from an earlier fade.
    void CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha);
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);

protected:
    Graphic() = default;

    /// Fills an empty mesh; by default with the rectangle, in the graphic's colour.
    virtual void OnPopulateMesh(const Ref<VertexHelper>& mesh);
    /// Runs OnPopulateMesh and the mesh modifiers, and gives the canvas renderer the result.
    virtual void UpdateGeometry();
    /// Gives the canvas renderer materialForRendering and mainTexture, and no alpha texture.
    virtual void UpdateMaterial();

    void OnAttached() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnRectTransformDimensionsChange() override;
    void OnTransformParentChanged() override { SetAllDirty(); }

    template <class T>
    void SetShapeSetting(T& setting, const T& value) {
        if (Store(setting, value))
            SetVerticesDirty();
    }
    /// Pins the rectangle to its lower anchor and gives it that size.
    void Resize(Vector2 size) const;

private:
    void MarkDirty(bool& flag);
    Routine Fade(float duration, bool ignoreTimeScale);

    Color ownColor = Color::white();
    Ref<Material> ownMaterial;
    Ref<RunningRoutine> fading;
    Color fadeTarget;
    bool hasDirtyVertices = false;
    bool hasDirtyMaterial = false;
    bool isScheduled = false;
};

class REFLECT WRAPPED MaskableGraphic : public Graphic {
public:
    /// When false, the masks above it do not cut it.
    PROPERTY SERIALIZED bool maskable() const { return obeysMasks; }
    void maskable(bool value);

protected:
    MaskableGraphic() = default;

private:
    bool obeysMasks = true;
};

}
