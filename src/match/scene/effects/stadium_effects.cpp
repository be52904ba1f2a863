/*
 * Animates the stadium's boards, sky and flares by writing shader values and rotations every
 * frame, and sizes interface particles once at start. AdEffect and its subclass share UseMaterial
 * and Update and differ in where the material comes from and when it is let go. The board and sky
 * materials are held in fields and destroyed by hand, and a null field means that the component
 * skips its shader writes.
 */
#include "match/scene/effects/stadium_effects.h"

#include "foundation/diagnostics/functions_switcher.h"
#include "match/cutscenes/camera/camera_ctrl.h"
#include "platform/engine/canvas/surface/canvas_scaler.h"
#include "platform/engine/frame/time.h"
#include "platform/engine/render/particle_system.h"
#include "platform/engine/render/render_settings.h"
#include "platform/engine/render/renderer.h"
#include "platform/engine/render/screen.h"
#include "resources/res_manager.h"

namespace qx {

using namespace Engine;

// Adverts fill the first column and then the second: with 4 rows, advert 5 gives column 1 and row
// 1 / 4 = 0.25.
Vector2 AdEffect::CellOf(int adIndex, int rowAmount) {
    if (rowAmount == 0)
        return {adIndex < rowAmount ? 0.0f : 1.0f, 0};
    const bool first = adIndex < rowAmount;
    return {first ? 0.0f : 1.0f, static_cast<float>(first ? adIndex : adIndex - rowAmount) / rowAmount};
}

void AdEffect::Start() {
    MakeMaterial();
    // The countdown starts full, so advert 0 stays for a whole interval.
    lastAdSwitchTime = adSwitchInterval;
    hasStarted = true;
}

// Until Start has run this does nothing, so the first copy is made once, there.
void AdEffect::OnEnable() {
    // Disabling let go of the copy; a board enabled again makes another rather than write to a destroyed one.
    if (hasStarted && !boardMaterial)
        MakeMaterial();
}

void AdEffect::MakeMaterial() {
    const auto source = TryCast<Material>(ResManager::LoadRes(MaterialPath, TypeOf<Material>()));
    UseMaterial(source ? New<Material>(source) : nullptr);
}

void AdEffect::UseMaterial(const Ref<Material>& copy) {
    // The field is set even to null, so a failed load leaves the board without a material to write
    // to and its renderer as it was.
    boardMaterial = copy;
    if (!boardMaterial)
        return;
    boardMaterial->SetFloat("_RowAmount", static_cast<float>(rowAmount));
    boardMaterial->SetFloat("_StripeMoveSpeed", stripeMoveSpeed);
    if (const Ref<Renderer> renderer = GetComponent<Renderer>())
        renderer->material(boardMaterial);
}

void AdEffect::Update() {
    const float dt = Time::deltaTime();
    lastAdSwitchTime -= dt;
    stripeMoveTime += dt;
    if (!boardMaterial)
        return;
    if (lastAdSwitchTime <= 0) {
        // The overshoot is dropped, so a very long frame moves on by one advert only.
        lastAdSwitchTime = adSwitchInterval;
        currentAd = currentAd + 1 >= cellAmount ? 0 : currentAd + 1;
        const Vector2 cell = CellOf(currentAd, rowAmount);
        boardMaterial->SetFloat("_AdUVX", cell.x);
        boardMaterial->SetFloat("_AdUVY", cell.y);
        stripeMoveTime = 0;
    }
    boardMaterial->SetFloat("_StripeMoveTime", stripeMoveTime);
}

void AdEffect::OnDisable() {
    // When the copy is kept here, OnEnable finds it and makes no second one.
    if (FunctionsSwitcher::CONFIG__DEBUG_MATCH_SCENE || !boardMaterial)
        return;
    EngineObject::DestroyImmediate(boardMaterial);
    boardMaterial = nullptr;
}

void MyClubAdEffect::Awake() {
    if (const Ref<Renderer> renderer = GetComponent<Renderer>())
        UseMaterial(renderer->material());
}

// Replaces the base's Start, which would load a material over the board's own.
void MyClubAdEffect::Start() {
    lastAdSwitchTime = adSwitchInterval;
}

void MyClubAdEffect::OnDestroy() {
    if (boardMaterial)
        EngineObject::DestroyImmediate(boardMaterial);
    boardMaterial = nullptr;
}

void SkyboxRot::Start() {
    if (const Ref<Material> current = RenderSettings::skybox()) {
        sky = New<Material>(current);
        RenderSettings::skybox(sky);
    }
    currTime = 0;
}

void SkyboxRot::Update() {
    // The wrap comes before the step; at 120 seconds a turn, 30 seconds give 90 degrees.
    if (currTime >= totalTime)
        currTime = 0;
    currTime += Time::deltaTime();
    if (sky)
        sky->SetFloat("_Rotation", currTime / totalTime * 360);
}

void SkyboxRot::OnDestroy() {
    if (sky)
        EngineObject::DestroyImmediate(sky);
    sky = nullptr;
}

void LightRotation::Start() {
    if (const Ref<CameraCtrl> camera = CameraCtrl::GetInstance())
        mainCamera = camera->camera;
}

void LightRotation::Update() {
    if (!mainCamera)
        return;
    const Ref<Transform> eye = mainCamera->transform();
    const Ref<Transform> own = transform();
    own->LookAt(eye);
    // LookAt points the forward axis at the camera, and the half turn points it away again.
    own->Rotate({0, 180, 0});
    const Vector3 forward = eye->forward();
    const Vector3 towards = eye->position() - own->position();
    // Heights are dropped, so only the heading counts. A camera looking straight at the flare
    // gives 180 degrees, one with its back to it 0.
    const float angle = Vector3::Angle({forward.x, 0, forward.z}, {towards.x, 0, towards.z});
    // The angle is in degrees already; the flares were tuned with the radian factor on top.
    own->Rotate({0, 0, angle * 57.29578f / 8 * rotationSpeed});
}

// A 1920 × 1080 reference on a 1440 × 1080 screen gives 0.75. A zero divisor gives 1, which leaves
// the sizes alone.
float KeepParticleSystemSameSize::Ratio(Vector2 reference, float screenWidth, float screenHeight) {
    const float below = reference.x * screenHeight;
    return below == 0 ? 1 : reference.y * screenWidth / below;
}

void KeepParticleSystemSameSize::Start() {
    Ref<UI::CanvasScaler> scaler;
    // The nearest scaler wins, from this object upwards.
    for (Ref<Transform> at = transform(); at && !scaler; at = at->parent())
        scaler = at->GetComponent<UI::CanvasScaler>();
    if (!scaler)
        return;
    const float ratio =
        Ratio(scaler->referenceResolution, static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    if (ratio >= 1)
        return;
    // Multiplies the sizes in place, so it must run once per effect; effects added later keep
    // their size.
    for (const Ref<ParticleSystem>& particles : GetComponentsInChildren<ParticleSystem>(true))
        particles->startSize *= ratio;
}

}
