/*
 * Turns a kit texture, an atlas cell and a shirt's colours into shader values on a material of the
 * model's own, and puts it into the body's slot 0. Normal and dead-ball play differ only in the
 * material they load; both pass through ApplyKitMaterial to the shared ReplaceKit overload. The
 * card screen also builds a model from a script record, and has BaseClothGenerator paint its kit,
 * whose texture arrives later through a callback.
 */
#include "foundation/logging/log.h"
#include "match/models/kits/shirt_info.h"
#include "match/models/team/athlete.h"
#include "match/scene/players/cloth_generators.h"
#include "match/scene/players/player_builder.h"
#include "match/scene/players/player_constants.h"
#include "platform/engine/render/skinned_mesh_renderer.h"
#include "platform/engine/render/texture2d.h"
#include "resources/res_manager.h"

namespace qx {

using namespace Engine;
using CoreGame::UI::Models::Athlete;
using CoreGame::UI::Models::ShirtInfo;

namespace {

/// a / b, or 0 where b is 0: a rectangle of no height prints nothing rather than a NaN.
float Share(float a, float b) {
    return b == 0 ? 0 : a / b;
}

// On a failed load it logs `missing` and the model keeps its old kit. The loaded material serves
// only as a template, which the overload copies.
void ApplyKitMaterial(PlayerBuilder& builder, const char* path, std::string_view missing,
                      const Ref<Texture>& kitTexture, const Ref<Texture>& nameNumTexture, Vector4 nameUVwh,
                      const Ref<ShirtInfo>& shirtInfo) {
    const Ref<Material> material = ResManager::LoadRes<Material>(path);
    if (!material) {
        Log::Error("{}", missing);
        return;
    }
    // The material argument selects the overload that is not virtual, so this does not call back
    // into the override it came from. The builder is typed as the base because the derived
    // classes' ReplaceKit hides that overload.
    builder.ReplaceKit(material, kitTexture, nameNumTexture, nameUVwh, shirtInfo);
}

}

ClothConstants::NumberPlacement ClothConstants::NameNumPos(const std::string& printingStyle) {
    const std::string style = printingStyle.empty() ? PrintingStyle::NormalStyle : printingStyle;
    // The first two vectors hold a number's centre in x and y and its height in z. The third
    // describes the number's part of an atlas cell: x is an offset added to the cell's v, y a
    // share of the cell's height.
    const NumberPlacement normal{{0.268f, 0.61f, 0.22f}, {0.707f, 0.053f, 0.05f}, {0, 0.73f, 0}};
    if (style == PrintingStyle::NormalStyle || style == PrintingStyle::PellavistaStyle)
        return normal;
    // Only the number's part of the cell moves. In a cell 0.25 high it runs from 0.0672 to 0.0672
    // + 0.25 * 0.73 = 0.2497, the far end of the cell, whereas the normal style starts at 0.
    if (style == PrintingStyle::OstmarkStyle)
        return {normal.backNumPos, normal.trouNumPos, {0.0672f, 0.73f, 0}};
    // Any other style gets a default-built placement.
    return {};
}

void PlayerBuilder::ReplaceKit(bool, const Ref<Texture>&, const Ref<Texture>&, Vector4, const Ref<ShirtInfo>&) {}

void PlayerBuilder::ReplaceKit(const Ref<Material>& kitMaterialTemplate, const Ref<Texture>& kitTexture,
                               const Ref<Texture>& nameNumTexture, Vector4 nameUVwh, const Ref<ShirtInfo>& shirtInfo) {
    // Without a template or a shirt the old kit stays on. A missing kit texture is milder: it is
    // logged, and the material is still applied with the template's own texture.
    if (!kitMaterialTemplate || !shirtInfo)
        return;
    // A shirt without a style passes an empty string, which NameNumPos treats as the normal style.
    const ClothConstants::NumberPlacement place = ClothConstants::NameNumPos(shirtInfo->PrintingStyle().value_or(""));
    const Vector3 back = place.backNumPos;
    const Vector3 trousers = place.trouNumPos;
    const float fx = place.numFramePos.x;
    const float fy = place.numFramePos.y;
    // The cell and colours differ from athlete to athlete, so writing them to the shared template
    // would change other models too.
    const Ref<Material> material = New<Material>(kitMaterialTemplate);
    if (kitTexture)
        material->SetTexture("_MainTex", kitTexture);
    else
        Log::Error("kit Texture is null");
    material->SetColor("_backNumColor", shirtInfo->BackNumColor());
    material->SetColor("_trouNumColor", shirtInfo->TrouNumColor());
    material->SetTexture("_NameNumTex", nameNumTexture);
    const auto [x, y, z, w] = std::tuple(nameUVwh.x, nameUVwh.y, nameUVwh.z, nameUVwh.w);
    // The first rectangle is the whole cell, name and number; the second is the number's part
    // alone.
    material->SetVector("_uvwh1", {x, y, z, w});
    material->SetVector("_uvwh2", {x, y + fx, z, w * fy});
    // The back number keeps the cell's aspect at its height, the shorts number that of the cell's number part.
    const float backWidth = Share(back.z * z, w);
    // The placement gives a centre, but the vector starts with a corner, hence the halves. With a
    // cell of 0.2 by 0.25 the normal back number is 0.22 * 0.2 / 0.25 = 0.176 wide, and its corner
    // lies at 0.18, 0.5.
    material->SetVector("_backNumPos", {back.x - backWidth / 2, back.y - back.z / 2, backWidth, back.z});
    // The number's part is lower than the cell, so the same height gives a wider rectangle: 0.05 *
    // 0.2 / (0.25 * 0.73) is about 0.055, against 0.04 for the whole cell.
    const float shortsWidth = Share(trousers.z * z, w * fy);
    material->SetVector("_trouNumPos",
                        {trousers.x - shortsWidth / 2, trousers.y - trousers.z / 2, shortsWidth, trousers.z});
    ReplaceBodyOrKitMaterial(0, material);
}

void NormalTimePlayerBuilder::ReplaceKit(bool useLongSleeve, const Ref<Texture>& kitTexture,
                                         const Ref<Texture>& nameNumTexture, Vector4 nameUVwh,
                                         const Ref<ShirtInfo>& shirtInfo) {
    // The sleeve length chooses the material only; the body mesh is not touched here.
    ApplyKitMaterial(*this,
                     useLongSleeve ? ClothConstants::NormalTimeLongSleeveClothMaterial
                                   : ClothConstants::NormalTimeClothMaterial,
                     "not found normal time kit material!!!", kitTexture, nameNumTexture, nameUVwh, shirtInfo);
}

void DeadBallTimePlayerBuilder::ReplaceKit(bool useLongSleeve, const Ref<Texture>& kitTexture,
                                           const Ref<Texture>& nameNumTexture, Vector4 nameUVwh,
                                           const Ref<ShirtInfo>& shirtInfo) {
    ApplyKitMaterial(*this,
                     useLongSleeve ? ClothConstants::DeadBallTimeLongSleeveClothMaterial
                                   : ClothConstants::DeadBallTimeClothMaterial,
                     "not found deadball time kit material", kitTexture, nameNumTexture, nameUVwh, shirtInfo);
}

// Ignores the path and returns the material in slot 1 itself, not a copy as the base does, so a
// change to it shows on every renderer that shares it. A body with fewer than two slots gives
// null.
Ref<Material> CardModelUIPlayerBuilder::GetBodyMaterial(const std::string&) {
    const Ref<Transform> body = transform()->Find("body");
    const Ref<SkinnedMeshRenderer> renderer = body ? body->GetComponent<SkinnedMeshRenderer>() : nullptr;
    if (!renderer)
        return nullptr;
    const Array<Ref<Material>> slots = renderer->sharedMaterials();
    return slots.Count() > 1 ? slots[1] : nullptr;
}

void CardModelUIPlayerBuilder::LoadPlayerModelUI(const Ref<CardModelUIPlayerBuilder>& playerBuilder,
                                                 const Ref<Vesper::LuaTable>& cardModelRecord, bool) {
    if (!playerBuilder || !cardModelRecord) {
        Log::Error("playerBuilder is null or cardModelRecord is null");
        return;
    }
    const Ref<Athlete> athlete = New<Athlete>(cardModelRecord);
    // The height is mapped before ReplaceMesh reads it. The athlete is new for each call, so the
    // mapping is not applied twice to the same object.
    athlete->Height(playerBuilder->GetHeightMapping(athlete->Height()));
    playerBuilder->ReplaceMesh(athlete);
}

void CardModelUIPlayerBuilder::LoadPlayerShirtUI(const Ref<Vesper::LuaTable>& shirtTable, const std::string& teamLogo,
                                                 const Ref<SkinnedMeshRenderer>& skinMeshRenderer, bool isFirstLoad) {
    if (!shirtTable || !skinMeshRenderer) {
        Log::Error("shirtLuaTable is null or skinMeshRenderer is null");
        return;
    }
    const Array<Ref<Material>> slots = skinMeshRenderer->sharedMaterials();
    Ref<Texture2D> target;
    // Later loads reuse the texture already shown. If slot 0 is missing or its texture is not a
    // Texture2D, the target stays null and the generator is given none.
    if (isFirstLoad)
        target = New<Texture2D>(512, 512, TextureFormat::RGB24, false);
    else if (slots.Count() > 0 && slots[0])
        target = TryCast<Texture2D>(slots[0]->mainTexture());
    const Ref<ShirtInfo> shirt = New<ShirtInfo>(shirtTable);
    // The badge must be on the shirt before the request is made.
    shirt->Logo(teamLogo);
    // The callback runs after this call has returned, and a strong reference would keep the
    // renderer alive until then.
    const Weak<SkinnedMeshRenderer> weakRenderer(skinMeshRenderer);
    BaseClothGenerator::GetBaseClothTexture(
        shirt,
        [weakRenderer, slots](const Ref<Texture2D>& texture) {
            const Ref<SkinnedMeshRenderer> renderer = weakRenderer.Lock();
            // If the renderer has gone or had no first material at the time of the request, the
            // painted texture is not applied.
            if (!renderer || slots.Count() == 0 || !slots[0])
                return;
            slots[0]->SetTexture("_MainTex", texture);
            renderer->sharedMaterials(slots);
        },
        target);
}

}
