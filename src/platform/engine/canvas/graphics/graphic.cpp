/*
 * Keeps a graphic's mesh and material in step with its settings, and handles its hit tests and
 * colour fades. Setters end in MarkDirty, which schedules one rebuild however many changes come;
 * Rebuild then runs UpdateGeometry and UpdateMaterial as the flags demand, and both hand their
 * results to the canvas renderer. Fades bypass this path: they set the renderer's colour directly
 * and leave the graphic's own colour and mesh alone.
 */
#include "platform/engine/canvas/graphics/graphic.h"

#include "platform/engine/canvas/layout/layout.h"
#include "platform/engine/canvas/rect_transform_utility.h"
#include "platform/engine/canvas/surface/canvas_batches.h"
#include "platform/engine/frame/time.h"
#include "platform/engine/render/texture2d.h"
#include "platform/runtime/console.h"

namespace qx::Engine::UI {

void Graphic::material(const Ref<Material>& value) {
    if (Store(ownMaterial, value))
        SetMaterialDirty();
}

// Worked out anew at each call; each modifier receives what the one before it returned.
Ref<Material> Graphic::materialForRendering() const {
    Ref<Material> result = material();
    for (const Ref<IMaterialModifier>& modifier : GetComponents<IMaterialModifier>())
        result = modifier->GetModifiedMaterial(result);
    return result;
}

Ref<Texture> Graphic::mainTexture() const {
    // Only a material of its own is asked for a texture. With the default material the result is
    // white.
    const Ref<Texture> own = ownMaterial ? ownMaterial->mainTexture() : nullptr;
    return own ? own : Ref<Texture>(Texture2D::whiteTexture());
}

void Graphic::SetAllDirty() {
    SetLayoutDirty();
    SetVerticesDirty();
    SetMaterialDirty();
}

void Graphic::SetLayoutDirty() {
    if (IsActive())
        LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
}

void Graphic::SetVerticesDirty() {
    MarkDirty(hasDirtyVertices);
}

void Graphic::SetMaterialDirty() {
    MarkDirty(hasDirtyMaterial);
}

void Graphic::Rebuild(CanvasUpdate step) {
    if (step != CanvasUpdate::PreRender)
        return;
    // Cleared before the work, as each dirty flag is, so a change made during the rebuild
    // schedules another one and is not lost.
    isScheduled = false;
    if (IsActive() && std::exchange(hasDirtyVertices, false))
        Guarded("building a mesh", [this] { UpdateGeometry(); });
    // Asked again, because code that builds the mesh may have disabled the graphic.
    if (IsActive() && std::exchange(hasDirtyMaterial, false))
        UpdateMaterial();
}

bool Graphic::Raycast(Vector2 screenPoint, const Ref<Camera>& eventCamera) {
    // The rectangle is tested before the groups and the walk up the parents, so most misses end
    // early.
    if (!IsActive() || !RectTransformUtility::RectangleContainsScreenPoint(rectTransform(), screenPoint, eventCamera) ||
        !CanvasGroup::EffectOn(*transform()).blocksRaycasts)
        return false;
    for (Ref<Transform> place = transform(); place; place = place->parent()) {
        const Ref<Canvas> canvasHere = place->GetComponent<Canvas>();
        for (const auto& filter : ComponentsInEffect<ICanvasRaycastFilter>(*place->sceneObject()))
            if (!filter->IsRaycastLocationValid(screenPoint, eventCamera))
                return false;
        // A canvas that sorts itself ends the walk, but only after the filters on its own scene
        // object have been asked.
        if (canvasHere && canvasHere->SortsItself())
            break;
    }
    return true;
}

// With a scale of 2, a coordinate of 3.3 becomes 6.6 pixels, rounds to 7 and returns as 3.5.
// Without a canvas it rounds to whole units.
Vector2 Graphic::PixelAdjustPoint(Vector2 point) const {
    const Ref<Canvas> surface = canvas();
    const float scale = surface ? surface->scaleFactor() : 1;
    return Vector2(Mathf::Round(point.x * scale), Mathf::Round(point.y * scale)) / scale;
}

void Graphic::CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha) {
    StopRoutine(std::exchange(fading, nullptr));
    // Without useAlpha the current alpha is the target, so it holds still during the fade. The
    // target is a field so that OnDisable can finish the fade.
    fadeTarget = {target.r, target.g, target.b, useAlpha ? target.a : canvasRenderer()->GetAlpha()};
    // With no duration, on an inactive graphic or at the target already, the colour is set at once
    // and no routine starts.
    if (duration > 0 && IsActive() && fadeTarget != canvasRenderer()->GetColor())
        fading = StartRoutine(Fade(duration, ignoreTimeScale));
    else
        canvasRenderer()->SetColor(fadeTarget);
}

// Takes the tint as it is now, so a colour fade under way stops at its present tint while the
// alpha goes on.
void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
    const Color tint = canvasRenderer()->GetColor();
    CrossFadeColor({tint.r, tint.g, tint.b, alpha}, duration, ignoreTimeScale, true);
}

void Graphic::OnPopulateMesh(const Ref<VertexHelper>& mesh) {
    mesh->AddRect(rectTransform()->rect(), ownColor, {0, 0, 1, 1});
}

void Graphic::UpdateGeometry() {
    const Ref<VertexHelper> mesh = New<VertexHelper>();
    // A rectangle with a negative side gives an empty mesh, which the modifiers still receive and
    // which replaces the old one.
    if (const Rect rect = rectTransform()->rect(); rect.width >= 0 && rect.height >= 0)
        OnPopulateMesh(mesh);
    for (const Ref<IMeshModifier>& modifier : GetComponents<IMeshModifier>())
        modifier->ModifyMesh(mesh);
    // A modifier may have disabled the graphic. OnDisable has then cleared the renderer, and
    // copying the mesh would fill it again.
    if (IsActive())
        mesh->CopyTo(*canvasRenderer());
}

void Graphic::UpdateMaterial() {
    canvasRenderer()->SetMaterial(materialForRendering(), mainTexture());
    canvasRenderer()->SetAlphaTexture(nullptr);
}

void Graphic::OnAttached() {
    UIBehaviour::OnAttached();
    // Called for its effect: it adds the canvas renderer if there is none.
    canvasRenderer();
}

void Graphic::OnEnable() {
    CanvasBatches::NoteStructureChange();
    SetAllDirty();
}

void Graphic::OnDisable() {
    CanvasBatches::NoteStructureChange();
    // Asks for the layout directly, because SetLayoutDirty ignores a graphic that is no longer
    // active.
    LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
    // Does not go through canvasRenderer(), which would add a renderer to an object that has none.
    const Ref<CanvasRenderer> renderer = GetComponent<CanvasRenderer>();
    if (!renderer)
        return;
    renderer->Clear();
    // A fade cut short jumps to its target, so the graphic has its final colour when it is enabled
    // again.
    if (fading)
        renderer->SetColor(fadeTarget);
    StopRoutine(std::exchange(fading, nullptr));
}

void Graphic::OnRectTransformDimensionsChange() {
    SetVerticesDirty();
    SetLayoutDirty();
}

void Graphic::Resize(Vector2 size) const {
    // With both anchors in one place the size delta is the whole size; with anchors apart it would
    // be added to the distance between them.
    rectTransform()->anchorMax(rectTransform()->anchorMin());
    rectTransform()->sizeDelta(size);
}

void Graphic::MarkDirty(bool& flag) {
    if (!IsActive())
        return;
    // Both flags share one place in the schedule: a second change before the rebuild only sets its
    // flag.
    if (!isScheduled)
        CanvasUpdates::Schedule(this, CanvasUpdate::PreRender);
    flag = isScheduled = true;
}

Routine Graphic::Fade(float duration, bool ignoreTimeScale) {
    const Color start = canvasRenderer()->GetColor();
    for (float elapsed = 0; elapsed < duration;) {
        co_yield nullptr;
        elapsed += ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime();
        // Blends from the starting colour and not from the last one, so the fade is linear. The
        // last step sets the exact target, even when a long frame overshoots the duration.
        canvasRenderer()->SetColor(elapsed < duration ? Color::Lerp(start, fadeTarget, elapsed / duration)
                                                      : fadeTarget);
    }
    // Marks the fade as over, so that OnDisable leaves the colour alone.
    fading = nullptr;
}

// Whether masks cut a graphic is noted as a change of structure, and its mesh and material are not
// marked dirty.
void MaskableGraphic::maskable(bool value) {
    if (Store(obeysMasks, value))
        CanvasBatches::NoteStructureChange();
}

}
