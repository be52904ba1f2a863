/*
 * Changes a rigged model's meshes, hair, materials and scale, looking its named children up at
 * each call rather than keeping references. Meshes, hair and scale change at once, while the head
 * and skin materials wait a frame in a routine that holds the builder weakly. The animator is
 * rebound last, on request, when the new parts are in place. The derived builders reuse these
 * steps and replace the choice of shape, height and material.
 */
#include "match/scene/players/player_builder.h"

#include "foundation/logging/log.h"
#include "match/animation/maths/random.h"
#include "match/scene/players/player_constants.h"
#include "platform/engine/animator/animator.h"
#include "platform/engine/render/skinned_mesh_renderer.h"
#include "platform/engine/scene/routine.h"
#include "platform/engine/scene/transform.h"
#include "resources/res_manager.h"

namespace qx {

using namespace Engine;
using CoreGame::UI::Models::Athlete;

namespace {

// A missing object, child or renderer all end in null, so callers need a single test.
Ref<SkinnedMeshRenderer> ChildRenderer(const Ref<SceneObject>& object, std::string_view child) {
    if (!object)
        return nullptr;
    const Ref<Transform> found = object->transform()->Find(child);
    return found ? found->GetComponent<SkinnedMeshRenderer>() : nullptr;
}

/// The head bone: a child of the model's root where the rig shows it there, else the first of that name in the rig.
Ref<Transform> HeadBone(const Ref<Transform>& model, int depth = 0) {
    if (const Ref<Transform> direct = model->Find("Bip001 Head"))
        return direct;
    // Bone trees are shallow; content may nest deeper than any rig, and so the walk stops.
    if (depth > 64)
        return nullptr;
    // Depth first: a whole branch is searched before its next sibling, and each level tries its
    // direct children by name first.
    for (int i = 0; i < model->childCount(); ++i)
        if (const Ref<Transform> found = HeadBone(model->GetChild(i), depth + 1))
            return found;
    return nullptr;
}

// The parameters are held by value because the routine outlives the call that starts it. After the
// yield the builder and renderer are looked up afresh, as either may be gone by then.
Routine AfterAFrame(Weak<PlayerBuilder> weakBuilder, Ref<Material> material, bool toHead) {
    co_yield nullptr;
    const Ref<PlayerBuilder> builder = weakBuilder.Lock();
    if (!builder)
        co_return;
    const Ref<SkinnedMeshRenderer> renderer = ChildRenderer(builder->sceneObject(), toHead ? "head" : "body");
    if (!renderer)
        co_return;
    if (toHead) {
        renderer->sharedMaterial(material);
    } else {
        // The slots are read after the wait, so a kit put into slot 0 in the meantime is kept. A
        // body with a single slot is left as it is.
        Array<Ref<Material>> slots = renderer->sharedMaterials();
        if (slots.Count() > 1) {
            slots[1] = material;
            renderer->sharedMaterials(slots);
        }
    }
}

}

// The base builds nothing for an athlete; the derived builders override this and can use the
// overload below.
void PlayerBuilder::ReplaceMesh(const Ref<Athlete>&) {}

void PlayerBuilder::ReplaceMesh(const Ref<SceneObject>& newHead, const Ref<Material>& newHeadMaterial,
                                const Ref<SceneObject>& newHair, const Ref<SceneObject>& newBody,
                                const Ref<Material>& newBodyMaterial, float height, bool isAnimatorRebind) {
    // The child is "head" on the model but "Head" in the template. A null head or body keeps the
    // old mesh, whereas null hair removes the old hair.
    if (newHead)
        CopyMesh("head", newHead, "Head");
    if (newHeadMaterial)
        GiveMaterialNextFrame(newHeadMaterial, true);
    ReplaceHair(newHair);
    if (newBody)
        CopyMesh("body", newBody, "body");
    if (newBodyMaterial)
        GiveMaterialNextFrame(newBodyMaterial, false);
    // A scale of 1 stands for 180 cm, so a height of 171 gives 0.95.
    const float scale = height / 180;
    transform()->localScale({scale, scale, scale});
    if (isAnimatorRebind)
        Rebind();
}

// Takes over the mesh but not the bones, so a template must be skinned to the same bones in the
// same order as this model. If either renderer is missing, nothing changes.
void PlayerBuilder::CopyMesh(const std::string& childName, const Ref<SceneObject>& from, const std::string& fromChild) {
    const Ref<SkinnedMeshRenderer> mine = ChildRenderer(sceneObject(), childName);
    const Ref<SkinnedMeshRenderer> theirs = ChildRenderer(from, fromChild);
    if (!mine || !theirs)
        return;
    mine->sharedMesh(theirs->sharedMesh());
    mine->shadowCastingMode = ShadowCastingMode::Off;
    mine->receiveShadows = false;
}

void PlayerBuilder::GiveMaterialNextFrame(const Ref<Material>& material, bool toHead) {
    // Only a model that is shown takes it: a routine cannot run on a hidden one.
    if (sceneObject() && sceneObject()->activeInHierarchy())
        StartRoutine(AfterAFrame(Weak<PlayerBuilder>(this), material, toHead));
}

void PlayerBuilder::ReplaceHair(const Ref<SceneObject>& newHair) {
    const Ref<Transform> headBone = HeadBone(transform());
    if (headBone)
        if (const Ref<Transform> old = headBone->Find("hair"))
            EngineObject::DestroyImmediate(old->sceneObject());
    if (!newHair)
        return;
    // A hair with no head to hang on would stay behind in the scene, alone, for as long as the scene lives.
    if (!headBone) {
        EngineObject::DestroyImmediate(newHair);
        return;
    }
    // The object itself is moved under the bone, not a clone, so the caller must pass an instance
    // it gives up. The name is what lets the next call find and remove it.
    newHair->name("hair");
    newHair->transform()->SetParent(headBone, false);
    newHair->transform()->localPosition(Vector3::zero());
    newHair->transform()->localEulerAngles({-90, 0, 0});
    newHair->transform()->localScale(Vector3::one());
    // The hair is part of the figure, whose shadow is its own shadow mesh: like the head, it throws none of the sun's.
    for (const Ref<Renderer>& renderer : newHair->GetComponentsInChildren<Renderer>(true)) {
        renderer->shadowCastingMode = ShadowCastingMode::Off;
        renderer->receiveShadows = false;
    }
}

// Takes effect at once, unlike GiveMaterialNextFrame. An index outside the existing slots is
// ignored; the array does not grow.
void PlayerBuilder::ReplaceBodyOrKitMaterial(int index, const Ref<Material>& material) {
    const Ref<SkinnedMeshRenderer> body = ChildRenderer(sceneObject(), "body");
    if (!body || !material)
        return;
    Array<Ref<Material>> slots = body->sharedMaterials();
    if (index < 0 || index >= slots.Count())
        return;
    slots[index] = material;
    body->sharedMaterials(slots);
}

// Rebinding puts the state machine back to its default state, so the states are recorded before it
// and played again after it.
void PlayerBuilder::Rebind() {
    const Ref<Animator> animator = sceneObject() ? GetComponent<Animator>() : nullptr;
    if (!animator)
        return;
    // A hidden model has no running states worth reading, so it is only rebound.
    const bool active = sceneObject()->activeInHierarchy();
    std::vector<AnimatorStateInfo> states;
    if (active)
        for (int layer = 0; layer < animator->layerCount(); ++layer)
            states.push_back(animator->IsInTransition(layer) ? animator->GetNextAnimatorStateInfo(layer)
                                                             : animator->GetCurrentAnimatorStateInfo(layer));
    animator->Rebind();
    if (active)
        for (size_t layer = 0; layer < states.size(); ++layer)
            animator->Play(states[layer].fullPathHash, static_cast<int>(layer), states[layer].normalizedTime);
    // A small step poses the bones now instead of leaving the rebound pose until the next animator
    // update.
    animator->Update(0.01f);
}

std::string PlayerBuilder::GetSomatotype(int smoothType) {
    switch (smoothType) {
    case 1:
        return "Strong";
    case 3:
        return "Thin";
    default:
        return "Normal";
    }
}

// A linear map from the real range to the shown one: the middle of one lands on the middle of the
// other. Heights outside the range are extrapolated, not clamped.
float PlayerBuilder::GetHeightMapping(float height) {
    using C = MeshConstants;
    return (height - C::ATHLETE_REAL_BOTTOM_HEIGHT) / (C::ATHLETE_REAL_TOP_HEIGHT - C::ATHLETE_REAL_BOTTOM_HEIGHT) *
               (C::ATHLETE_SHOW_TOP_HEIGHT - C::ATHLETE_SHOW_BOTTOM_HEIGHT) +
           C::ATHLETE_SHOW_BOTTOM_HEIGHT;
}

Ref<Material> PlayerBuilder::GetBodyMaterial(const std::string& bodyMaterialPath) {
    const Ref<Material> material = ResManager::LoadRes<Material>(bodyMaterialPath);
    if (!material) {
        Log::Error("load body mateial faild, asset path:{}", bodyMaterialPath);
        return nullptr;
    }
    // The copy keeps changes to one model's material out of the loaded asset. On a failed load the
    // null makes ReplaceMesh keep the old material.
    return New<Material>(material);
}

std::string PlayerBuilder::DrawShoes(const std::string& skinId) {
    // The upper bound is left out: 3 draws an index from 0 to 2, and 2 draws 0 or 1. Each call
    // draws anew.
    const int index = MathUtils::Random::RandomInt(0, skinId == "Tovik" ? 3 : 2);
    return MeshConstants::ShoesTexNames[index];
}

// Type 1, which is "Strong" in the base, becomes "Normal" here.
std::string NormalTimePlayerBuilder::GetSomatotype(int smoothType) {
    return smoothType == 3 ? "Thin" : "Normal";
}

float NormalTimePlayerBuilder::GetHeightMapping(float height) {
    return height;
}

}
