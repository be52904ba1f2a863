/*
 * Draws the ground shadows of a match: one projected mesh at High quality by day, blobs by night,
 * and the models' own shadow materials, which two small controllers feed with light direction and
 * tint. Casters register in their Start; a frame later Init builds a mesh of eight vertices per
 * caster, and LateUpdate then moves those vertices with the casters. Both managers read the
 * weather in Start to decide which stays active, so the match info has to be in place by then.
 * Caster list and vertex list share one order: caster i owns vertices 8 * i to 8 * i + 7.
 */
#include "match/scene/stadium/shadows.h"

#include "foundation/helpers/scene_helpers.h"
#include "foundation/quality/quality_manager.h"
#include "match/cutscenes/camera/camera_ctrl.h"
#include "match/host/singletons.h"
#include "match/models/dressing/weather_config.h"
#include "match/models/match_base_info.h"
#include "match/models/match_info_model.h"
#include "match/scene/players/player_builder.h"
#include "match/scene/players/player_manager.h"
#include "platform/engine/render/camera.h"
#include "platform/engine/render/mesh_renderer.h"
#include "platform/engine/render/render_texture.h"
#include "platform/engine/render/screen.h"
#include "platform/engine/render/skinned_mesh_renderer.h"
#include "platform/engine/scene/layer_mask.h"
#include "platform/engine/scene/routine.h"
#include "platform/engine/scene/transform.h"

namespace qx {

using namespace Engine;
using CoreGame::UI::Models::MatchInfoModel;

namespace {

// Ten triangles over the eight box corners in the order LateUpdate writes them: 0 to 3 go around
// the low z side, 4 to 7 around the high z side. They cover five faces; the one at the lowest y
// has none. Changing the corner order there means changing these indices too.
constexpr std::array<int, 30> trianglesTemplate{1, 2, 5, 2, 6, 5, 2, 3, 6, 3, 7, 6, 3, 0, 7,
                                                0, 4, 7, 4, 5, 7, 5, 6, 7, 0, 3, 1, 3, 2, 1};

std::string CurrentWeather() {
    const Ref<MatchInfoModel> match = MatchInfoModel::GetInstance();
    const auto base = match ? match->MatchBaseInfo() : nullptr;
    const auto weather = base ? base->WeatherInfo() : nullptr;
    return weather ? weather->CurrentWeather().value_or("") : "";
}

// Gives 0 when the match, its base info or its weather is missing.
float WeatherShadowIntensity() {
    const Ref<MatchInfoModel> match = MatchInfoModel::GetInstance();
    const auto base = match ? match->MatchBaseInfo() : nullptr;
    const auto weather = base ? base->WeatherInfo() : nullptr;
    return weather ? weather->ShadowIntensity() : 0;
}

bool IsNight() {
    return CurrentWeather() == "SummerNight";
}

/// The renderer's mesh bounds in the world, as the box around its eight corners.
Bounds WorldBounds(const Renderer& renderer) {
    // A skinned renderer carries its mesh itself, any other takes it from the mesh filter beside
    // it.
    Ref<Mesh> mesh;
    if (const auto* skinned = dynamic_cast<const SkinnedMeshRenderer*>(&renderer))
        mesh = skinned->sharedMesh();
    else if (const Ref<MeshFilter> filter = renderer.GetComponent<MeshFilter>())
        mesh = filter->sharedMesh;
    const Matrix4x4& toWorld = renderer.transform()->localToWorldMatrix();
    const Bounds local = mesh ? mesh->bounds() : Bounds();
    // Starting from inverted infinities lets the first corner set both ends, whatever its sign.
    Vector3 low = Vector3::one() * Mathf::Infinity;
    Vector3 high = Vector3::one() * -Mathf::Infinity;
    // The three bits of the corner number pick low or high per axis: corner 5 is binary 101, so x
    // and z are high and y is low. All eight are needed because a rotation can make any of them
    // the outermost.
    for (int corner = 0; corner < 8; ++corner) {
        const Vector3 point(corner & 1 ? local.max().x : local.min().x, corner & 2 ? local.max().y : local.min().y,
                            corner & 4 ? local.max().z : local.min().z);
        const Vector3 world = toWorld.MultiplyPoint3x4(point);
        low = {std::min(low.x, world.x), std::min(low.y, world.y), std::min(low.z, world.z)};
        high = {std::max(high.x, world.x), std::max(high.y, world.y), std::max(high.z, world.z)};
    }
    // Takes centre and size, so low 1 and high 5 on an axis become centre 3 and size 4.
    return Bounds((low + high) / 2, high - low);
}

// Waits one frame before the set-up, so that handlers whose Start runs after the manager's can
// still register. The weak reference keeps the routine from holding the manager alive, and the
// set-up is dropped if the manager has gone by then.
Routine SetUpAfterAFrame(Weak<ShadowManager> weak, std::function<void()> setUp) {
    co_yield nullptr;
    if (weak.Lock())
        setUp();
}

// Works for an array of any model type that has a transform. A null array, an empty entry and a
// model without a "shadow" child are passed over.
template <class Builder>
void HideChildShadows(const Array<Ref<Builder>>& models) {
    if (!models)
        return;
    for (const Ref<Builder>& model : models)
        if (model)
            if (const Ref<Transform> shadow = model->transform()->Find("shadow"))
                VantelGameObjectExtension::FastSetActive(shadow->sceneObject(), false);
}

Ref<Transform> SunNode() {
    const Ref<SceneObject> light = SceneObject::FindWithTag("DirectionalLight");
    return light ? light->transform() : nullptr;
}

/// Sets the shadow material's light direction and tint, as the per-model shadow controllers do every frame.
void Tell(const Ref<Material>& material, Vector3 lightDirection, Color color) {
    if (!material)
        return;
    material->SetVector("_LightDirection", {lightDirection.x, lightDirection.y, lightDirection.z, 0});
    material->SetColor("_MainTint", color);
}

}

// Registers in Start because the manager announces itself in Awake, which comes earlier for
// objects of the same scene. Without a manager the renderer simply casts no projected shadow.
void ShadowHandler::Start() {
    if (const Ref<ShadowManager> manager = ShadowManager::GetInstance())
        manager->RegisterShadowHandler(this);
}

Ref<ShadowManager> ShadowManager::GetInstance() {
    return SceneRegistration<ShadowManager>::Get();
}

void ShadowManager::Awake() {
    SceneRegistration<ShadowManager>::Set(this);
}

void ShadowManager::OnDestroy() {
    SceneRegistration<ShadowManager>::Clear(this);
}

void ShadowManager::RegisterShadowHandler(const Ref<ShadowHandler>& handler) {
    if (!handler)
        return;
    // The position in this list is the caster's index into the mesh, so entries are appended and
    // must not be reordered or removed once Init has run.
    if (const Ref<Renderer> renderer = handler->GetComponent<Renderer>())
        shadowHandlerRenderers.push_back(renderer);
}

void ShadowManager::SetShadowIntensity(float intensity) {
    for (const Ref<Renderer>& renderer : shadowHandlerRenderers)
        if (renderer)
            if (const Ref<Material> material = renderer->material())
                material->SetFloat("_ShodowIntensity", intensity);
}

// Follows the light from the point until y is 0. With the point (1, 2, 3) and the light (1, -1,
// 0), y / light.y is -2, which gives (3, 0, 3). Only the ratios of the light's components count,
// so it need not have length 1, but its y must not be 0.
Vector3 ShadowManager::ProjectToGround(float x, float y, float z, Vector3 light) {
    return {x - light.x * (y / light.y), 0, z - light.z * (y / light.y)};
}

void ShadowManager::Start() {
    cameraCtrl = CameraCtrl::GetInstance();
    mainCameraTransform = cameraCtrl ? cameraCtrl->transform() : nullptr;
    shadowCameraTransform = Camera ? Camera->transform() : nullptr;
    // Returns before the night manager is switched off below, since at night that one does the
    // work.
    if (IsNight()) {
        sceneObject()->SetActive(false);
        return;
    }
    using MatchConstants::QualityLevel;
    const int level = QualityManager::GetLevel();
    if (level == static_cast<int>(QualityLevel::High)) {
        const Weak<ShadowManager> weak(this);
        StartRoutine(SetUpAfterAFrame(weak, [weak] {
            const Ref<ShadowManager> self = weak.Lock();
            // Init comes first because it replaces the casters' materials; an intensity set before
            // it would go to the materials being replaced. The lock needs no test here, as
            // SetUpAfterAFrame has just made it.
            self->Init();
            self->SetShadowIntensity(WeatherShadowIntensity());
        }));
    } else {
        // With the object inactive LateUpdate no longer runs, and as Init was never started no
        // mesh or texture is made.
        sceneObject()->SetActive(false);
        if (level == static_cast<int>(QualityLevel::Low))
            if (const Ref<PlayerManager> players = PlayerManager::GetInstance())
                HideChildShadows(players->deadBallTimeAthletes);
    }
    // By day the night manager is not needed. Its own Start comes to the same result, so the order
    // of the two Starts does not matter.
    if (const Ref<NightShadowManager> night = NightShadowManager::GetInstance())
        night->sceneObject()->SetActive(false);
}

void ShadowManager::Init() {
    // NameToLayer gives -1 for an unknown name. The casters then keep their layer, and the shadow
    // camera gets an empty culling mask further down.
    const int layer = LayerMask::NameToLayer("Shadow");
    for (const Ref<Renderer>& renderer : shadowHandlerRenderers) {
        if (!renderer)
            continue;
        if (layer >= 0)
            renderer->sceneObject()->layer(layer);
        renderer->sharedMaterial(ShadowFirstPassMaterial);
    }
    // Empty entries are counted as well, so that the slot of every caster follows from its index
    // alone.
    const size_t casters = shadowHandlerRenderers.size();
    shadowVertices.assign(8 * casters, Vector3::zero());
    shadowTriangles.clear();
    // Shifts the template by eight per caster: the first triangle 1, 2, 5 becomes 9, 10, 13 for
    // the second caster. The triangles stay fixed from here on; only the vertices move.
    for (size_t i = 0; i < casters; ++i)
        for (const int index : trianglesTemplate)
            shadowTriangles.push_back(index + static_cast<int>(8 * i));
    const Ref<Mesh> mesh = New<Mesh>();
    mesh->vertices(Array<Vector3>(shadowVertices));
    mesh->triangles(Array<int>(shadowTriangles));
    shadowMeshFilter = ShadowSceneObject ? ShadowSceneObject->GetComponent<MeshFilter>() : nullptr;
    if (shadowMeshFilter)
        shadowMeshFilter->mesh(mesh);

    // The point one unit ahead of the light minus the light's position gives the direction in the
    // world. LateUpdate projects along this stored value, so a sun that turns later does not move
    // the shadows.
    if (LightTransform)
        lightDirection = LightTransform->TransformPoint(Vector3::forward()) - LightTransform->position();
    if (ShadowFirstPassMaterial)
        ShadowFirstPassMaterial->SetVector("_LightDirection",
                                           {lightDirection.x, lightDirection.y, lightDirection.z, 1});

    // The 16-bit format takes half the memory of the 32-bit one, which is the fallback where it is
    // not supported.
    const RenderTextureFormat format = RenderTexture::Supports(RenderTextureFormat::ARGB4444)
                                           ? RenderTextureFormat::ARGB4444
                                           : RenderTextureFormat::ARGB32;
    shadowTexture = New<RenderTexture>(Screen::width(), Screen::height(), 0, format);
    shadowTexture->name("ShadowManager RenderTexture");
    shadowTexture->anisoLevel = 4;
    shadowTexture->useMipMap = false;

    if (Camera) {
        // Has to precede the settings below, because copying the match camera would overwrite
        // them.
        if (cameraCtrl && cameraCtrl->camera)
            Camera->CopyFrom(cameraCtrl->camera);
        // Before the match camera, so that the ground shows this frame's shadows rather than the last one's.
        Camera->depth -= 1;
        // Clears to fully transparent, so that pixels no caster covers carry no shadow.
        Camera->clearFlags = CameraClearFlags::SolidColor;
        Camera->backgroundColor = Color(0, 0, 0, 0);
        // The mask has one bit per layer: layer 8 gives 256, and the camera draws just the casters
        // that were moved to that layer above.
        Camera->cullingMask = layer >= 0 ? 1 << layer : 0;
        Camera->targetTexture = shadowTexture;
        Camera->sceneObject()->SetActive(true);
    }
    if (ShadowSceneObject)
        if (const Ref<Renderer> ground = ShadowSceneObject->GetComponent<Renderer>())
            if (const Ref<Material> material = ground->material())
                material->SetTexture("_MainTex", Camera ? Ref<Texture>(Camera->targetTexture) : nullptr);
}

void ShadowManager::LateUpdate() {
    // The list is empty until Init has run, and stays so when no caster had registered by then.
    if (shadowVertices.empty())
        return;
    if (Camera && shadowCameraTransform && mainCameraTransform) {
        // The texture is as large as the screen and stands for the match camera's view, so
        // position, rotation and field of view must follow that camera every frame; Init copied
        // its settings only once.
        shadowCameraTransform->position(mainCameraTransform->position());
        shadowCameraTransform->rotation(mainCameraTransform->rotation());
        if (cameraCtrl && cameraCtrl->camera)
            Camera->fieldOfView = cameraCtrl->camera->fieldOfView;
    }
    // Only the casters that the mesh was built for: a later one has no place in it.
    const size_t casters = std::min(shadowHandlerRenderers.size(), shadowVertices.size() / 8);
    // The limit comes from the vertices: with five registered casters and 24 vertices, only the
    // first three are handled. Skipping an empty entry leaves its slot alone, so the casters after
    // it keep theirs.
    for (size_t i = 0; i < casters; ++i) {
        const Ref<Renderer>& renderer = shadowHandlerRenderers[i];
        if (!renderer)
            continue;
        const Bounds box = WorldBounds(*renderer);
        const Vector3 a = box.min();
        const Vector3 b = box.max();
        // This order is what trianglesTemplate refers to: around the low z side first, then the
        // same way around the high z side.
        const std::array<Vector3, 8> corners{Vector3{a.x, a.y, a.z}, {b.x, a.y, a.z}, {b.x, b.y, a.z}, {a.x, b.y, a.z},
                                             {a.x, a.y, b.z},        {b.x, a.y, b.z}, {b.x, b.y, b.z}, {a.x, b.y, b.z}};
        for (size_t k = 0; k < 8; ++k)
            shadowVertices[8 * i + k] = ProjectToGround(corners[k].x, corners[k].y, corners[k].z, lightDirection);
    }
    if (shadowMeshFilter && shadowMeshFilter->sharedMesh)
        shadowMeshFilter->sharedMesh->vertices(Array<Vector3>(shadowVertices));
}

Ref<NightShadowManager> NightShadowManager::GetInstance() {
    return SceneRegistration<NightShadowManager>::Get();
}

void NightShadowManager::Awake() {
    SceneRegistration<NightShadowManager>::Set(this);
}

void NightShadowManager::Start() {
    if (IsNight())
        CreateShadows();
    else
        sceneObject()->SetActive(false);
}

// Runs once from Start, so athletes that join the arrays later get no blob.
void NightShadowManager::CreateShadows() {
    const Ref<PlayerManager> players = PlayerManager::GetInstance();
    const auto blobsFor = [this](const auto& models, auto& blobs) {
        if (!models)
            return;
        for (const auto& model : models) {
            if (!model)
                continue;
            // The athlete's own shadow goes even when there is no blob object to take its place.
            if (const Ref<Transform> shadow = model->transform()->Find("shadow"))
                shadow->sceneObject()->SetActive(false);
            if (!nightShadowGo)
                continue;
            const Ref<SceneObject> blob = Clone(nightShadowGo, transform(), false);
            blob->SetActive(true);
            // Pairs the athlete's node with its blob, which is all LateUpdate needs to move the
            // one after the other.
            blobs.emplace_back(model->transform(), blob->transform());
        }
    };
    if (players) {
        blobsFor(players->deadBallTimeAthletes, deadballTimeShadowDict);
        blobsFor(players->normalTimeAthletes, normalTimeShadowDict);
    }
    if (ballRenderer && nightBallShadowMaterial)
        ballRenderer->sharedMaterial(nightBallShadowMaterial);
}

// Runs after the frame's Updates, so the blobs take the positions the athletes have ended up with.
void NightShadowManager::LateUpdate() {
    for (const auto* blobs : {&deadballTimeShadowDict, &normalTimeShadowDict})
        for (const auto& [athlete, blob] : *blobs) {
            if (!athlete || !blob)
                continue;
            const Vector3 place = athlete->position();
            // An athlete under the pitch hides the blob, and y of exactly 0 still shows it. One at
            // (3, 1, 5) in mid-jump has its blob at (3, 0.02, 5): it stays just above the ground
            // and takes only x and z from the athlete.
            const bool below = place.y < 0;
            VantelGameObjectExtension::FastSetActive(blob->sceneObject(), !below);
            if (!below)
                blob->position({place.x, 0.02f, place.z});
        }
}

void PlayerShadowCtrl::Start() {
    directionalLight = SunNode();
    // The sun is read once, here; without one the light falls straight down. Update sends the
    // stored direction again and does not look at the sun.
    lightDirection = directionalLight ? directionalLight->rotation() * Vector3::forward() : Vector3::down();
    const Ref<Transform> shadow = transform()->Find("shadow");
    const Ref<Renderer> renderer = shadow ? shadow->GetComponent<Renderer>() : nullptr;
    shadowMaterial = renderer ? renderer->material() : nullptr;
    Tell(shadowMaterial, lightDirection, color);
}

// Sends both values every frame, so a change to the public colour or direction shows in the next
// one.
void PlayerShadowCtrl::Update() {
    Tell(shadowMaterial, lightDirection, color);
}

void BallShadowCtrl::Start() {
    directionalLight = SunNode();
    lightDirection = directionalLight ? directionalLight->rotation() * Vector3::forward() : Vector3::down();
    const Ref<Transform> ball = transform()->Find("ball");
    const Ref<Renderer> renderer = ball ? ball->GetComponent<Renderer>() : nullptr;
    const Array<Ref<Material>> materials = renderer ? renderer->materials() : nullptr;
    // Needs at least two materials. With fewer the field stays null and Tell does nothing.
    shadowMaterial = materials && materials.Count() > 1 ? materials[1] : nullptr;
    Tell(shadowMaterial, lightDirection, color);
}

void BallShadowCtrl::Update() {
    Tell(shadowMaterial, lightDirection, color);
}

}
