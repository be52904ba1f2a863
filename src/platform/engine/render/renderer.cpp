#include "platform/engine/render/renderer.h"

#include "platform/engine/animator/animator.h"
#include "platform/engine/render/box_maths.h"
#include "platform/engine/render/camera.h"
#include "platform/engine/render/caster_shape.h"
#include "platform/engine/render/drawing.h"
#include "platform/engine/render/shader.h"
#include "platform/engine/render/sorting_layer.h"
#include "platform/engine/scene/transform.h"

namespace qx::Engine {

namespace {

/// How long a unit of the mesh's space can become in the world where the call draws it, at most.
float LargestScale(const DrawCall& call) {
    const auto longestAxis = [](const Matrix4x4& matrix) {
        float longest = 0;
        for (int column = 0; column < 3; ++column)
            longest = std::max(longest, Vector3(matrix.elements[column * 4], matrix.elements[column * 4 + 1],
                                                matrix.elements[column * 4 + 2])
                                            .magnitude());
        return longest;
    };
    float bones = call.skin.empty() ? 1.0f : 0.0f;
    for (const Matrix4x4& bone : call.bones)
        bones = std::max(bones, longestAxis(bone));
    return bones * longestAxis(call.transform);
}

/// How far in the mesh's space the call's surface may stray in the pass's picture, from the point of `box` (where it
/// is drawn, in the world) nearest to the camera; 0 where it is to be drawn whole.
float DetailTolerance(const DrawPass& pass, const DrawCall& call, const std::optional<Bounds>& box) {
    if (!(pass.detailReach > 0) || !pass.camera || !box || call.skin.empty())
        return 0;
    const Vector3 eye = pass.camera->transform()->position();
    const Vector3 least = box->min();
    const Vector3 greatest = box->max();
    const Vector3 nearest(std::clamp(eye.x, least.x, greatest.x), std::clamp(eye.y, least.y, greatest.y),
                          std::clamp(eye.z, least.z, greatest.z));
    const float scale = LargestScale(call);
    return scale > 0 ? pass.detailReach * (nearest - eye).magnitude() / scale : 0;
}

/// The direction along which the shader's flattening lays vertices down, as the material gives it.
Vector3 FlatteningDirection(const ShaderSource::Flattening& flattening, const Material& material) {
    const Vector4 given = material.GetVector(flattening.direction);
    // As the shader's own guard has it.
    return given.y < -1e-4f ? Vector3(given.x, given.y, given.z) : Vector3(0, -1, 0);
}

/// Where the shader's flattening takes the part of `box` that it lays down, or none where it lays none of it.
std::optional<Bounds> Flattened(const Bounds& box, const ShaderSource::Flattening& flattening,
                                const Material& material) {
    if (box.max().y < flattening.floor)
        return std::nullopt;
    const Vector3 light = FlatteningDirection(flattening, material);
    const Vector3 least(box.min().x, std::max(box.min().y, flattening.floor), box.min().z);
    const Vector3 most = box.max();
    // The flattening is linear, so the corners of the part laid down bound where all of it goes.
    Vector3 low = Vector3::one() * Mathf::Infinity;
    Vector3 high = Vector3::one() * -Mathf::Infinity;
    for (int corner = 0; corner < 8; ++corner) {
        const Vector3 point(corner & 1 ? most.x : least.x, corner & 2 ? most.y : least.y,
                            corner & 4 ? most.z : least.z);
        const float along = point.y / light.y;
        const Vector3 laid(point.x - light.x * along, flattening.level, point.z - light.z * along);
        low = {std::min(low.x, laid.x), flattening.level, std::min(low.z, laid.z)};
        high = {std::max(high.x, laid.x), flattening.level, std::max(high.z, laid.z)};
    }
    return Bounds((low + high) / 2, high - low);
}

/// DetailTolerance for a part whose shader lays it flat: what it draws is the outline of the surface laid down, seen
/// where it lies on the ground, and the flattening lengthens a step of the surface by up to the length of its
/// direction over the part of it that goes down, so the surface may stray that much less. 0 where the shader does
/// not say how it lays its vertices down, or lays none of them down.
float FlattenedTolerance(const DrawPass& pass, const DrawCall& call, const Material& material) {
    const Ref<Shader> shader = material.shader();
    if (!shader || !call.bounds)
        return 0;
    const std::optional<ShaderSource::Flattening>& flattening = shader->Source().flattening;
    if (!flattening)
        return 0;
    const Vector3 light = FlatteningDirection(*flattening, material);
    const float stretch = light.magnitude() / -light.y;
    const float tolerance = DetailTolerance(pass, call, Flattened(*call.bounds, *flattening, material)) / stretch;
    return std::isfinite(tolerance) ? tolerance : 0;
}

}

void Renderer::sharedMaterials(const Array<Ref<Material>>& value) {
    slots = value.Items();
}

void Renderer::sharedMaterial(const Ref<Material>& value) {
    if (slots.empty())
        slots.emplace_back();
    slots.front() = value;
}

Array<Ref<Material>> Renderer::materials() {
    for (size_t slot = 0; slot < slots.size(); ++slot)
        OwnMaterialAt(slot);
    return sharedMaterials();
}

Ref<Material> Renderer::material() {
    if (slots.empty())
        slots.emplace_back();
    return OwnMaterialAt(0);
}

void Renderer::DrawWithMaterials(const DrawPass& pass, DrawCall call) const {
    DrawParts(pass, call, nullptr);
}

void Renderer::DrawWithMaterials(const DrawPass& pass, DrawCall call, const Mesh& mesh) const {
    call.cache = &mesh.GpuCopy();
    call.version = mesh.Version();
    call.cachedIndices = mesh.DrawIndices();
    DrawParts(pass, call, &mesh);
}

void Renderer::DrawParts(const DrawPass& pass, DrawCall& call, const Mesh* mesh) const {
    const size_t slotCount = std::max<size_t>(slots.size(), 1);
    if (pass.isShadowPass) {
        // The whole mesh casts its shadow at once, where any of its materials is opaque.
        if (CastsShadows()) {
            if (mesh)
                call.indices = mesh->DrawIndices();
            if (const CasterShape* coarse =
                    mesh && pass.casterTolerance > 0
                        ? mesh->SimplifiedCaster(pass.casterTolerance / LargestScale(call), pass.shadowPass)
                        : nullptr) {
                call.vertices = coarse->vertices;
                call.skin = call.skin.empty() ? std::span<const SkinVertex>() : coarse->skin;
                call.indices = coarse->indices;
                call.cachedIndices = coarse->indices;
                call.cache = &coarse->gpuCopy;
            }
            call.material =
                Material::BuiltIn(CastsOneSided() ? BuiltInShaders::ShadowCasterCulled : BuiltInShaders::ShadowCaster)
                    .Get();
            pass.Draw(call);
        }
        return;
    }
    if (shadowCastingMode == ShadowCastingMode::ShadowsOnly)
        return;
    call.receivesShadows = receiveShadows;
    call.movesWithAFigure = call.skin.empty() && HangsOnAFigure();
    call.castsShadows = CastsShadows();
    call.caster = this;
    const int parts = mesh ? mesh->subMeshCount() : 1;
    // A shader that moves the vertices puts them elsewhere than the box and the tolerance say, unless it lays them
    // flat as it says.
    const bool movesVertices = MovesVertices();
    const float tolerance = mesh && !movesVertices ? DetailTolerance(pass, call, call.bounds) : 0;
    for (size_t slot = 0; slot < slotCount; ++slot) {
        DrawCall part = call;
        const int index = std::min(static_cast<int>(slot), parts - 1);
        if (mesh)
            part.indices = mesh->DrawIndices(index);
        const Ref<Material> material = MaterialAt(slot);
        // A surface seen through, such as a net, shows the finest lines of its texture, which coarser triangles move.
        // A figure laid flat shows only its outline, however it is blended.
        const float allowed = !mesh                 ? 0
                              : movesVertices       ? FlattenedTolerance(pass, call, *material)
                              : IsOpaque(*material) ? tolerance
                                                    : 0;
        if (const CasterShape* coarse = allowed > 0 ? mesh->SimplifiedPart(index, allowed, pass.picture) : nullptr) {
            part.vertices = coarse->vertices;
            part.skin = coarse->skin;
            part.indices = coarse->indices;
            part.cachedIndices = coarse->indices;
            part.cache = &coarse->gpuCopy;
            part.finerTriangles = mesh->DrawIndices(index).size() / 3;
        }
        part.material = material.Get();
        if (!part.indices.empty())
            pass.Draw(part);
    }
}

bool Renderer::HangsOnAFigure() const {
    const uint64_t version = Transform::HierarchyVersion();
    if (!hangsOnAFigure || hangsOnAFigure->first != version)
        hangsOnAFigure = {version, static_cast<bool>(GetComponentInParent<Animator>(true))};
    return hangsOnAFigure->second;
}

void Renderer::OnEnable() {
    Drawing::Add(this);
}

void Renderer::OnDisable() {
    Drawing::Remove(this);
}

std::optional<DrawOrder> Renderer::OrderIn(const Camera* camera) const {
    if (!camera || !camera->Sees(sceneObject()->layer()))
        return std::nullopt;
    if (shadowCastingMode == ShadowCastingMode::ShadowsOnly || LaysNothingDown())
        return std::nullopt;
    return DrawOrder{SortingLayer::GetLayerValueFromName(sortingLayerName), sortingOrder, transform()->position(),
                     IsOpaque(*MaterialAt(0))};
}

bool Renderer::CastsShadows() const {
    if (shadowCastingMode == ShadowCastingMode::Off)
        return false;
    for (size_t slot = 0; slot < std::max<size_t>(slots.size(), 1); ++slot)
        if (IsOpaque(*MaterialAt(slot)))
            return true;
    return false;
}

bool Renderer::DrawsOnlyOpaque() const {
    for (size_t slot = 0; slot < std::max<size_t>(slots.size(), 1); ++slot)
        if (!IsOpaque(*MaterialAt(slot)))
            return false;
    return true;
}

bool Renderer::MovesVertices() const {
    for (size_t slot = 0; slot < std::max<size_t>(slots.size(), 1); ++slot)
        if (const Ref<Shader> shader = MaterialAt(slot)->shader(); shader && shader->Source().movesVertices)
            return true;
    return false;
}

std::optional<Bounds> Renderer::SeenBounds() const {
    const std::optional<Bounds> placed = PlacedBounds();
    if (!placed || !MovesVertices())
        return placed;
    std::optional<Bounds> seen;
    for (size_t slot = 0; slot < std::max<size_t>(slots.size(), 1); ++slot) {
        const Ref<Material> material = MaterialAt(slot);
        const Ref<Shader> shader = material->shader();
        std::optional<Bounds> own = placed;
        if (shader && shader->Source().movesVertices) {
            const std::optional<ShaderSource::Flattening>& flattening = shader->Source().flattening;
            if (!flattening)
                return std::nullopt;
            own = Flattened(*placed, *flattening, *material);
        }
        if (own)
            seen = seen ? Enclosing(*seen, *own) : *own;
    }
    // Where nothing is laid down, OrderIn keeps it out of every camera's picture.
    return seen ? seen : placed;
}

bool Renderer::LaysNothingDown() const {
    float lowest = Mathf::Infinity;
    for (size_t slot = 0; slot < std::max<size_t>(slots.size(), 1); ++slot) {
        const Ref<Shader> shader = MaterialAt(slot)->shader();
        if (!shader || !shader->Source().movesVertices)
            return false;
        const std::optional<ShaderSource::Flattening>& flattening = shader->Source().flattening;
        if (!flattening)
            return false;
        lowest = std::min(lowest, flattening->floor);
    }
    const std::optional<Bounds> placed = PlacedBounds();
    return placed && placed->max().y < lowest;
}

bool Renderer::CastsOneSided() const {
    if (shadowCastingMode != ShadowCastingMode::On)
        return false;
    for (size_t slot = 0; slot < std::max<size_t>(slots.size(), 1); ++slot) {
        const Ref<Shader> shader = MaterialAt(slot)->shader();
        if (shader && !shader->Source().cullsBackFaces)
            return false;
    }
    return true;
}

bool Renderer::IsOpaque(const Material& material) {
    const Ref<Shader> shader = material.shader();
    return shader && shader->Source().depth == ShaderSource::Depth::Write &&
           shader->Source().blend == ShaderSource::Blend::Off;
}

Ref<Material> Renderer::MaterialAt(size_t slot) const {
    return slot < slots.size() && slots[slot] ? slots[slot] : Material::BuiltIn(defaultShader);
}

Ref<Material> Renderer::OwnMaterialAt(size_t slot) {
    Ref<Material> present = MaterialAt(slot);
    if (std::ranges::count(ownCopies, present->GetInstanceID()))
        return present;
    slots[slot] = New<Material>(present);
    slots[slot]->name(present->name() + " (Instance)");
    ownCopies.resize(slots.size());
    ownCopies[slot] = slots[slot]->GetInstanceID();
    return slots[slot];
}

}
