/*
 * Turns an athlete's ids into resource paths, loads the parts and hands them to
 * PlayerBuilder::ReplaceMesh, the last step shared by both kinds of match model. The normal-time
 * build runs through in one call and passes no head. The dead-ball build loads its body at once,
 * requests head, head material and hair from the download manager, shows a fallback head from the
 * start callback and the athlete's own parts from the completion callback. _currTicks ties a
 * completion to the latest request, so it is renewed before each one. A missing resource is logged
 * and the build goes on without it or with a fallback.
 */
#include "foundation/logging/log.h"
#include "match/models/team/athlete.h"
#include "match/scene/players/player_builder.h"
#include "match/scene/players/player_constants.h"
#include "platform/engine/render/mesh_renderer.h"
#include "platform/engine/render/texture2d.h"
#include "platform/engine/scene/transform.h"
#include "platform/runtime/host_types.h"
#include "resources/ondemand/split_res_download_manager.h"
#include "resources/res_manager.h"

namespace qx {

using namespace Engine;
using CoreGame::UI::Models::Athlete;
using CoreGame::UI::Models::IsEmpty;
using CoreGame::UI::Models::OptionalText;

namespace {

// An absent id becomes an empty path segment, so a path is built even then and the load that uses
// it decides whether the part exists.
std::string Text(const OptionalText& text) {
    return text.value_or("");
}

/// The skin and shoes of the athlete's skin folder, the shoes drawn at random.
std::string SkinTexturePath(const Athlete& athlete, const std::string& shoes) {
    // With skin id "A" and shoes "Shoes02" the path ends in "/SkinType/A/Shoes02.tga": one texture
    // holds both skin and shoes, so the shoes pick the file.
    return std::string(MeshConstants::BODYTEXTURE_ROOT_PATH) + "/" + Text(athlete.SkinID()) + "/" + shoes + ".tga";
}

/// The low-detail model's skin: its hair folder's own skin where the athlete has one, else the skin folder's.
std::string NormalTimeSkinTexturePath(const Athlete& athlete, const std::string& shoes) {
    // Both ids are needed, as the file is named by the skin id inside the folder of the hair id.
    // With hair "H1" and skin "2" the path ends in "/NormalTimeHair/H1/Skin_2.tga", and the drawn
    // shoes play no part in it.
    if (!IsEmpty(athlete.NormalTimeHairMeshID()) && !IsEmpty(athlete.NormalTimeSkinID()))
        return std::string(MeshConstants::NORMALTIME_HAIR_ROOT_PATH) + "/" + Text(athlete.NormalTimeHairMeshID()) +
               "/Skin_" + Text(athlete.NormalTimeSkinID()) + ".tga";
    return SkinTexturePath(athlete, shoes);
}

/// The body template, or none with the error of its kind of model.
Ref<SceneObject> LoadBody(const std::string& path, std::string_view kind) {
    const Ref<SceneObject> body = ResManager::LoadRes<SceneObject>(path);
    // The null body is still returned after the log, and the callers pass it on to
    // PlayerBuilder::ReplaceMesh rather than stop.
    if (!body)
        Log::Error("load {} body Mesh prefab resource failed, asset path:{}", kind, path);
    return body;
}

/// Gives the body material its skin texture, logging a missing texture.
void TextureBody(const Ref<Material>& material, const std::string& path, std::string_view kind) {
    const Ref<Texture2D> texture = ResManager::LoadRes<Texture2D>(path);
    if (!texture)
        Log::Error("load {} body texture resource failed, asset path:{}", kind, path);
    // Without a texture the material keeps the one it has. A null material is skipped without a
    // log here, while the texture is still loaded and checked.
    if (material && texture)
        material->SetTexture("_MainTex", texture);
}

// A null original gives null, so an athlete without hair needs no test at the call.
Ref<SceneObject> CloneOf(const Ref<SceneObject>& original) {
    return original ? Clone(original) : nullptr;
}

/// The local time in ticks of 100 ns, as an id that only grows for one builder, even when the clock does not move
/// between two requests.
std::string NextTicks(const std::string& previous) {
    const long long ticks = System::DateTime::Now().Ticks;
    long long last = 0;
    // std::stoll throws on text that is no number or is out of range; such an id counts as 0, and
    // the clock alone then decides.
    try {
        last = previous.empty() ? 0 : std::stoll(previous);
    } catch (const std::exception&) {
        last = 0;
    }
    // Taking the larger value keeps ids distinct when the clock stands still or goes back: after
    // "500", a clock at 500 or 480 gives "501", and a clock at 900 gives "900".
    return std::to_string(std::max(ticks, last + 1));
}

}

void NormalTimePlayerBuilder::ReplaceMesh(const Ref<Athlete>& athlete) {
    if (!athlete)
        return;
    const std::string shape = GetSomatotype(athlete->Somatotype());
    const std::string bodyPath = std::string(MeshConstants::BODYMESH_ROOT_PATH) + "/" + shape + "/Body_" + shape +
                                 (athlete->UseLongSleeve() ? "_NormalTime_LongSleeve.prefab" : "_NormalTime.prefab");
    // The shoes are drawn before the path is chosen, so a draw takes place even where the hair
    // folder's own skin is used.
    const std::string skinPath = NormalTimeSkinTexturePath(*athlete, DrawShoes(Text(athlete->SkinID())));
    const float height = GetHeightMapping(athlete->Height());

    Ref<SceneObject> hair;
    // Hair needs both its mesh id and its texture id. If either is empty, hair stays null and the
    // model is built without it, with no error logged.
    if (!IsEmpty(athlete->NormalTimeHairMeshID()) && !IsEmpty(athlete->NormalTimeHairTextureID())) {
        const std::string folder =
            std::string(MeshConstants::NORMALTIME_HAIR_ROOT_PATH) + "/" + Text(athlete->NormalTimeHairMeshID());
        const std::string hairPath = folder + "/Hair.prefab";
        const std::string texturePath = folder + "/Hair_" + Text(athlete->NormalTimeHairTextureID()) + ".png";
        if (const Ref<SceneObject> hairTemplate = ResManager::LoadRes<SceneObject>(hairPath)) {
            // The texture below goes on this copy's renderer, so the loaded template is not the
            // object being changed.
            hair = Clone(hairTemplate);
            const Ref<Texture2D> texture = ResManager::LoadRes<Texture2D>(texturePath);
            const Ref<MeshRenderer> renderer = hair->GetComponentInChildren<MeshRenderer>(true);
            if (!renderer)
                Log::Error("NormalTimePlayerBuilder.ReplaceMesh : [{}] <MeshRenderer> is null !!!",
                           hairTemplate->name());
            if (!texture)
                Log::Error("load normaltime hair texture resource failed, asset path:{}", texturePath);
            // If the renderer or the texture is missing, the cloned hair is still used, with the
            // look it had in the prefab.
            if (renderer && texture)
                renderer->material()->SetTexture("_MainTex", texture);
        } else {
            Log::Error("load normaltime hairPrefabPath mesh prefab resource failed, asset path:{}", hairPath);
        }
    }

    const Ref<SceneObject> body = LoadBody(bodyPath, "normaltime");
    const Ref<Material> bodyMaterial = GetBodyMaterial(MeshConstants::NORMALTIME_BODY_MATERIAL);
    TextureBody(bodyMaterial, skinPath, "normaltime");
    // The two nulls are the head and its material, which this model does without; the dead-ball
    // build fills the same places.
    PlayerBuilder::ReplaceMesh(nullptr, nullptr, hair, body, bodyMaterial, height, false);
}

std::string DeadBallTimePlayerBuilder::GetBodyMeshPath(const std::string& somatotype, bool useLongSleeve) {
    // Long sleeves use the "Normal" shape whatever the somatotype: "Thin" with long sleeves gives
    // "/Normal/Body_Normal_DeadBallTime_LongSleeve.prefab", with short ones
    // "/Thin/Body_Thin_DeadBallTime.prefab". The normal-time and card paths keep the somatotype in
    // both cases.
    const std::string shape = useLongSleeve ? "Normal" : somatotype;
    return std::string(MeshConstants::BODYMESH_ROOT_PATH) + "/" + shape + "/Body_" + shape +
           (useLongSleeve ? "_DeadBallTime_LongSleeve.prefab" : "_DeadBallTime.prefab");
}

std::string CardModelUIPlayerBuilder::GetBodyMeshPath(const std::string& somatotype, bool useLongSleeve) {
    return std::string(MeshConstants::CARDMODEL_BODY_ROOT_PATH) + "/Body_" + somatotype +
           (useLongSleeve ? "_CardModel_LongSleeve.prefab" : "_CardModel.prefab");
}

void DeadBallTimePlayerBuilder::ReplaceMesh(const Ref<Athlete>& athlete) {
    // Returning before the id is renewed leaves a request already under way valid, so its parts
    // can still arrive.
    if (!athlete)
        return;
    const std::string bodyPath = GetBodyMeshPath(GetSomatotype(athlete->Somatotype()), athlete->UseLongSleeve());
    const std::string skinPath = SkinTexturePath(*athlete, DrawShoes(Text(athlete->SkinID())));
    const float height = GetHeightMapping(athlete->Height());
    const Ref<SceneObject> body = LoadBody(bodyPath, "deadballtime");
    const Ref<Material> bodyMaterial = GetBodyMaterial(MeshConstants::DEADBALLTIME_BODY_MATERIAL);
    TextureBody(bodyMaterial, skinPath, "deadballtime");

    const std::string headFolder = std::string(MeshConstants::HEAD_ROOT_PATH) + "/" + Text(athlete->HeadID());
    const std::string headPath = headFolder + "/Head.prefab";
    const std::string headMaterialPath = headFolder + "/Head.mat";
    const std::string hairPath =
        std::string(MeshConstants::HAIR_ROOT_PATH) + "/" + Text(athlete->HairID()) + "/Hair.prefab";
    // The hair path is built even from an empty id, so this flag is what later tells an athlete
    // without hair from a hair prefab that failed to load.
    const bool hasHairId = !IsEmpty(athlete->HairID());
    // Renewed before the request is made: completions of earlier requests then carry an id that no
    // longer matches and are dropped, so a slow download cannot put a former athlete's head on the
    // model.
    _currTicks = NextTicks(_currTicks);

    // The callbacks can outlive the builder, so they hold it weakly and do nothing once it is
    // gone.
    const Weak<DeadBallTimePlayerBuilder> weak(this);
    const auto onStart = [weak, body, bodyMaterial, height](const std::string&, const Ref<SplitResDownLoadInfo>&) {
        if (const Ref<DeadBallTimePlayerBuilder> self = weak.Lock())
            self->PlayerBuilder::ReplaceMesh(ResManager::LoadRes<SceneObject>(MeshConstants::FALLBACK_HEAD),
                                             ResManager::LoadRes<Material>(MeshConstants::FALLBACK_HEAD_MATERIAL),
                                             nullptr, body, bodyMaterial, height, false);
    };
    // Captures by value, because the paths and references are locals of a call that may have ended
    // by then. A record with an error is ignored and the model keeps what it shows; a null record
    // is accepted and passed on as not downloaded.
    const auto onComplete = [=](const std::string& id, const Ref<SplitResDownLoadInfo>& record) {
        const Ref<DeadBallTimePlayerBuilder> self = weak.Lock();
        if (!self || id != self->_currTicks || (record && !record->Error.empty()))
            return;
        self->OnMeshRequestDone(id, record != nullptr, headPath, headMaterialPath, hairPath, hasHairId, body,
                                bodyMaterial, height);
    };
    SplitResDownLoadManager::DownLoadSplitResArr(_currTicks, Array<std::string>({headPath, headMaterialPath, hairPath}),
                                                 onStart, nullptr, onComplete, 0, 2, false,
                                                 SplitResDownLoadNetwork::AllNetwork);
}

// Head and head material fall back separately, so a loaded head may wear the fallback material.
// Hair has no fallback and may be null. The id goes unused, as the completion callback has already
// compared it.
void DeadBallTimePlayerBuilder::OnMeshRequestDone(const std::string&, bool downloaded, const std::string& headPath,
                                                  const std::string& headMaterialPath, const std::string& hairPath,
                                                  bool hasHairId, const Ref<SceneObject>& body,
                                                  const Ref<Material>& bodyMaterial, float height) {
    Ref<SceneObject> head = ResManager::LoadRes<SceneObject>(headPath);
    if (!head) {
        Log::Error("load deadballtime head prefab resource failed, asset path:{}", headPath);
        head = ResManager::LoadRes<SceneObject>(MeshConstants::FALLBACK_HEAD);
    }
    Ref<Material> headMaterial = ResManager::LoadRes<Material>(headMaterialPath);
    if (!headMaterial) {
        Log::Error("load deadballtime head material resource failed, asset path:{}", headMaterialPath);
        headMaterial = ResManager::LoadRes<Material>(MeshConstants::FALLBACK_HEAD_MATERIAL);
    }
    const Ref<SceneObject> hairTemplate = ResManager::LoadRes<SceneObject>(hairPath);
    if (!hairTemplate && hasHairId)
        Log::Error("load deadballtime hair prefab resource failed, asset path:{}", hairPath);
    // Only the hair is cloned here; head, body and materials are handed over as they were loaded.
    PlayerBuilder::ReplaceMesh(head, headMaterial, CloneOf(hairTemplate), body, bodyMaterial, height, downloaded);
}

}
