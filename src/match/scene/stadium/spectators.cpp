/*
 * Loads one of two crowds and passes goals, match events and calm requests on to it. The
 * high-level crowd has an animator per spectator, which is driven by triggers and state names; the
 * low-level crowd has one material per side, whose frame range and speed are set as shader values.
 * In both, "home" means the player's side and any other text the opponent's. InitSpectators has to
 * come first: until it has found a crowd, the other calls do nothing.
 */
#include "match/scene/stadium/spectators.h"

#include "match/models/kits/shirt_info.h"
#include "match/models/match_info_model.h"
#include "match/models/team/team.h"
#include "platform/engine/animator/animator.h"
#include "platform/engine/render/mesh_renderer.h"
#include "platform/engine/render/texture2d.h"
#include "platform/engine/scene/routine.h"
#include "platform/engine/scene/transform.h"
#include "platform/engine/scene/waits.h"
#include "resources/res_manager.h"

namespace qx {

using namespace Engine;
using namespace CoreGame::UI::Models;

namespace {

constexpr const char* LowLevelRoot = "Assets/QuarrixRes/Game/Models/Scene/Spectators/LowLevel/";

// The id names both the folder and the file: kind "Mask", id "12" and ".jpg" end in
// "Textures/Mask/12/12.jpg".
std::string ClothTexturePath(std::string_view kind, const std::string& id, std::string_view extension) {
    return "Assets/QuarrixRes/Game/ClothMaker/Textures/" + std::string(kind) + "/" + id + "/" + id +
           std::string(extension);
}

Ref<Team> SideTeam(bool isPlayer) {
    const Ref<MatchInfoModel> match = MatchInfoModel::GetInstance();
    if (!match)
        return nullptr;
    return isPlayer ? match->PlayerTeam() : match->OpponentTeam();
}

// Cheers in three steps, a sixth of a second apart, so the last begins after half a second. The
// first two run at speed 0, the third at the normal speed. The side is taken by value because the
// caller's string may be gone when the routine resumes, and the crowd is locked anew after every
// wait because it may have been destroyed meanwhile.
Routine Cheer(Weak<LowLevelSpectators> weak, std::string side) {
    const auto step = [&](LowLevelSpectators::Step frames, float speed) {
        if (const Ref<LowLevelSpectators> self = weak.Lock()) {
            self->SetSpectatorsSpeed(side, speed);
            self->SetSpectatorsFrame(side, frames.start, frames.end);
        }
    };
    co_yield New<WaitForSeconds>(1.0f / 6);
    if (const Ref<LowLevelSpectators> self = weak.Lock())
        step(self->sequence.step1, 0);
    co_yield New<WaitForSeconds>(1.0f / 6);
    if (const Ref<LowLevelSpectators> self = weak.Lock())
        step(self->sequence.step2, 0);
    co_yield New<WaitForSeconds>(1.0f / 6);
    if (const Ref<LowLevelSpectators> self = weak.Lock())
        step(self->sequence.step3, LowLevelSpectators::spectatorsSpeed);
}

}

void SpectatorsManager::InitSpectators(int level, const Ref<Transform>& parent) {
    // Level 1 picks the high-level crowd, every other number the low-level one.
    const Ref<SceneObject> original = ResManager::LoadRes<SceneObject>(level == 1 ? HighLevelPath : LowLevelPath);
    if (!original)
        return;
    const Ref<SceneObject> crowd = Clone(original);
    spectators = crowd->GetComponent<Spectators>();
    if (!spectators)
        return;
    // Init belongs to the crowd's own class, so from here on this manager need not know which of
    // the two it holds.
    spectators->Init();
    crowd->transform()->SetParent(parent, false);
}

void SpectatorsManager::OnGoal(const std::string& side) {
    if (spectators)
        spectators->OnGoal(side);
}

void SpectatorsManager::OnMatchEvent() {
    if (spectators)
        spectators->OnMatchEvent();
}

void SpectatorsManager::PlaySpectatorsCalmAnimation() {
    if (spectators)
        spectators->PlaySpectatorsCalmAnimation();
}

// Reads the shirts first, since InitShirt works from the two stored infos.
void HighLevelSpectators::Init() {
    const Ref<Team> player = SideTeam(true);
    const Ref<Team> opponent = SideTeam(false);
    playerShirtInfo = player ? player->CurrentUseShirt() : nullptr;
    opponentShirtInfo = opponent ? opponent->CurrentUseShirt() : nullptr;
    InitShirt();
    const Ref<MatchInfoModel> match = MatchInfoModel::GetInstance();
    // Both sides start out cheering unless the match has quest conditions, in which case the
    // animators are left in their starting state.
    if (!match || !match->HasQuestConditions()) {
        PlayCalmToCheerAnimation("home");
        PlayCalmToCheerAnimation("away");
    }
}

void HighLevelSpectators::InitShirt() {
    InitShirtColor(playerShirtInfo, playerSpectatorRenderers, PAINT_CLOTH_MAINTERIAL);
    InitShirtColor(opponentShirtInfo, opponentSpectatorRenderers, PAINT_CLOTH_MAINTERIAL);
}

// Dresses one side's renderers in one material. A shirt without a paint cloth id uses a mask
// texture and three channel colours, one with an id uses a finished picture. A missing shirt or
// material leaves the renderers as they were.
void HighLevelSpectators::InitShirtColor(const Ref<ShirtInfo>& shirt, const Array<Ref<Renderer>>& renderers,
                                         const std::string& paintMaterial) {
    if (!shirt)
        return;
    const bool isMask = IsEmpty(shirt->PaintClothId());
    const Ref<Material> original = ResManager::LoadRes<Material>(isMask ? MaskClothMaterial : paintMaterial);
    if (!original)
        return;
    // Works on a copy, because the loaded material is a shared asset: writing to it would give
    // both sides the colours that were set last. All renderers of the side share this one copy.
    const Ref<Material> copy = New<Material>(original);
    if (isMask) {
        const std::string mask = shirt->Mask().value_or("");
        copy->SetTexture("_Mask", ResManager::LoadRes<Texture2D>(ClothTexturePath("Mask", mask, ".jpg")));
        copy->SetColor("_MaskRedChannel", shirt->MaskRedChannel());
        copy->SetColor("_MaskGreenChannel", shirt->MaskGreenChannel());
        copy->SetColor("_MaskBlueChannel", shirt->MaskBlueChannel());
    } else {
        copy->SetTexture("_MainTex", ResManager::LoadRes<Texture2D>(
                                         ClothTexturePath("Paint", shirt->PaintClothId().value_or(""), ".tga")));
    }
    if (renderers)
        for (const Ref<Renderer>& renderer : renderers)
            if (renderer)
                renderer->sharedMaterial(copy);
}

// Only sets the trigger; when the change happens is up to the animator's own transitions.
void HighLevelSpectators::PlayCalmToCheerAnimation(const std::string& side) {
    const Array<Ref<Animator>>& animators = side == "home" ? playerSpectatorAnimators : opponentSpectatorAnimators;
    if (animators)
        for (const Ref<Animator>& animator : animators)
            if (animator)
                animator->SetTrigger("Sit2Idle");
}

void HighLevelSpectators::OnGoal(const std::string& side) {
    PlayCalmToCheerAnimation(side);
}

void HighLevelSpectators::OnMatchEvent() {
    PlayCheerToCalmAnimation();
}

// Asks just the standing spectators to sit down. A trigger stays set until a transition uses it,
// so setting it on one who is already seated could make that spectator sit down again after the
// next cheer.
void HighLevelSpectators::PlayCheerToCalmAnimation() {
    for (const auto* animators : {&playerSpectatorAnimators, &opponentSpectatorAnimators}) {
        if (!*animators)
            continue;
        for (int i = 0; i < animators->Count(); ++i) {
            const Ref<Animator>& animator = (*animators)[i];
            // The state is read from layer 0, so an animator without layers has to be passed over
            // first.
            if (!animator || animator->layerCount() == 0)
                continue;
            // State names carry the animator's place in its array, counted from 1: the first one
            // is tested for "audience_A_a1_03", "audience_A_a1_03 0" and "audience_A_a1_02". The
            // order of the arrays therefore has to match the numbers in the animators' states.
            const std::string number = std::to_string(i + 1);
            const AnimatorStateInfo state = animator->GetCurrentAnimatorStateInfo(0);
            const std::string standing = "audience_A_a" + number;
            if (state.IsName(standing + "_03") || state.IsName(standing + "_03 0") || state.IsName(standing + "_02"))
                animator->SetTrigger("Idle2Sit");
        }
    }
}

// Jumps straight to the "_01" state from its beginning, without a transition and whatever is
// playing, unlike PlayCheerToCalmAnimation. The numbering is the same, so the third animator plays
// "audience_A_a3_01".
void HighLevelSpectators::PlaySpectatorsCalmAnimation() {
    for (const auto* animators : {&playerSpectatorAnimators, &opponentSpectatorAnimators}) {
        if (!*animators)
            continue;
        for (int i = 0; i < animators->Count(); ++i)
            if (const Ref<Animator>& animator = (*animators)[i]; animator && animator->layerCount() > 0)
                animator->Play("audience_A_a" + std::to_string(i + 1) + "_01", 0, 0);
    }
}

// The order counts: SetSpectators at the end needs both the team infos and the material copies
// made here.
void LowLevelSpectators::Init() {
    const Ref<Team> player = SideTeam(true);
    const Ref<Team> opponent = SideTeam(false);
    playerSpectatorInfo = player ? player->Spectators() : nullptr;
    opponentSpectatorInfo = opponent ? opponent->Spectators() : nullptr;
    const std::string root = LowLevelRoot;
    if (const Ref<Material> home = ResManager::LoadRes<Material>(root + "SpectatorsHome.mat"))
        homeSpectatorsMaterial = New<Material>(home);
    if (const Ref<Material> away = ResManager::LoadRes<Material>(root + "SpectatorsAway.mat"))
        awaySpectatorsMaterial = New<Material>(away);
    for (const auto& [renderers, material] :
         {std::pair(&homeRenderers, homeSpectatorsMaterial), std::pair(&awayRenderers, awaySpectatorsMaterial)})
        if (*renderers)
            for (const Ref<MeshRenderer>& renderer : *renderers)
                if (renderer)
                    renderer->sharedMaterial(material);
    spectatorsState = Dictionary<std::string, SpectatorsState>();
    // INVALID equals neither CHEER nor CALM, so the first request of either kind gets past the
    // checks for a repeated state.
    spectatorsState.Set("home", SpectatorsState::INVALID);
    spectatorsState.Set("away", SpectatorsState::INVALID);
    // Each pair is a start and an end frame: {5, 5} stands on a single frame, while {7, 16} covers
    // a range.
    sequence = {{5, 5}, {6, 6}, {7, 16}, {1, 4}};
    SetSpectators();
}

void LowLevelSpectators::SetSpectators() {
    for (const auto& [material, info] : {std::pair(homeSpectatorsMaterial, playerSpectatorInfo),
                                         std::pair(awaySpectatorsMaterial, opponentSpectatorInfo)}) {
        // A side without its material or its info is left out, and the other side is still
        // dressed.
        if (!material || !info)
            continue;
        material->SetColor("_FirstColor", info->FirstColor());
        material->SetColor("_SecondColor", info->SecondColor());
        // The colours apply even when the mask texture is not found; the material then keeps the
        // mask it came with.
        if (const Ref<Texture2D> mask =
                ResManager::LoadRes<Texture2D>(LowLevelRoot + info->MaskTex().value_or("") + ".png"))
            material->SetTexture("_MaskTex", mask);
    }
}

// Anything other than "home" counts as the away side, in line with MaterialOf.
std::string LowLevelSpectators::GetOtherSide(const std::string& side) {
    return side == "home" ? "away" : "home";
}

Ref<Material> LowLevelSpectators::MaterialOf(const std::string& side) const {
    return side == "home" ? homeSpectatorsMaterial : awaySpectatorsMaterial;
}

// One write changes the whole side, since its renderers share the material.
void LowLevelSpectators::SetSpectatorsSpeed(const std::string& side, float speed) {
    if (const Ref<Material> material = MaterialOf(side))
        material->SetFloat("_Speed", speed);
}

void LowLevelSpectators::SetSpectatorsFrame(const std::string& side, int startFrame, int endFrams) {
    if (const Ref<Material> material = MaterialOf(side)) {
        material->SetFloat("_StartFrame", static_cast<float>(startFrame));
        material->SetFloat("_EndFrame", static_cast<float>(endFrams));
    }
}

// The side passed in cheers and the other one calms down, so a goal can move both sides at once.
void LowLevelSpectators::OnGoal(const std::string& side) {
    CheerSpectators(side);
    CalmSpectators(GetOtherSide(side));
}

void LowLevelSpectators::CheerSpectators(const std::string& side) {
    // The dictionary is null before Init. A side that is already cheering is left alone, so a
    // second goal does not start the steps over.
    if (!spectatorsState || spectatorsState.GetOr(side, SpectatorsState::INVALID) == SpectatorsState::CHEER)
        return;
    // Recorded before the routine starts, so that a repeated call during its first half second is
    // already turned away.
    spectatorsState.Set(side, SpectatorsState::CHEER);
    StartRoutine(Cheer(Weak<LowLevelSpectators>(this), side));
}

// Takes effect at once, without steps or a routine, and does nothing for a side already recorded
// as calm.
void LowLevelSpectators::CalmSpectators(const std::string& side) {
    if (!spectatorsState || spectatorsState.GetOr(side, SpectatorsState::INVALID) == SpectatorsState::CALM)
        return;
    spectatorsState.Set(side, SpectatorsState::CALM);
    SetSpectatorsSpeed(side, spectatorsSpeed);
    SetSpectatorsFrame(side, sequence.calm.start, sequence.calm.end);
}

void LowLevelSpectators::OnMatchEvent() {
    CalmSpectators("home");
    CalmSpectators("away");
}

// Writes the calm frames to both materials whatever state is recorded, where CalmSpectators would
// skip a side that counts as calm.
void LowLevelSpectators::PlaySpectatorsCalmAnimation() {
    for (const char* side : {"home", "away"}) {
        SetSpectatorsSpeed(side, spectatorsSpeed);
        SetSpectatorsFrame(side, sequence.calm.start, sequence.calm.end);
    }
}

}
