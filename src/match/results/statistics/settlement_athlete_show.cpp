/*
 * Renders a 3D athlete into a temporary texture that a UI image displays. Start creates the
 * texture and connects camera and image to it, InitView swaps the model's mesh and kit, and
 * OnDestroy gives the texture back.
 */
#include "match/results/statistics/settlement_athlete_show.h"

#include "match/models/team/athlete.h"
#include "match/results/settlement/results_helpers.h"
#include "match/scene/players/player_builder.h"
#include "match/scene/players/player_manager.h"
#include "platform/engine/animator/animator.h"
#include "platform/engine/canvas/graphics/raw_image.h"
#include "platform/engine/render/camera.h"
#include "platform/engine/render/material.h"
#include "platform/engine/render/render_texture.h"
#include "platform/engine/render/skinned_mesh_renderer.h"

namespace qx::CoreGame::UI::Views {

using namespace Results;

namespace {

constexpr const char* ShowcaseModelId = "MDravimor";
// An outfield athlete of the user's team.
constexpr int KitSlot = 6;

// Looks up the body renderer of the match model in the given slot. Any missing link gives null, as
// does a list that is too short: slot 6 needs at least 7 entries.
Ref<Engine::SkinnedMeshRenderer> KitRendererOfSlot(int slot) {
    const Ref<PlayerManager> players = PlayerManager::GetInstance();
    if (!players || !players->deadBallTimeAthletes || slot >= players->deadBallTimeAthletes.Length())
        return nullptr;
    const Ref<DeadBallTimePlayerBuilder> model = players->deadBallTimeAthletes[slot];
    const Ref<Engine::Transform> body = model ? model->transform()->Find("body") : nullptr;
    return body ? body->GetComponent<Engine::SkinnedMeshRenderer>() : nullptr;
}

}

void SettlementAthleteShow::Start() {
    PATCHABLE();
    renderTexture = Engine::RenderTexture::GetTemporary(width, height, 24);
    renderTexture->name(RenderTextureName);
    if (renderCamera)
        renderCamera->targetTexture = renderTexture;
    if (rawImg)
        rawImg->texture(renderTexture);
}

void SettlementAthleteShow::OnDestroy() {
    PATCHABLE();
    // The camera lets go of the texture before it is released, so it is not left drawing into a
    // texture that may be handed out again.
    if (renderCamera)
        renderCamera->targetTexture = nullptr;
    // The exchange empties the field, so a second call, or one without a preceding Start, releases
    // nothing.
    if (const Ref<Engine::RenderTexture> texture = std::exchange(renderTexture, nullptr))
        Engine::RenderTexture::ReleaseTemporary(texture);
}

void SettlementAthleteShow::InitView(const Ref<Models::Athlete>& athlete) {
    PATCHABLE(athlete);
    const Ref<Models::Athlete> shown = athlete ? athlete : New<Models::Athlete>(std::string(ShowcaseModelId));
    if (!playerBuilder)
        return;
    playerBuilder->ReplaceMesh(shown);
    // Comes after the mesh change, so that the kit lands on the materials of the model now shown.
    ReplaceShirtCloth();
    if (const Ref<Engine::Animator> animator = playerBuilder->GetComponent<Engine::Animator>())
        animator->Rebind();
}

void SettlementAthleteShow::ReplaceShirtCloth() {
    PATCHABLE();
    const Ref<Engine::SkinnedMeshRenderer> kit = KitRendererOfSlot(KitSlot);
    if (!kit || !skinMeshRenderer) {
        Log::Warning("SettlementAthleteShow: no kit of slot {}; the model keeps its own", KitSlot);
        return;
    }
    const Array<Ref<Engine::Material>> from = kit->materials();
    Array<Ref<Engine::Material>> to = skinMeshRenderer->materials();
    if (!from || from.Length() == 0 || !to || to.Length() == 0 || !from[0] || !to[0])
        return;
    // Takes over just the main texture of the first material; its other properties and the
    // remaining materials stay the model's own.
    to[0]->SetTexture("_MainTex", from[0]->GetTexture("_MainTex"));
    skinMeshRenderer->materials(to);
}

}
